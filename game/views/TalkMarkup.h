#pragma once

// The description markup of content texts. A text is cut at every "-" (empty pieces kept, the "-" never
// shown); a piece that is exactly one of the variant's code words is replaced by its value, every other
// piece is copied. A code that takes an argument consumes the piece after it, used or not.
//
// Each variant takes a small input record of the values it needs; callers fill it from their unit, hero
// or run (TalkHeroValues reads the hero values of the open scene, TalkTables the name tables).
//
// Malformed content: a code word in the last piece has no argument; it is expanded with an empty
// argument (a weight or number that cannot be read counts as 0) and nothing after it is lost. Indices
// outside a list (a state parameter, a template row, a name) read as 0 or "".

#include "game/data/CardDateBase.h"
#include "game/data/EnemyDateBase.h"
#include "game/data/EventsDateBase.h"
#include "game/data/SkillDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/heroDateBase.h"
#include "game/views/TalkTables.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TalkMarkup {
public:
    // One code word of a variant.
    struct Code {
        std::string word;
        bool takesArg = true; // the next piece is consumed as the argument
        std::function<std::string(const std::string& arg)> value;
    };

    // The "m" colours: card and hero-skill texts, and the battle texts.
    static constexpr std::string_view kBlue = "blue";
    static constexpr std::string_view kBattleBlue = "#647fff";

    // Attack, magic and level offset for the "g", "m" and "i" codes. Without HasNumbers "g" and "m" give
    // their tags with nothing between them (the skill tooltip outside the map and the battle).
    struct SkillValues {
        int Attack = 0;
        int Magic = 0;
        int LevelOffset = 0;
        std::string_view MagicColour = kBlue;
        bool HasNumbers = true;
    };
    // The hero values of the stats panel, the tower screens and the job browser (level, not offset).
    struct HeroValues {
        int Attack = 0;
        int Magic = 0;
        int Level = 0;
    };
    // A unit of the info panel: an enemy (its row) or a minion (its copy and its table card).
    struct UnitSkillInput {
        bool IsEnemy = false;
        const EnemyDateBase::Enemy* Enemy = nullptr;
        const CardDateBase::Card* Copy = nullptr;
        const CardDateBase::Card* Table = nullptr;
        int Attack = 0; // current attack and magic of the unit
        int Magic = 0;
        int Level = 0; // the unit card's Level
    };
    // A mark entry with what its placer tells: {mark type, 1 when an enemy placed it, placer slot}.
    struct MarkInput {
        std::vector<int> Mark;
        int PlacerAttack = 0;
        int PlacerMagic = 0;
        int TurnsLeft = 0; // see TurnsLeft()
    };
    struct ActionInput {
        TableEnums::AtionType Action = TableEnums::AtionType::Attack;
        int EnemyAttack = 0;
        int DefenceNumber = 0; // the enemy row's DefenceNumber
    };
    // A map event text: the country ruling the city at the hero's cell, the enemy country and the values
    // the event passes ("x" takes them in order).
    struct EventInput {
        CardDateBase::CountryType CellCountry = CardDateBase::CountryType::Empty;
        CardDateBase::CountryType EnemyCountry = CardDateBase::CountryType::Empty;
        std::vector<int> Values;
    };

    // ---- The common expansion ----
    static std::vector<std::string> Split(std::string_view text);
    static std::string Expand(std::string_view text, const std::vector<Code>& codes);

    // ---- Numbers ----
    // A decimal weight ("0.5", "2"); 0 when it cannot be read.
    static float ParseWeight(std::string_view arg);
    // A decimal integer; 0 when it cannot be read.
    static int ParseInt(std::string_view arg);
    // trunc(k x value) in single precision; a product of +inf (or NaN) gives INT_MIN.
    static int Weighted(float k, int value);
    // k + offset in single precision, shortest text.
    static std::string LevelText(float k, int offset);
    static std::string Coloured(std::string_view colour, std::string_view inner);
    static std::string Bold(std::string_view inner);

    // ---- Skill texts ("g", "m", "i") ----
    static std::string SkillText(std::string_view text, const SkillValues& v);
    static std::string CardFace(const CardDateBase::Card& copy, const CardDateBase::Card& table, int actNumber);
    static std::string FusedCardRow(const CardDateBase::Card& carried, int actNumber, int hostAttack,
                                    int hostMagic, int hostLevel);
    static std::string UnitSkillRow(const UnitSkillInput& unit, int actNumber);
    static std::string HeroActive(const SkillDateBase::ActiveSkill& skill, const HeroValues& hero);
    static std::string HeroPassiveMap(const SkillDateBase::PassiveSkill& skill, int actNumber,
                                      const HeroValues& hero);
    static std::string HeroPassiveTower(const SkillDateBase::PassiveSkill& skill, const HeroValues& hero);
    static std::string JobBrowser(std::string_view skillTalk, const HeroValues& values);
    static std::string SkillButtonTooltip(const SkillDateBase::ActiveSkill& skill, const SkillValues& scene);

    // ---- Battle texts ----
    static std::string StateText(const StatesDate::State& state, const TalkTables& tables);
    static std::string MarkText(const MarkInput& mark, const TalkTables& tables);
    static std::string ActionText(const ActionInput& action, const TalkTables& tables);
    // Turns left of a mark: the placer's count-down entry whose first value is the mark type, its second
    // value minus the placer's turn number; 0 without such an entry.
    static int TurnsLeft(const std::vector<std::vector<int>>& countDowns, int markType, int placerTurn);

    // ---- Event, message, log and tower families ----
    static std::string EventText(std::string_view text, const EventInput& in, const TalkTables& tables);
    static std::string MessageText(std::string_view text, CardDateBase::CountryType enemyCountry,
                                   const TalkTables& tables);
    // One run-log entry [year, month, day, code, values...].
    static std::string RunLog(const std::vector<int>& entry, const TalkTables& tables);
    static std::string TowerEventText(std::string_view text, const std::vector<int>& values,
                                      const TalkTables& tables);
    static std::string TowerShopText(const heroDateBase::PataShopOptionDate& option, int rank,
                                     const TalkTables& tables);
};
