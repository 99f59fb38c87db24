#include "tools/pack/Packer.h"

#include "tools/art/ContactSheet.h"
#include "tools/art/IconLibrary.h"
#include "tools/art/Palette.h"
#include "tools/art/RecipeError.h"
#include "tools/art/RecipeExpander.h"
#include "tools/art/RecipeRenderer.h"
#include "tools/art/Synth.h"
#include "tools/art/WavWriter.h"
#include "tools/pack/ContentHash.h"
#include "tools/pack/ZipWriter.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#if __has_include("tools/pack/tables/TablePacker.h")
#include "tools/pack/tables/TablePacker.h"
#define HEXPACK_HAVE_TABLES 1
#else
#define HEXPACK_HAVE_TABLES 0
#endif

namespace hexpack {

namespace fs = std::filesystem;

namespace {

const char* const kManifest = "archives.json";
const char* const kPalette = "art/palette.json";
const char* const kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The sidecar of "button.png" is "button.meta".
// Archives are named as the game opens them ("AB/chess.wenjian"); --out is the AB folder itself.
fs::path targetOf(const fs::path& out, const std::string& archive) {
    return out / (archive.rfind("AB/", 0) == 0 ? archive.substr(3) : archive);
}

std::string metaName(const std::string& object) {
    auto dot = object.rfind('.');
    return (dot == std::string::npos ? object : object.substr(0, dot)) + ".meta";
}

// A glyph sheet "font/numbers.png" carries its character table as "font/numbers.fnt".
std::string fontTableName(const std::string& object) {
    auto dot = object.rfind('.');
    return (dot == std::string::npos ? object : object.substr(0, dot)) + ".fnt";
}

const char* sourceKey(MemberSpec::Kind kind) {
    switch (kind) {
    case MemberSpec::Kind::Recipe:
        return "recipe";
    case MemberSpec::Kind::Audio:
        return "audio";
    case MemberSpec::Kind::File:
        return "file";
    case MemberSpec::Kind::Text:
        return "text";
    case MemberSpec::Kind::Tables:
        return "tables";
    }
    return "";
}

// What a recipe draws from besides itself: icons by name, and whether it sets text.
void collectUses(const nlohmann::json& node, std::vector<std::string>& icons, bool& text) {
    if (node.is_object()) {
        if (node.value("type", "") == "icon" && node.contains("name") && node.at("name").is_string()) {
            icons.push_back(node.at("name").get<std::string>());
        }
        if (node.value("type", "") == "text") {
            text = true;
        }
        for (const auto& [key, value] : node.items()) {
            collectUses(value, icons, text);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            collectUses(value, icons, text);
        }
    }
}

struct Problem {
    std::string file;
    int row;
    std::string field;
    std::string message;
};

struct Job {
    const ArchiveSpec* archive = nullptr;
    const MemberSpec* member = nullptr;
    nlohmann::json recipe; // expanded recipe (Recipe, Audio)
    std::string sourceFile;
    std::vector<std::pair<std::string, std::string>> outputs;
    std::vector<Problem> problems;
};

class FileCache {
public:
    const std::string* get(const fs::path& path) {
        auto key = path.lexically_normal().string();
        auto it = files_.find(key);
        if (it == files_.end()) {
            it = files_.emplace(key, readFile(path)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

private:
    std::map<std::string, std::optional<std::string>> files_;
};

} // namespace

bool Packer::run(Diagnostics& diag, PackStats& stats) {
    const fs::path& content = options_.content;
    const std::string manifestFile = (content / kManifest).string();
    auto manifest = Manifest::load(content / kManifest, diag);
    if (!manifest) {
        return false;
    }
    if (!options_.only.empty() && manifest->find(options_.only) == nullptr) {
        diag.error(manifestFile, -1, "archives", "no archive named \"" + options_.only + "\"");
        return false;
    }

    FileCache files;
    hexart::Palette palette;
    std::string paletteBytes;
    if (const std::string* bytes = files.get(content / kPalette)) {
        paletteBytes = *bytes;
        auto json = nlohmann::json::parse(paletteBytes, nullptr, false);
        try {
            palette = hexart::Palette::fromJson(json);
        } catch (const hexart::RecipeError& e) {
            diag.error((content / kPalette).string(), -1, e.field(), e.what());
        }
    }
    hexart::IconLibrary icons(content / "art" / "icons");
    hexart::RecipeRenderer renderer(palette, icons, options_.font);

    // Read and expand every source up front, so every missing file is reported at once.
    std::vector<Job> jobs;
    AssetIndex index;
    for (const ArchiveSpec& archive : manifest->archives()) {
        for (const MemberSpec& member : archive.members) {
            if (member.kind == MemberSpec::Kind::Tables) {
                continue;
            }
            Job job;
            job.archive = &archive;
            job.member = &member;
            index.add(archive.name, member.name);
            const std::string field =
                archive.name + ".members[" + std::to_string(member.row) + "]." + sourceKey(member.kind);
            if (member.kind == MemberSpec::Kind::Recipe || member.kind == MemberSpec::Kind::Audio ||
                member.kind == MemberSpec::Kind::File) {
                fs::path source =
                    fs::path(member.source).is_absolute() ? fs::path(member.source) : content / member.source;
                job.sourceFile = source.string();
                const std::string* bytes = files.get(source);
                if (bytes == nullptr) {
                    diag.error(manifestFile, archive.row, field,
                               "object \"" + member.name + "\": cannot read source " + source.string());
                    continue;
                }
                if (member.kind != MemberSpec::Kind::File) {
                    auto json = nlohmann::json::parse(*bytes, nullptr, false);
                    if (json.is_discarded()) {
                        diag.error(job.sourceFile, "not valid JSON");
                        continue;
                    }
                    try {
                        job.recipe = hexart::RecipeExpander::expand(json, member.params);
                    } catch (const hexart::RecipeError& e) {
                        diag.error(job.sourceFile, -1, e.field(), e.what());
                        continue;
                    }
                    if (member.kind == MemberSpec::Kind::Recipe &&
                        (job.recipe.contains("slice") || job.recipe.contains("hotspot"))) {
                        index.add(archive.name, metaName(member.name));
                    }
                    if (member.kind == MemberSpec::Kind::Recipe && job.recipe.contains("glyphs")) {
                        index.add(archive.name, fontTableName(member.name));
                    }
                }
            }
            jobs.push_back(std::move(job));
        }
    }

    std::vector<PackedObject> tableObjects;
    // A manifest with no table member (an art-only pack, a test) does not ask for tables at all.
    bool wantsTables = false;
    for (const ArchiveSpec& archive : manifest->archives()) {
        for (const MemberSpec& member : archive.members) {
            wantsTables = wantsTables || member.kind == MemberSpec::Kind::Tables;
        }
    }
#if HEXPACK_HAVE_TABLES
    if (wantsTables) {
        bool tablesOk = options_.checkOnly ? checkTablesOnly(content, index, diag)
                                           : packTables(content, index, tableObjects, diag);
        if (!tablesOk && diag.ok()) {
            diag.error(content.string(), "the table packer failed without saying why");
        }
    }
#else
    if (wantsTables) {
        std::fprintf(
            stderr, "hexpack: warning: no table packer in this build; table archives hold only README.txt\n");
    }
#endif
    std::map<std::string, std::vector<const PackedObject*>> tablesByArchive;
    for (const PackedObject& object : tableObjects) {
        const ArchiveSpec* archive = manifest->find(object.archive);
        bool wanted =
            archive != nullptr && std::any_of(archive->members.begin(), archive->members.end(),
                                              [](auto& m) { return m.kind == MemberSpec::Kind::Tables; });
        if (!wanted) {
            diag.error(manifestFile, -1, "archives",
                       "the table packer made " + object.archive + ":" + object.name +
                           " but the manifest gives that archive no {\"tables\": true} member");
            continue;
        }
        tablesByArchive[object.archive].push_back(&object);
    }

    // Which archives need building: inputs hashed with the packer itself, so a new hexpack repacks.
    ContentHash self;
    if (auto exe = readFile("/proc/self/exe")) {
        self.add(*exe);
    }
    std::map<std::string, std::string> hashes;
    std::map<std::string, bool> build;
    for (const ArchiveSpec& archive : manifest->archives()) {
        if (!options_.only.empty() && archive.name != options_.only) {
            continue;
        }
        ContentHash h;
        h.add(self.value());
        h.add(archive.name);
        for (const Job& job : jobs) {
            if (job.archive != &archive) {
                continue;
            }
            const MemberSpec& m = *job.member;
            h.add(std::string(sourceKey(m.kind)) + ":" + m.name + ":" + m.source + ":" + m.params.dump());
            if (!job.sourceFile.empty()) {
                if (const std::string* bytes = files.get(job.sourceFile)) {
                    h.add(*bytes);
                }
            }
            if (m.kind == MemberSpec::Kind::Recipe) {
                std::vector<std::string> used;
                bool text = false;
                collectUses(job.recipe, used, text);
                h.add(paletteBytes);
                for (const std::string& icon : used) {
                    const std::string* bytes = files.get(icons.pathOf(icon));
                    h.add(bytes ? *bytes : std::string("missing"));
                }
                if (text) {
                    const std::string* font = files.get(kFontFile);
                    h.add(font ? *font : std::string("no font"));
                }
            }
        }
        for (const PackedObject* object : tablesByArchive[archive.name]) {
            h.add(object->name);
            h.add(object->bytes);
        }
        hashes[archive.name] = h.hex();
        fs::path target = targetOf(options_.out, archive.name);
        auto previous = readFile(target.string() + ".hash");
        bool same = previous && *previous == h.hex() + "\n" && fs::exists(target);
        build[archive.name] = options_.checkOnly || !options_.contactSheet.empty() || !same;
    }

    // Render in parallel: every picture and sound is independent.
    std::vector<Job*> work;
    for (Job& job : jobs) {
        if (build.count(job.archive->name) && build[job.archive->name]) {
            work.push_back(&job);
        }
    }
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < work.size(); i = next++) {
            Job& job = *work[i];
            const MemberSpec& m = *job.member;
            try {
                switch (m.kind) {
                case MemberSpec::Kind::Recipe: {
                    hexart::Picture picture = renderer.render(job.recipe, m.name);
                    job.outputs.emplace_back(m.name, std::move(picture.png));
                    if (!picture.meta.empty()) {
                        job.outputs.emplace_back(metaName(m.name), std::move(picture.meta));
                    }
                    if (!picture.glyphTable.empty()) {
                        job.outputs.emplace_back(fontTableName(m.name), std::move(picture.glyphTable));
                    }
                    break;
                }
                case MemberSpec::Kind::Audio:
                    job.outputs.emplace_back(m.name,
                                             hexart::WavWriter::write(hexart::Synth::render(job.recipe)));
                    break;
                case MemberSpec::Kind::File:
                case MemberSpec::Kind::Text:
                case MemberSpec::Kind::Tables:
                    break;
                }
            } catch (const hexart::RecipeError& e) {
                job.problems.push_back({job.sourceFile, -1, e.field(), e.what()});
            } catch (const std::exception& e) {
                job.problems.push_back({job.sourceFile, -1, "", e.what()});
            }
        }
    };
    int threads =
        options_.threads > 0 ? options_.threads : static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    for (Job* job : work) {
        for (const Problem& p : job->problems) {
            diag.error(p.file, p.row, p.field,
                       p.message + " (object " + job->archive->name + ":" + job->member->name + ")");
        }
    }
    if (!diag.ok()) {
        return false;
    }

