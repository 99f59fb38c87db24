/*
 * Builds the game's archives from the manifest in phases that share one Run. Sources are read and
 * indexed first, tables are checked and packed against that index, and each archive's inputs are
 * hashed to see whether it needs building. Pictures and sounds are then rendered on several
 * threads, and the results are written as zips with their hashes beside them. The phases depend on
 * this order, and nothing is written once an error has been reported. Jobs, table lists and zip
 * entries point into data held by the Run, which must stay in place until the end.
 */
#include "tools/pack/Packer.h"

#include "tools/art/ContactSheet.h"
#include "tools/art/IconLibrary.h"
#include "tools/art/Palette.h"
#include "tools/art/RecipeError.h"
#include "tools/art/RecipeExpander.h"
#include "tools/art/RecipeRenderer.h"
#include "tools/art/Synth.h"
#include "tools/art/WavWriter.h"
#include "tools/pack/CardPortraitCheck.h"
#include "tools/pack/ContentHash.h"
#include "tools/pack/EffectTemplateCheck.h"
#include "tools/pack/ZipWriter.h"
#include "tools/pack/tables/TablePacker.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace hexpack {

namespace fs = std::filesystem;

namespace {

const char* const kManifest = "archives.json";
const char* const kPalette = "art/palette.json";
const char* const kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// An unreadable file gives nullopt, which callers can tell apart from an empty file.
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
    // With --out set to build/AB, "AB/chess.wenjian" lands in build/AB/chess.wenjian, without a
    // second AB level.
    return out / (archive.rfind("AB/", 0) == 0 ? archive.substr(3) : archive);
}

// The cut is at the last dot, so "a.b.png" gives "a.b.meta"; a name without a dot just gains the
// ending.
std::string metaName(const std::string& object) {
    auto dot = object.rfind('.');
    return (dot == std::string::npos ? object : object.substr(0, dot)) + ".meta";
}

// A glyph sheet "font/numbers.png" carries its character table as "font/numbers.fnt".
std::string fontTableName(const std::string& object) {
    auto dot = object.rfind('.');
    return (dot == std::string::npos ? object : object.substr(0, dot)) + ".fnt";
}

// These words are the manifest's keys. They appear in error fields and also go into the hash, so
// changing one makes the archives using that kind rebuild.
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
        // Every value is visited, whatever its key, so icons and text nested deep in a recipe are
        // found. An icon used twice is listed twice.
        for (const auto& [key, value] : node.items()) {
            collectUses(value, icons, text);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            collectUses(value, icons, text);
        }
    }
}

// Errors wait in the job that caused them, so that worker threads do not share the diagnostics.
struct Problem {
    std::string file;
    int row;
    std::string field;
    std::string message;
};

// One member other than tables, carried from reading to writing. Both pointers lead into the Run's
// manifest.
struct Job {
    const ArchiveSpec* archive = nullptr;
    const MemberSpec* member = nullptr;
    nlohmann::json recipe; // expanded recipe (Recipe, Audio)
    std::string sourceFile;
    // Object names with their bytes, in the order they will be stored; filled by renderJob for
    // recipes and sounds only.
    std::vector<std::pair<std::string, std::string>> outputs;
    std::vector<Problem> problems;
};

// Reads each file once and remembers failures too. Map nodes do not move, so a returned pointer
// stays good while more files are added. There is no lock: the phases call it from the main
// thread, not from the render workers.
class FileCache {
public:
    const std::string* get(const fs::path& path) {
        // Normalising the text lets "art/./a.json" and "art/a.json" share an entry. It does not
        // look at the disk, so links are not resolved.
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

// Runs on a worker thread and changes only its own job. Exceptions must be caught here, because
// one that left the thread would end the whole program.
void renderJob(const hexart::RecipeRenderer& renderer, Job& job) {
    const MemberSpec& m = *job.member;
    try {
        switch (m.kind) {
        case MemberSpec::Kind::Recipe: {
            hexart::Picture picture = renderer.render(job.recipe, m.name);
            job.outputs.emplace_back(m.name, std::move(picture.png));
            // The extra files exist only when the renderer returned bytes for them, so a plain
            // picture gives a single output.
            if (!picture.meta.empty()) {
                job.outputs.emplace_back(metaName(m.name), std::move(picture.meta));
            }
            if (!picture.glyphTable.empty()) {
                job.outputs.emplace_back(fontTableName(m.name), std::move(picture.glyphTable));
            }
            break;
        }
        case MemberSpec::Kind::Audio:
            job.outputs.emplace_back(m.name, hexart::WavWriter::write(hexart::Synth::render(job.recipe)));
            break;
        case MemberSpec::Kind::File:
        // Files and texts are stored as they are, straight from the cache or the manifest, so they
        // need no rendering.
        case MemberSpec::Kind::Text:
        case MemberSpec::Kind::Tables:
            break;
        }
    } catch (const hexart::RecipeError& e) {
        // Handled apart from other exceptions to keep the name of the recipe field at fault.
        job.problems.push_back({job.sourceFile, -1, e.field(), e.what()});
    } catch (const std::exception& e) {
        job.problems.push_back({job.sourceFile, -1, "", e.what()});
    }
}

} // namespace

// What one pack hands from phase to phase.
struct Packer::Run {
    // Jobs and hashes refer to its archives by address, so it must not be replaced once reading
    // has begun.
    std::optional<Manifest> manifest;
    std::string manifestFile;
    FileCache files;
    hexart::Palette palette;
    std::string paletteBytes;
    std::optional<hexart::IconLibrary> icons;
    // In manifest order, with an entry only for members whose source could be read and expanded.
    std::vector<Job> jobs;
    AssetIndex index;
    std::vector<PackedObject> tableObjects;
    // Points into tableObjects, which must not grow after the grouping.
    std::map<std::string, std::vector<const PackedObject*>> tablesByArchive;
    // Archives this pack looks at (all, or the one of --only), with their input hash and whether
    // they are built this time.
    std::map<std::string, std::string> hashes;
    std::set<std::string> toBuild;

