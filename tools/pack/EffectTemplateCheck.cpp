/*
 * Loads the JSON members of the effect archives with the game's own component types, writes each
 * one back to text and looks up the asset references found there. Problems go to the diagnostics
 * and the loop moves on, so one bad template does not hide the next. The index must be filled
 * beforehand, since a reference to an object not yet listed counts as missing.
 */
#include "tools/pack/EffectTemplateCheck.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateLoader.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/hero/effects/EffectsInScene.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace hexpack {

namespace {

// Comparing a std::string with each entry compares the characters, not the pointers.
bool IsEffectArchive(const std::string& name) {
    return std::any_of(std::begin(EffectsInScene::kArchives), std::end(EffectsInScene::kArchives),
                       [&](const char* a) { return name == a; });
}

// Every string of the form "AB/<archive>:<object>" in the written template.
void CollectReferences(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (s.rfind("AB/", 0) == 0 && s.find(':') != std::string::npos) {
            out.push_back(s);
        }
    } else if (node.is_structured()) {
        // Iterating over an object yields its values, so a reference used as a key is not
        // collected.
        for (const auto& child : node) {
            CollectReferences(child, out);
        }
    }
}

} // namespace

void checkEffectTemplates(const Manifest& manifest, const std::filesystem::path& content,
                          const AssetIndex& index, Diagnostics& diag) {
    hx::ComponentRegistry registry;
    EffectLibrary::RegisterComponents(registry);
    const hx::TemplateLoader loader(registry);
    for (const ArchiveSpec& archive : manifest.archives()) {
        if (!IsEffectArchive(archive.name)) {
            continue;
        }
        for (const MemberSpec& member : archive.members) {
            // The size test leaves out a member named just ".json".
            const bool json = member.name.size() > 5 && member.name.ends_with(".json");
            if (member.kind != MemberSpec::Kind::File || !json) {
                continue;
            }
            const std::filesystem::path source(member.source);
            const std::filesystem::path file = source.is_absolute() ? source : content / source;
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                continue; // the read phase has reported it
            }
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string error;
            std::shared_ptr<hx::Template> tpl = loader.read(bytes, file.string(), &error);
            if (!tpl) {
                diag.error(file.string(), error);
                continue;
            }
            std::string written;
            if (!loader.write(*tpl, written, &error)) {
                diag.error(file.string(), error);
                continue;
            }
            std::vector<std::string> refs;
            // The references come from the template as written back, not from the source text. A
            // discarded parse is neither string nor structure and so yields none.
            CollectReferences(nlohmann::json::parse(written, nullptr, false), refs);
            for (const std::string& ref : refs) {
                if (!index.contains(ref)) {
                    diag.error(file.string(), "no object \"" + ref + "\" in the pack");
                }
            }
        }
    }
}

} // namespace hexpack
