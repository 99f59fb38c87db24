// The glossary search of the info panel: every entry is checked anew on each search (its expressions
// come from the matcher's cache by pattern text). Measured on the longest skill text of the shipped cards, expanded as the info panel shows it,
// over the shipped glossary and over a glossary of 60 two-form terms (a full content's size).

#include "game/data/TableJsonReader.h"
#include "game/data/TableSet.h"
#include "game/views/ShieldedWordData.h"
#include "game/views/TalkMarkup.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

CardDateBase& shippedCards() {
    static CardDateBase cards = [] {
        CardDateBase c;
        const std::filesystem::path file =
            std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content" / "tables" / "CardDate.json";
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<TableIssue> issues;
        TableJsonReader::read(text.str(), c, "CardDate.json", issues);
        return c;
    }();
    return cards;
}

std::string typicalShownText() {
    std::string longest;
    for (const CardDateBase::Card& c : shippedCards().CardDate) {
        if (c.SkillBefore.size() > longest.size()) {
            longest = c.SkillBefore;
        }
    }
    return TalkMarkup::SkillText(longest, {12, 8, 1, TalkMarkup::kBattleBlue, true});
}

// Terms made from the shipped card names, two forms each ("name|name之力"), cycled to 60 entries.
std::vector<std::string> fullGlossary() {
    std::vector<std::string> names;
    for (const CardDateBase::Card& c : shippedCards().CardDate) {
        if (!c.Name.empty() && c.Name != kPlaceholderName) {
            names.push_back(c.Name);
        }
    }
    std::vector<std::string> glossary;
    for (std::size_t i = 0; i < 60 && !names.empty(); ++i) {
        const std::string& n = names[i % names.size()];
        glossary.push_back(n + std::to_string(i) + "|" + n + "之力" + std::to_string(i));
    }
    glossary.push_back("攻击伤害|剑棋子");
    return glossary;
}

void BM_GlossarySearchShipped(benchmark::State& state) {
    const std::string text = typicalShownText();
    const std::vector<std::string>& glossary = shippedCards().SpecialChara;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShieldedWordData::Instance().Search(glossary, text));
    }
    state.counters["entries"] = static_cast<double>(glossary.size());
}
BENCHMARK(BM_GlossarySearchShipped)->Unit(benchmark::kMicrosecond);

void BM_GlossarySearchFull(benchmark::State& state) {
    const std::string text = typicalShownText();
    const std::vector<std::string> glossary = fullGlossary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShieldedWordData::Instance().Search(glossary, text));
    }
    state.counters["entries"] = static_cast<double>(glossary.size());
}
BENCHMARK(BM_GlossarySearchFull)->Unit(benchmark::kMicrosecond);

} // namespace