    void readMember(const fs::path& content, const ArchiveSpec& archive, const MemberSpec& member,
                    Diagnostics& diag);
    void hashJob(const Job& job, ContentHash& h);
    std::vector<ZipWriter::Entry> entriesOf(const ArchiveSpec& archive);
};

Packer::Packer(PackOptions options) : options_(std::move(options)) {}

bool Packer::run(Diagnostics& diag, PackStats& stats) {
    Run run;
    if (!read(run, diag)) {
        return false;
    }
    // Missing sources do not stop the run here, so table and render errors are gathered as well
    // before the check below ends it.
    tables(run, diag);
    hash(run);
    render(run, diag);
    if (!diag.ok()) {
        return false;
    }
    write(run, diag, stats);
    return diag.ok();
}

// The manifest, the palette and every source, read and expanded up front so that every missing file
// is reported at once.
bool Packer::read(Run& run, Diagnostics& diag) const {
    const fs::path& content = options_.content;
    run.manifestFile = (content / kManifest).string();
    run.manifest = Manifest::load(content / kManifest, diag);
    if (!run.manifest) {
        return false;
    }
    // Without this check a mistyped --only name would match no archive and the run would end with
    // nothing built.
    if (!options_.only.empty() && run.manifest->find(options_.only) == nullptr) {
        diag.error(run.manifestFile, -1, "archives", "no archive named \"" + options_.only + "\"");
        return false;
    }
    const fs::path paletteFile = content / kPalette;
    if (const std::string* bytes = run.files.get(paletteFile)) {
        run.paletteBytes = *bytes;
        try {
            run.palette = hexart::Palette::fromJson(nlohmann::json::parse(run.paletteBytes, nullptr, false));
        } catch (const hexart::RecipeError& e) {
            diag.error(paletteFile.string(), -1, e.field(), e.what());
        }
    } else {
        diag.error(paletteFile.string(), "cannot read the palette");
    }
    run.icons.emplace(content / "art" / "icons");
    // All archives are read even under --only, because references are checked against the index of
    // the whole pack.
    for (const ArchiveSpec& archive : run.manifest->archives()) {
        for (const MemberSpec& member : archive.members) {
            if (member.kind != MemberSpec::Kind::Tables) {
                run.readMember(content, archive, member, diag);
            }
        }
    }
    return true;
}

void Packer::Run::readMember(const fs::path& content, const ArchiveSpec& archive, const MemberSpec& member,
                             Diagnostics& diag) {
    Job job;
    job.archive = &archive;
    job.member = &member;
    // Indexed before the source is opened, so a missing file is reported once and not again by
    // everything that refers to it.
    index.add(archive.name, member.name);
    // A text's bytes are already in the manifest. Its job has an empty sourceFile, which hashJob
    // takes as no file to read.
    if (member.kind == MemberSpec::Kind::Text) {
        jobs.push_back(std::move(job));
        return;
    }
    const fs::path source =
        fs::path(member.source).is_absolute() ? fs::path(member.source) : content / member.source;
    job.sourceFile = source.string();
    const std::string* bytes = files.get(source);
    if (bytes == nullptr) {
        diag.error(manifestFile, archive.row,
                   archive.name + ".members[" + std::to_string(member.row) + "]." + sourceKey(member.kind),
                   "object \"" + member.name + "\": cannot read source " + source.string());
        return;
    }
    // Plain files stay as raw bytes; recipes and sounds are parsed and expanded with the member's
    // params.
    if (member.kind != MemberSpec::Kind::File) {
        auto json = nlohmann::json::parse(*bytes, nullptr, false);
        if (json.is_discarded()) {
            diag.error(job.sourceFile, "not valid JSON");
            return;
        }
        try {
            job.recipe = hexart::RecipeExpander::expand(json, member.params);
        } catch (const hexart::RecipeError& e) {
            diag.error(job.sourceFile, -1, e.field(), e.what());
            return;
        }
        // Extra objects are announced from the recipe's keys, before anything is rendered, so that
        // the table and template checks can find them. A "button.png" whose recipe has "slice"
        // also lists "button.meta".
        if (member.kind == MemberSpec::Kind::Recipe &&
            (job.recipe.contains("slice") || job.recipe.contains("hotspot"))) {
            index.add(archive.name, metaName(member.name));
        }
        if (member.kind == MemberSpec::Kind::Recipe && job.recipe.contains("glyphs")) {
            index.add(archive.name, fontTableName(member.name));
        }
    }
    jobs.push_back(std::move(job));
}

// The tables, read, checked and packed against the index of everything else the pack holds, then
// sorted by the archive each goes into.
void Packer::tables(Run& run, Diagnostics& diag) const {
    auto hasTables = [](const ArchiveSpec& archive) {
        return std::any_of(archive.members.begin(), archive.members.end(),
                           [](const MemberSpec& m) { return m.kind == MemberSpec::Kind::Tables; });
    };
    // A manifest with no table member (an art-only pack, a test) does not ask for tables at all.
    const auto& archives = run.manifest->archives();
    if (std::none_of(archives.begin(), archives.end(), hasTables)) {
        return;
    }
    // In check mode no table objects are collected, so the loop below has nothing to sort and the
    // hashes leave table bytes out.
    const bool ok = options_.checkOnly ? checkTablesOnly(options_.content, run.index, diag)
                                       : packTables(options_.content, run.index, run.tableObjects, diag);
    // The caller looks only at the diagnostics, so a bare false return would otherwise pass as
    // success.
    if (!ok && diag.ok()) {
        diag.error(options_.content.string(), "the table packer failed without saying why");
    }
    checkEffectTemplates(*run.manifest, options_.content, run.index, diag);
    checkCardPortraits(options_.content, run.index, diag);
    // Runs after packing is done, when the vector no longer grows and the addresses taken here
    // stay valid.
    for (const PackedObject& object : run.tableObjects) {
        const ArchiveSpec* archive = run.manifest->find(object.archive);
        if (archive == nullptr || !hasTables(*archive)) {
            diag.error(run.manifestFile, -1, "archives",
                       "the table packer made " + object.archive + ":" + object.name +
                           " but the manifest gives that archive no {\"tables\": true} member");
            continue;
        }
        run.tablesByArchive[object.archive].push_back(&object);
    }
}

// Which archives need building: each one's inputs are hashed together with the packer itself, so a
// new hexpack repacks everything.
void Packer::hash(Run& run) const {
    ContentHash self;
    // On Linux this path is the running program itself. If it cannot be read, the digest just
    // keeps its starting value.
    if (auto exe = readFile("/proc/self/exe")) {
        self.add(*exe);
    }
    for (const ArchiveSpec& archive : run.manifest->archives()) {
        if (!options_.only.empty() && archive.name != options_.only) {
            continue;
        }
        ContentHash h;
        h.add(self.value());
        h.add(archive.name);
        for (const Job& job : run.jobs) {
            // Compares addresses, which works because both come from the same manifest. Jobs are
            // taken in manifest order, so reordering members changes the hash.
            if (job.archive == &archive) {
                run.hashJob(job, h);
            }
        }
        for (const PackedObject* object : run.tablesByArchive[archive.name]) {
            h.add(object->name);
            h.add(object->bytes);
        }
        const fs::path target = targetOf(options_.out, archive.name);
        const auto previous = readFile(target.string() + ".hash");
        // The stored text must match to the newline and the archive must exist, so deleting only
        // the archive still brings a rebuild.
        const bool same = previous && *previous == h.hex() + "\n" && fs::exists(target);
        run.hashes[archive.name] = h.hex();
        // A check has to render everything to find errors, and a contact sheet needs the pictures
        // of unchanged archives too.
        if (options_.checkOnly || !options_.contactSheet.empty() || !same) {
            run.toBuild.insert(archive.name);
        }
    }
}

void Packer::Run::hashJob(const Job& job, ContentHash& h) {
    const MemberSpec& m = *job.member;
    // The params are included because one recipe with two sets of params gives two different
    // pictures. For a text, the source is the content itself.
    h.add(std::string(sourceKey(m.kind)) + ":" + m.name + ":" + m.source + ":" + m.params.dump());
    if (!job.sourceFile.empty()) {
        if (const std::string* bytes = files.get(job.sourceFile)) {
            h.add(*bytes);
        }
    }
    // Only pictures draw on the palette, icons and font, so a palette change leaves archives
    // without recipes alone.
    if (m.kind != MemberSpec::Kind::Recipe) {
        return;
    }
    std::vector<std::string> used;
    bool text = false;
    collectUses(job.recipe, used, text);
    h.add(paletteBytes);
    for (const std::string& icon : used) {
        const std::string* bytes = files.get(icons->pathOf(icon));
        // A missing icon still adds a marker, so the hash changes when the file appears.
        h.add(bytes ? *bytes : std::string("missing"));
    }
    if (text) {
        const std::string* font = files.get(kFontFile);
        h.add(font ? *font : std::string("no font"));
    }
}

// Every picture and sound of the archives being built, side by side: they are independent.
void Packer::render(Run& run, Diagnostics& diag) const {
    std::vector<Job*> work;
    for (Job& job : run.jobs) {
        if (run.toBuild.count(job.archive->name)) {
            work.push_back(&job);
        }
    }
    const hexart::RecipeRenderer renderer(run.palette, *run.icons, options_.font);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // Each increment hands out an index once. With 3 jobs and 2 threads, 0, 1 and 2 are each
        // taken by one thread, and both stop when they draw 3 and 4.
        for (size_t i = next++; i < work.size(); i = next++) {
            renderJob(renderer, *work[i]);
        }
    };
    const int threads =
        options_.threads > 0 ? options_.threads : static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is
    // started.
    for (int t = 0; t < std::max(1, threads); ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    // Problems are copied after all threads have ended and in job order, so the messages do not
    // depend on which thread finished first.
    for (const Job* job : work) {
        for (const Problem& p : job->problems) {
            diag.error(p.file, p.row, p.field,
                       p.message + " (object " + job->archive->name + ":" + job->member->name + ")");
        }
    }
}

// Each archive being built, as a zip with its hash beside it, and the contact sheet when asked for.
void Packer::write(Run& run, Diagnostics& diag, PackStats& stats) const {
    std::vector<hexart::ContactSheet::Entry> sheet;
    for (const ArchiveSpec& archive : run.manifest->archives()) {
        if (!run.toBuild.count(archive.name)) {
            // The count is 1 for an archive that was looked at and found up to date, and 0 for one
            // left out by --only, which is not counted as unchanged.
            stats.unchanged += static_cast<int>(run.hashes.count(archive.name));
            continue;
        }
        const std::vector<ZipWriter::Entry> entries = run.entriesOf(archive);
        if (!options_.contactSheet.empty()) {
            // "AB/chess.wenjian" has the stem "chess", so its picture appears on the sheet as
            // "chess/piece_fire.png".
            const std::string stem = fs::path(archive.name).stem().string();
            for (const auto& e : entries) {
                if (e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".png") {
                    sheet.push_back({stem + "/" + e.name, *e.bytes});
                }
            }
        }
        // Objects are counted in check mode too, while written grows only when an archive is
        // stored.
        stats.objects += static_cast<int>(entries.size());
        if (options_.checkOnly) {
            continue;
        }
        const fs::path target = targetOf(options_.out, archive.name);
        std::string error;
        if (!ZipWriter::write(target, entries, error)) {
            diag.error(run.manifestFile, archive.row, archive.name, error);
            continue;
        }
        // Written only after the zip succeeded, so a new hash never stands beside an archive that
        // failed. The newline is part of what the next run compares.
        std::ofstream(target.string() + ".hash") << run.hashes[archive.name] << "\n";
        ++stats.written;
    }
    if (!options_.contactSheet.empty() && diag.ok()) {
        std::ofstream out(options_.contactSheet, std::ios::binary);
        out << hexart::ContactSheet::render(sheet, options_.font);
        // Testing the stream once afterwards covers a file that did not open as well as a write
        // reported as failed.
        if (!out) {
            diag.error(options_.contactSheet.string(), "cannot write the contact sheet");
        }
    }
}

// The objects of one archive in manifest order, each member followed by what it rendered.
std::vector<ZipWriter::Entry> Packer::Run::entriesOf(const ArchiveSpec& archive) {
    std::vector<ZipWriter::Entry> entries;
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
        // The search finds a job for each member here, because a member that failed to read left
        // an error and the run stopped before writing.
        auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.member == &member; });
        if (member.kind == MemberSpec::Kind::File) {
            entries.push_back({member.name, files.get(job->sourceFile)});
        }
        // A plain file's job has no outputs, so nothing is added twice.
        for (const auto& [name, bytes] : job->outputs) {
            entries.push_back({name, &bytes});
        }
    }
    return entries;
}

} // namespace hexpack
