/*
 * Finds which glossary entries occur in a text. Search passes each entry to Check, which cuts it
 * at "|" and fills regexList from the cache, and then asks isWord to try that list on the text.
 * regexList is shared state: each Check replaces it, so after a search it holds the last entry's
 * expressions.
 */
#include "game/views/ShieldedWordData.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace {

std::unique_ptr<ShieldedWordData>& instanceSlot() {
    static std::unique_ptr<ShieldedWordData> slot;
    // The reset destroys the matcher together with its cache, and the next Instance call builds a
    // new one. A reference from Instance must not be kept across a reset.
    static const hx::StaticReset reset(&slot, [] { slot.reset(); });
    return slot;
}

} // namespace

ShieldedWordData& ShieldedWordData::Instance() {
    std::unique_ptr<ShieldedWordData>& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<ShieldedWordData>();
    }
    return *slot;
}

std::shared_ptr<const std::regex> ShieldedWordData::compile(const std::string& pattern) {
    if (auto it = compiled_.find(pattern); it != compiled_.end()) {
        return it->second;
    }
    // Clearing is harmless to expressions in use, since regexList and the list being built in
    // Check share ownership of them.
    if (compiled_.size() >= kMaxCached) {
        compiled_.clear();
    }
    std::shared_ptr<const std::regex> re;
    try {
        re = std::make_shared<const std::regex>(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        hx::Log::warning("ShieldedWordData: glossary pattern \"%s\" does not compile (%s); it matches nothing",
                         pattern.c_str(), e.what());
    }
    compiled_.emplace(pattern, re);
    return re;
}

void ShieldedWordData::Check(const std::string& Id2Desc) {
    std::vector<std::shared_ptr<const std::regex>> list;
    std::size_t start = 0;
    // The loop runs one step past the end to close the last piece: "ab||c" gives "ab", "" and "c",
    // and an empty string gives one empty piece.
    for (std::size_t i = 0; i <= Id2Desc.size(); ++i) {
        if (i == Id2Desc.size() || Id2Desc[i] == '|') {
            list.push_back(compile(Id2Desc.substr(start, i - start)));
            start = i + 1;
        }
    }
    regexList = std::move(list);
}

bool ShieldedWordData::isWord(const std::string& name) const {
    for (const std::shared_ptr<const std::regex>& re : regexList) {
        if (!re) {
            continue;
        }
        try {
            if (std::regex_search(name, *re)) {
                return true;
            }
        } catch (const std::regex_error&) {
            // Too complex for this text: counts as no match.
        }
    }
    return false;
}

std::vector<int> ShieldedWordData::Search(const std::vector<std::string>& specialChara, const std::string& text) {
    std::vector<int> found;
    for (std::size_t i = 0; i < specialChara.size(); ++i) {
        Check(specialChara[i]);
        const int index = static_cast<int>(i);
        if (isWord(text) && std::find(found.begin(), found.end(), index) == found.end()) {
            found.push_back(index);
        }
    }
    return found;
}
