/*
 * Turns marked-up content text into display text. Split cuts the text into pieces, Expand replaces
 * the code words among them, and SkillText supplies the codes for attack, magic and level. The
 * functions after it choose which text and which numbers apply to a card, unit or hero and then
 * call SkillText. There is no shared mutable state; the code lambdas refer to the caller's values,
 * which is sound because Expand finishes before the caller returns.
 */
#include "game/views/TalkMarkup.h"

#include "engine/platform/Numeric.h"

#include <charconv>
#include <climits>

namespace {

// The hero texts count levels from the first: level - 1, without overflow on a level no hero has.
int LevelBelow(int level) {
    return level == INT_MIN ? level : level - 1;
}

// The result is a view into the caller's characters, so it must not outlive them. A trailing
// carriage return is dropped too, which keeps a number at the end of a line readable.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Returns a reference to one of its two arguments, so both must outlive the result; passing a
// temporary string would leave it dangling.
const std::string& preferredOr(const std::string& preferred, const std::string& fallback, bool usePreferred) {
    return usePreferred && !preferred.empty() ? preferred : fallback;
}

} // namespace

std::vector<std::string> TalkMarkup::Split(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final piece is stored as well,
    // and the end test comes first so that text[i] is not read there. "a--b" gives "a", "" and
    // "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-') {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::string TalkMarkup::Expand(std::string_view text, const std::vector<Code>& codes) {
    if (text.empty()) {
        return {};
    }
    const std::vector<std::string> pieces = Split(text);
    static const std::string kNoArgument;
    std::string out;
    std::size_t i = 0;
    while (i < pieces.size()) {
        // "Deal -g-0.5- damage" has the pieces "Deal ", "g", "0.5" and " damage"; "g" is replaced
        // by its value for "0.5" and the rest is copied. The match is exact, so "G" or "g " stays
        // plain text.
        const std::string& p = pieces[i];
        const Code* code = nullptr;
        for (const Code& c : codes) {
            if (c.word == p) {
                code = &c;
                break;
            }
        }
        if (!code) {
            out += p;
            i += 1;
            continue;
        }
        if (code->takesArg) {
            // A code in the last piece has no argument: it reads an empty one.
            const std::string& arg = i + 1 < pieces.size() ? pieces[i + 1] : kNoArgument;
            out += code->value(arg);
            // Skipping the argument means it is not tested as a code word itself. A minus sign
            // cannot be part of an argument, because Split cuts there: in "g--2" the code gets an
            // empty argument and "2" is copied as text.
            i += 2;
        } else {
            out += code->value(kNoArgument);
            i += 1;
        }
    }
    return out;
}

float TalkMarkup::ParseWeight(std::string_view arg) {
    float v = 0.0f;
    return hx::parseFloat(trimmed(arg), v) ? v : 0.0f;
}

int TalkMarkup::ParseInt(std::string_view arg) {
    const std::string_view s = trimmed(arg);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole trimmed argument: "12 " gives 12, while "3x", "+3" or a value
    // too large for int gives 0.
    return ec == std::errc{} && end == s.data() + s.size() ? v : 0;
}

int TalkMarkup::Weighted(float k, int value) {
    // Storing the product as a float rounds it before the cut, and that can change the result:
    // 0.35 x 20 rounds to 7 here, whereas the same float multiplied in double falls just below 7
    // and would be cut to 6.
    const float product = k * static_cast<float>(value);
    return hx::truncToInt(product);
}

std::string TalkMarkup::LevelText(float k, int offset) {
    // Weight 0.5 with offset 2 gives "2.5"; unlike Weighted, the fraction is kept.
    const float sum = k + static_cast<float>(offset);
    return hx::formatFloat(sum);
}

std::string TalkMarkup::Coloured(std::string_view colour, std::string_view inner) {
    std::string s = "<b><color=";
    s += colour;
    s += ">";
    s += inner;
    s += "</color></b>";
    return s;
}

std::string TalkMarkup::Bold(std::string_view inner) {
    std::string s = "<b>";
    s += inner;
    s += "</b>";
    return s;
}

