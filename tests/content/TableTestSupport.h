#pragma once

// Small helpers for the table tests: zip archives written the way the packer's output is stored, and the
// repository's table content read and packed through the game's own reading and checks.

#include "game/data/TableIssue.h"
#include "game/data/TableSet.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tabletest {

// archive name ("AB/date.date") -> object name -> bytes
using ArchiveFiles = std::map<std::string, std::map<std::string, std::string>>;

// Writes every archive under `root` (folders created).
void writeArchives(const std::filesystem::path& root, const ArchiveFiles& archives);

// The repository's content/tables folder.
std::filesystem::path contentTablesDir();

// Reads every content table file into `tables`; issues of reading and of the packer's checks (asset
// references resolved against the members of content/archives.json, as the packer does) are appended.
void readContent(TableSet& tables, std::vector<TableIssue>& issues);

// The packed form of every holder, by archive and object, as the packer emits it.
ArchiveFiles pack(const TableSet& tables);

// A fresh folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tabletest
