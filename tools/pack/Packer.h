#pragma once

// The content pack: reads the manifest, renders recipes, synthesises sounds, copies files, asks the table
// packer for its objects and writes every archive under <out>/AB/. An archive whose inputs did not change
// since the last pack (same source bytes, same hexpack binary) is left alone; its input hash is kept in
// "<archive>.hash" beside it.

#include "tools/pack/Manifest.h"
#include "tools/pack/PackTypes.h"

#include <filesystem>
#include <string>

namespace hexpack {

struct PackOptions {
    std::filesystem::path content;
    std::filesystem::path out;
    bool checkOnly = false;
    std::string only;                   // pack just this archive ("AB/chess.wenjian"), or all
    std::filesystem::path contactSheet; // also draw every picture onto this PNG
    std::string font = "WenQuanYi Micro Hei";
    int threads = 0; // 0: one per core
};

struct PackStats {
    int written = 0;
    int unchanged = 0;
    int objects = 0;
};

// One pack runs in named phases: read (manifest, palette, every source), tables, hash (which archives
// changed), render (pictures and sounds side by side) and write (zips, hashes, contact sheet).
class Packer {
public:
    explicit Packer(PackOptions options);
    // false if anything was reported to `diag`.
    bool run(Diagnostics& diag, PackStats& stats);

private:
    struct Run; // what one pack hands from phase to phase

    bool read(Run& run, Diagnostics& diag) const;
    void tables(Run& run, Diagnostics& diag) const;
    void hash(Run& run) const;
    void render(Run& run, Diagnostics& diag) const;
    void write(Run& run, Diagnostics& diag, PackStats& stats) const;

    PackOptions options_;
};

} // namespace hexpack