std::string TalkMarkup::SkillText(std::string_view text, const SkillValues& v) {
    auto weighted = [&v](std::string_view colour, int value) {
        // Colour and value are captured by copy because they are parameters of the outer lambda
        // and are gone once it returns; v belongs to SkillText and lives through Expand. With
        // attack 7, "g-0.5" shows 3 in red.
        return [&v, colour, value](const std::string& arg) {
            return Coloured(colour, v.HasNumbers ? std::to_string(Weighted(ParseWeight(arg), value)) : "");
        };
    };
    const std::vector<Code> codes = {
        {"g", true, weighted("red", v.Attack)},
        {"m", true, weighted(v.MagicColour, v.Magic)},
        {"i", true, [&v](const std::string& arg) { return LevelText(ParseWeight(arg), v.LevelOffset); }},
    };
    return Expand(text, codes);
}

std::string TalkMarkup::CardFace(const CardDateBase::Card& copy, const CardDateBase::Card& table, int actNumber) {
    const std::string& text = preferredOr(copy.PataSkill, copy.SkillBefore, actNumber == 0);
    // The level offset is how far the copy's Rare has risen above its table card: Rare 3 against 1
    // gives 2.
    return SkillText(text, SkillValues{copy.Attack, copy.Magic, copy.Rare - table.Rare, kBlue, true});
}

std::string TalkMarkup::FusedCardRow(const CardDateBase::Card& carried, int actNumber, int hostAttack,
                                     int hostMagic, int hostLevel) {
    const std::string& text = preferredOr(carried.PataSkill, carried.SkillBefore, actNumber == 0);
    // The text belongs to the carried card but the numbers to its host, so the same passive reads
    // differently on different hosts.
    return SkillText(text, SkillValues{hostAttack, hostMagic, hostLevel, kBattleBlue, true});
}

std::string TalkMarkup::UnitSkillRow(const UnitSkillInput& unit, int actNumber) {
    std::string text;
    if (unit.IsEnemy) {
        if (unit.Enemy) {
            text = preferredOr(unit.Enemy->PataSkill, unit.Enemy->Skill, actNumber == 0);
        }
    } else if (unit.Copy) {
        // The table card decides whether the tower text exists; the copy's own texts are shown.
        const bool tower = actNumber == 0 && unit.Table && !unit.Table->PataSkill.empty();
        // Without a table card the tower text is not chosen, even in act 0. A missing Enemy or
        // Copy leaves the text empty, and the row body with it.
        text = tower ? unit.Copy->PataSkill : unit.Copy->SkillBefore;
    }
    return SkillText(text, SkillValues{unit.Attack, unit.Magic, unit.Level, kBattleBlue, true});
}

std::string TalkMarkup::HeroActive(const SkillDateBase::ActiveSkill& skill, const HeroValues& hero) {
    // A level 1 hero has offset 0, so "i" shows its argument unchanged.
    return SkillText(skill.SkillTalk, SkillValues{hero.Attack, hero.Magic, LevelBelow(hero.Level), kBlue, true});
}

std::string TalkMarkup::HeroPassiveMap(const SkillDateBase::PassiveSkill& skill, int actNumber,
                                       const HeroValues& hero) {
    const std::string& text = preferredOr(skill.PataSkillTalk, skill.SkillTalk, actNumber == 0);
    return SkillText(text, SkillValues{hero.Attack, hero.Magic, LevelBelow(hero.Level), kBlue, true});
}

std::string TalkMarkup::HeroPassiveTower(const SkillDateBase::PassiveSkill& skill, const HeroValues& hero) {
    // There is no act number here: the tower text is preferred whenever it exists, and SkillTalk
    // is used when it is empty.
    const std::string& text = preferredOr(skill.PataSkillTalk, skill.SkillTalk, true);
    return SkillText(text, SkillValues{hero.Attack, hero.Magic, LevelBelow(hero.Level), kBlue, true});
}

std::string TalkMarkup::JobBrowser(std::string_view skillTalk, const HeroValues& values) {
    return SkillText(skillTalk, SkillValues{values.Attack, values.Magic, LevelBelow(values.Level), kBlue, true});
}

std::string TalkMarkup::SkillButtonTooltip(const SkillDateBase::ActiveSkill& skill, const SkillValues& scene) {
    // The scene record already holds an offset, not a level, so LevelBelow must not be applied
    // again. HasNumbers is carried over, which leaves the numbers blank where no hero was found.
    SkillValues v = scene;
    v.MagicColour = kBattleBlue;
    return SkillText(skill.SkillTalk, v);
}