    std::vector<hexart::ContactSheet::Entry> sheet;
    for (const ArchiveSpec& archive : manifest->archives()) {
        if (!build.count(archive.name) || !build[archive.name]) {
            if (build.count(archive.name)) {
                ++stats.unchanged;
            }
            continue;
        }
        std::vector<ZipWriter::Entry> entries;
        std::string stem = fs::path(archive.name).stem().string();
        for (const MemberSpec& member : archive.members) {
            if (member.kind == MemberSpec::Kind::Tables) {
                for (const PackedObject* object : tablesByArchive[archive.name]) {
                    entries.push_back({object->name, &object->bytes});
                }
                continue;
            }
            if (member.kind == MemberSpec::Kind::Text) {
                entries.push_back({member.name, &member.source});
                continue;
            }
            auto job =
                std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.member == &member; });
            if (member.kind == MemberSpec::Kind::File) {
                entries.push_back({member.name, files.get(job->sourceFile)});
            }
            for (const auto& [name, bytes] : job->outputs) {
                entries.push_back({name, &bytes});
            }
        }
        for (const auto& e : entries) {
            if (!options_.contactSheet.empty() && e.name.size() > 4 &&
                e.name.substr(e.name.size() - 4) == ".png") {
                sheet.push_back({stem + "/" + e.name, *e.bytes});
            }
        }
        stats.objects += static_cast<int>(entries.size());
        if (options_.checkOnly) {
            continue;
        }
        fs::path target = targetOf(options_.out, archive.name);
        std::string error;
        if (!ZipWriter::write(target, entries, error)) {
            diag.error(manifestFile, archive.row, archive.name, error);
            continue;
        }
        std::ofstream(target.string() + ".hash") << hashes[archive.name] << "\n";
        ++stats.written;
    }
    if (!options_.contactSheet.empty() && diag.ok()) {
        std::ofstream out(options_.contactSheet, std::ios::binary);
        out << hexart::ContactSheet::render(sheet, options_.font);
        if (!out) {
            diag.error(options_.contactSheet.string(), "cannot write the contact sheet");
        }
    }
    return diag.ok();
}

} // namespace hexpack
