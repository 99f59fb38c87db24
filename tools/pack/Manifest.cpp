/*
 * Turns archives.json into a list of archives and members, checking its shape on the way. Loading
 * only reads the file and hands the JSON to the parser, which can also be called directly with
 * JSON from elsewhere. The parser notes a problem and carries on where it can, so one run shows
 * many mistakes, and at the end it gives back a manifest only if it added no error.
 */
#include "tools/pack/Manifest.h"

#include <fstream>
#include <set>

namespace hexpack {

std::optional<Manifest> Manifest::load(const std::filesystem::path& file, Diagnostics& diag) {
    std::ifstream in(file);
    if (!in) {
        diag.error(file.string(), "cannot read the manifest");
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        diag.error(file.string(), "not valid JSON");
        return std::nullopt;
    }
    return parse(json, file.string(), diag);
}

std::optional<Manifest> Manifest::parse(const nlohmann::json& json, const std::string& file,
                                        Diagnostics& diag) {
    // The caller's diagnostics may already hold errors, so only growth beyond this count makes the
    // parse fail.
    size_t before = diag.errors().size();
    Manifest manifest;
    if (!json.is_object() || !json.contains("archives") || !json.at("archives").is_array()) {
        diag.error(file, -1, "archives", "the manifest needs an \"archives\" array");
        return std::nullopt;
    }
    std::set<std::string> archiveNames;
    const auto& archives = json.at("archives");
    for (size_t a = 0; a < archives.size(); ++a) {
        const auto& aj = archives[a];
        const int row = static_cast<int>(a);
        ArchiveSpec def;
        def.row = row;
        if (!aj.is_object() || !aj.contains("name") || !aj.at("name").is_string()) {
            diag.error(file, row, "name", "an archive needs a name");
            continue;
        }
        def.name = aj.at("name").get<std::string>();
        // A bad or repeated name is reported without skipping the archive, so its members are
        // still checked.
        if (def.name.rfind("AB/", 0) != 0 || def.name.find("..") != std::string::npos) {
            diag.error(file, row, "name", "archive \"" + def.name + "\" must live under AB/");
        }
        if (!archiveNames.insert(def.name).second) {
            diag.error(file, row, "name", "archive \"" + def.name + "\" is listed twice");
        }
        std::set<std::string> objectNames;
        // An archive without "members" gets an empty array here and is accepted as an empty
        // archive.
        const auto members = aj.value("members", nlohmann::json::array());
        if (!members.is_array()) {
            diag.error(file, row, def.name + ".members", "must be an array");
            continue;
        }
        for (size_t m = 0; m < members.size(); ++m) {
            const auto& mj = members[m];
            const std::string field = def.name + ".members[" + std::to_string(m) + "]";
            MemberSpec member;
            member.row = static_cast<int>(m);
            if (!mj.is_object()) {
                diag.error(file, row, field, "a member must be an object");
                continue;
            }
            // Counts the source keys present: a member with both "recipe" and "file" gives 2, one
            // with none gives 0, and both are refused.
            int sources = 0;
            for (const char* key : {"recipe", "audio", "file", "text", "tables"}) {
                sources += mj.contains(key) ? 1 : 0;
            }
            if (sources != 1) {
                diag.error(file, row, field,
                           "a member needs exactly one source: recipe, audio, file, text or tables");
                continue;
            }
            // A tables member is stored before the name check because it needs neither name nor
            // source; its value is not looked at.
            if (mj.contains("tables")) {
                member.kind = MemberSpec::Kind::Tables;
                def.members.push_back(member);
                continue;
            }
            // The order matters: at() throws on a missing key, and get needs a string.
            if (!mj.contains("name") || !mj.at("name").is_string() ||
                mj.at("name").get<std::string>().empty()) {
                diag.error(file, row, field + ".name", "missing object name");
                continue;
            }
            member.name = mj.at("name").get<std::string>();
            // Exactly one source key is present and "tables" has been dealt with, so what is left
            // at the end of the chain must be "text".
            const char* key = mj.contains("recipe")  ? "recipe"
                              : mj.contains("audio") ? "audio"
                              : mj.contains("file")  ? "file"
                                                     : "text";
            member.kind = mj.contains("recipe")  ? MemberSpec::Kind::Recipe
                          : mj.contains("audio") ? MemberSpec::Kind::Audio
                          : mj.contains("file")  ? MemberSpec::Kind::File
                                                 : MemberSpec::Kind::Text;
            if (!mj.at(key).is_string()) {
                diag.error(file, row, field + "." + key, "must be a string");
                continue;
            }
            member.source = mj.at(key).get<std::string>();
            // Without "params" the member keeps a null JSON value.
            member.params = mj.value("params", nlohmann::json());
            // The set is new for each archive, so the same object name may appear in two archives
            // but not twice in one.
            if (!objectNames.insert(member.name).second) {
                diag.error(file, row, field + ".name", "object \"" + member.name + "\" is listed twice");
            }
            def.members.push_back(std::move(member));
        }
        manifest.archives_.push_back(std::move(def));
    }
    if (diag.errors().size() != before) {
        return std::nullopt;
    }
    return manifest;
}

// Matches the full name, "AB/" included. The pointer leads into archives_, so it must not be used
// after the manifest is gone.
const ArchiveSpec* Manifest::find(const std::string& archive) const {
    for (const auto& a : archives_) {
        if (a.name == archive) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace hexpack
