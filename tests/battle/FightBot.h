#pragma once

// A machine player of the battle scene for soaks and benchmarks. It plays through the real input path as
// a player does: it drags hand cards onto empty minion slots, presses a hero skill's or a ready minion's
// skill key and clicks a target the skill takes, swaps board pieces that make a run (chosen by its own
// seeded generator, never the game's), and presses the refresh button when no swap is left. Between
// actions it steps the headless clock until the board is the player's again. It writes a log of what it
// did, so that two plays of one seed can be compared.

#include "BoardPlay.h"
#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessColour.h"
#include "game/battle/DeckC.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/RefreshButtonC.h"
#include "game/battle/SkillAiming.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/SkillC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/views/CardC.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace battletest {

class FightBot {
public:
    using Card = CardDateBase::Card;
    using CardColour = TableEnums::ColourType;

    struct Result {
        bool ended = false; // the fight ended (won or lost)
        bool won = false;
        bool stalled = false; // nothing moved for kStallFrames frames
        bool capped = false;  // the fight went on past the frame cap
        // No headway: for kDeadlockRounds rounds no unit's health changed, no card came or went, and no
        // side's shield reached a new low. The rules have no round limit, so such a fight would go on for
        // ever: neither side can hurt the other (fighters spared by hero passive 1 against an enemy at the
        // shield cap), or an enemy's shield regains what the bot's play takes off it.
        bool deadlocked = false;
        int rounds = 0;
        long frames = 0;
        std::string log;
    };

    // Frames without progress after which a fight counts as stuck.
    static constexpr int kStallFrames = 2000;
    // Rounds without headway after which a fight counts as deadlocked.
    static constexpr int kDeadlockRounds = 100;
    // The headless clock's step: 1/20 s, so that waits for the board and the enemies pass quickly.
    static constexpr double kStep = 0.05;

    // How the bot chooses. Sensible: ready skills at the enemy nearest to its death, the sturdiest hand
    // card into the first empty slot (front row first), and the swap worth the most (sword runs for the
    // hero's strike, the colours the charges and combos under way wait for, long runs; a combo's progress
    // lost counts against it). Random: every choice drawn from the bot's generator.
    enum class Policy { Sensible, Random };

    FightBot(hxtest::TestEngine& t, std::uint32_t seed, long maxFrames = 40000,
             Policy policy = Policy::Sensible)
        : t_(t), rng_(seed), maxFrames_(maxFrames), policy_(policy) {}

    // With a trace, every frame's changes of a unit's health and shield go into the log too (for a test
    // that follows one fight blow by blow).
    void Trace(bool on) { trace_ = on; }

    // Plays the open fight to its end, or until it stalls.
    Result Play() {
        Result r;
        while (!Fight().IsFightOver) {
            if (r.frames >= maxFrames_) {
                r.capped = true;
                log_ << "capped after " << r.frames << " frames in round " << Fight().RoundNumber << "\n";
                Describe();
                break;
            }
            if (!WaitForTurn(r)) {
                break;
            }
            if (Fight().IsFightOver) {
                break;
            }
            if (Deadlocked()) {
                r.deadlocked = true;
                log_ << "deadlocked in round " << Fight().RoundNumber << "\n";
                Describe();
                break;
            }
            Act();
        }
        // Let the fight's end run its panel a little (the rewards are paid when the menu shows).
        if (Fight().IsFightOver) {
            for (int i = 0; i < 60; ++i) {
                Frame(r);
            }
        }
        r.ended = Fight().IsFightOver;
        r.won = r.ended && Fight().IsAllEnemyDie();
        r.rounds = Fight().RoundNumber;
        r.log = log_.str();
        return r;
    }

private:
    // The field as it stands, for the log of a fight that did not end.
    void Describe() {
        for (const auto& e : Fight().Enemys) {
            if (e) {
                log_ << "enemy " << e->PosNumber << " card " << e->TheCard.Number << " health "
                     << e->NowHealth << "/" << e->MaxHealth << " shield " << e->NowShield << " attack "
                     << e->NowAttack << " magic " << e->NowMagic << " action "
                     << static_cast<int>(e->NowAction) << " cold " << e->ColdNumber << " states";
                for (const auto& st : e->states) {
                    log_ << " " << st.type << ":" << st.Rank;
                }
                log_ << "\n";
            }
        }
        for (const auto& m : Fight().Minions) {
            if (m) {
                log_ << "minion " << m->PosNumber << " card " << m->TheCard.Number << " health "
                     << m->NowHealth << " shield " << m->NowShield << " attack " << m->NowAttack << " magic "
                     << m->NowMagic << " states";
                for (const auto& st : m->states) {
                    log_ << " " << st.type << ":" << st.Rank;
                }
                log_ << "\n";
            }
        }
        if (const HeroC* h = Fight().HeroC.get()) {
            log_ << "hero health " << h->NowHealth << "/" << h->MaxHealth << " shield " << h->NowShield
                 << "\n";
        }
        log_ << "hand " << Fight().DeckC->HandDeck.size() << " draw " << Fight().DeckC->DrawDeck.size()
             << "\n";
    }

    GameFightC& Fight() { return *GameFightC::Ins(); }
    GameManager& Board() { return *GameManager::Instance(); }

    bool Settled() {
        const StateType s = Fight().TurnState();
        return Board().AllfillRefreshSwich && Fight().ChessCanTrans &&
               (s == StateType::FightStart || s == StateType::OurTurn);
    }

    // What must change for a fight to get anywhere: who stands on the field and their health, the piles.
    std::vector<int> Headway() {
        std::vector<int> h;
        for (const auto& e : Fight().Enemys) {
            h.push_back(e ? e->TheCard.OnlyNumber * 1000 + e->TheCard.Number : -1);
            h.push_back(e ? e->NowHealth : 0);
        }
        for (const auto& m : Fight().Minions) {
            h.push_back(m ? m->TheCard.OnlyNumber * 1000 + m->TheCard.Number : -1);
            h.push_back(m ? m->NowHealth : 0);
        }
        h.push_back(Fight().HeroC ? Fight().HeroC->NowHealth : 0);
        const DeckC& deck = *Fight().DeckC;
        for (std::size_t n :
             {deck.HandDeck.size(), deck.DrawDeck.size(), deck.FoldDeck.size(), deck.DeathDeck.size()}) {
            h.push_back(static_cast<int>(n));
        }
        return h;
    }

    std::array<int, 2> Shields() {
        std::array<int, 2> s{};
        for (const auto& e : Fight().Enemys) {
            s[0] += e ? e->NowShield : 0;
        }
        for (const auto& m : Fight().Minions) {
            s[1] += m ? m->NowShield : 0;
        }
        s[1] += Fight().HeroC ? Fight().HeroC->NowShield : 0;
        return s;
    }

    // Called once per turn of the player: true once kDeadlockRounds rounds went by without headway.
    bool Deadlocked() {
        const int round = Fight().RoundNumber;
        if (round == lastRound_) {
            return false;
        }
        lastRound_ = round;
        std::vector<int> now = Headway();
        const std::array<int, 2> shields = Shields();
        const bool lower = shields[0] < lowShields_[0] || shields[1] < lowShields_[1];
        if (now != headway_ || lower) {
            headway_ = std::move(now);
            lowShields_ = shields;
            sinceHeadway_ = round;
            return false;
        }
        return round - sinceHeadway_ >= kDeadlockRounds;
    }

    // What changes while a fight goes on: the turn, every unit's health and shield, the queue, the piles.
    // A hash that wraps: unsigned, so that its overflow is defined.
    std::uint64_t Progress() {
        std::uint64_t p = static_cast<std::uint64_t>(Fight().RoundNumber) * 1000003u;
        auto mix = [&p](std::int64_t v) { p = p * 31u + static_cast<std::uint64_t>(v); };
        for (const auto& e : Fight().Enemys) {
            if (e) {
                mix(e->TheCard.Number);
                mix(e->NowHealth);
                mix(e->NowShield);
            }
        }
        for (const auto& m : Fight().Minions) {
            if (m) {
                mix(m->TheCard.OnlyNumber);
                mix(m->NowHealth);
            }
        }
        if (const HeroC* h = Fight().HeroC.get()) {
            mix(h->NowHealth);
            mix(h->NowShield);
        }
        mix(static_cast<std::int64_t>(Fight().DeckC->HandDeck.size()));
        mix(static_cast<std::int64_t>(Fight().DeckC->DrawDeck.size()));
        mix(static_cast<std::int64_t>(Fight().TurnState()));
        mix(Board().AllfillRefreshSwich ? 1 : 0);
        return p;
    }

    void Frame(Result& r) {
        Step(1);
        ++r.frames;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            t_.step(1, kStep);
            if (trace_) {
                Observe();
            }
        }
    }

    // One unit's health and shield (and a minion's charge and combo) as the trace saw them last.
    struct Seen {
        int card = -1;
        int health = 0;
        int shield = 0;
        int power = 0;
        int combo = 0;
    };

    void Note(const char* who, int slot, Seen& seen, const Seen& now) {
        if (now.card != seen.card) {
            if (now.card != 0) {
                log_ << "  . " << who << slot << " card " << now.card << " health " << now.health
                     << " shield " << now.shield << "\n";
            }
        } else if (now.card != 0) {
            if (now.health != seen.health || now.shield != seen.shield) {
                log_ << "  . " << who << slot << " health " << seen.health << "->" << now.health << " shield "
                     << seen.shield << "->" << now.shield << "\n";
            }
            if (now.power != seen.power || now.combo != seen.combo) {
                log_ << "  . " << who << slot << " charge " << seen.power << "->" << now.power << " combo "
                     << seen.combo << "->" << now.combo << "\n";
            }
        }
        seen = now;
    }

    void Observe() {
        for (std::size_t i = 0; i < 4; ++i) {
            const EnemyC* e = Fight().Enemys[i].get();
            Note("enemy", static_cast<int>(i), seen_[i],
                 e ? Seen{e->TheCard.Number, e->NowHealth, e->NowShield} : Seen{0});
            const MinionC* m = Fight().Minions[i].get();
            Note("minion", static_cast<int>(i), seen_[4 + i],
                 m ? Seen{m->TheCard.Number, m->NowHealth, m->NowShield, m->NowPower, m->NowCombo} : Seen{0});
        }
        if (const HeroC* h = Fight().HeroC.get()) {
            Note("hero", 0, seen_[8], Seen{1, h->NowHealth, h->NowShield});
        }
    }

    // Steps until the player may act again; false when nothing moved for kStallFrames frames.
    bool WaitForTurn(Result& r) {
        std::uint64_t last = Progress();
        int still = 0;
        while (!Fight().IsFightOver && !Settled()) {
            Frame(r);
            const std::uint64_t now = Progress();
            still = now == last ? still + 1 : 0;
            last = now;
            if (still >= kStallFrames) {
                r.stalled = true;
                log_ << "stalled in state " << static_cast<int>(Fight().TurnState()) << " round "
                     << Fight().RoundNumber << "\n";
                return false;
            }
        }
        return true;
    }

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    hx::Vec2 Pixel(hx::Vec3 world) { return ScreenPixel(world); }

    void Click(hx::Vec2 at) {
        t_.moveMouse(at.x, at.y);
        Step(1);
        t_.input().pressMouse(hx::MouseButton::Left);
        Step(1);
        t_.input().releaseMouse(hx::MouseButton::Left);
        Step(1);
        t_.moveMouse(4, 4);
        Step(1);
    }

    void Act() {
        log_ << "r" << Fight().RoundNumber << " ";
        if (Fight().RoundNumber != actRound_) {
            actRound_ = Fight().RoundNumber;
            tried_.clear();
            WatchEnemies();
        }
        if (policy_ == Policy::Random) {
            ActAtRandom();
            return;
        }
        // A sensible player: ready skills first, then the empty slots filled, then the best swap.
        if (UseSkill() || UseMinionSkill() || PlaceFromHand()) {
            return;
        }
        std::vector<SwapOption> swaps = SwapOptions(Board());
        if (swaps.empty()) {
            Refresh();
            return;
        }
        std::size_t best = 0;
        double bestScore = -1e9;
        for (std::size_t i = 0; i < swaps.size(); ++i) {
            // A little seeded noise between swaps of about the same worth keeps the fights apart.
            const double score = Score(swaps[i]) + std::uniform_real_distribution<double>(0, 0.3)(rng_);
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        Swap(swaps[best]);
    }

    // The first way the bot played: every choice drawn at random.
    void ActAtRandom() {
        if (Roll(3) == 0 && UseSkill()) {
            return;
        }
        if (Roll(3) == 0 && UseMinionSkill()) {
            return;
        }
        if (Roll(2) == 0 && PlaceFromHand()) {
            return;
        }
        const std::vector<SwapOption> swaps = SwapOptions(Board());
        if (swaps.empty()) {
            Refresh();
            return;
        }
        Swap(swaps[static_cast<std::size_t>(Roll(static_cast<int>(swaps.size())))]);
    }

    void Swap(const SwapOption& o) {
        log_ << "swap " << o.from->x << "," << o.from->y << "-" << o.to->x << "," << o.to->y << "\n";
        if (trace_) {
            log_ << "  . runs";
            for (const SwapOption::Run& run : o.runs) {
                log_ << " " << ColourName(run.colour) << " x" << run.size;
            }
            log_ << "\n";
        }
        Drag(*o.from, *o.to);
    }

    void Refresh() {
        log_ << "refresh\n";
        if (auto* button = t_.findComponent<RefreshButtonC>()) {
            Click(Pixel(button->transform().position()));
        }
    }

    static const char* ColourName(TableEnums::ChessColourType c) {
        static constexpr std::array<const char*, 10> kNames = {"light", "wind",  "water",  "fire",  "earth",
                                                               "dark",  "sword", "poison", "black", "any"};
        const auto i = static_cast<std::size_t>(c);
        return i < kNames.size() ? kNames[i] : "?";
    }

    // ---- What a swap is worth (about one point per point of damage it leads to) ----

    // The hero's strike for a sword run of `size`: his attack, half again for every sword past three.
    // While the enemies' health and shield together have not fallen for some rounds, straight damage
    // counts more: a player who watches the shields climb goes for the strikes.
    double SwordWorth(int size) {
        const HeroC* hero = Fight().HeroC.get();
        const double attack = hero ? std::max(1, hero->NowAttack) : 1;
        const double urge = 1.0 + std::min(3.0, (Fight().RoundNumber - enemyLowRound_) / 4.0);
        return attack * ((size - 3) * 0.5 + 1) * 1.5 * urge;
    }

    // Called once a turn: the round the enemy side's health and shield (and the waiting queue) last
    // reached a new low.
    void WatchEnemies() {
        int total = 0;
        for (const auto& e : Fight().Enemys) {
            total += e && e->TheCard.Number != 0 ? e->NowHealth + e->NowShield : 0;
        }
        total += 1000 * static_cast<int>(Globle::Ins() ? Globle::Ins()->EnemyNumbersList.size() : 0);
        if (enemyLow_ < 0 || total < enemyLow_) {
            enemyLow_ = total;
            enemyLowRound_ = Fight().RoundNumber;
        }
    }

    // Mana of a run of `size` element pieces for the charges that take its colour; a charge it fills
    // counts extra (the skill is ready next turn).
    double ManaWorth(CardColour colour, int size) {
        double worth = 0;
        auto charge = [&](int missing) {
            if (missing > 0) {
                worth += 0.6 * std::min(size, missing) + (size >= missing ? 2.0 : 0.0);
            }
        };
        for (const auto& m : Fight().Minions) {
            if (!m || m->TheCard.Number == 0 || m->TheCard.Power <= 0) {
                continue;
            }
            const Card& c = m->TheCard;
            if (c.colour01 == CardColour::All || c.colour01 == colour || c.colour02 == colour ||
                c.colour03 == colour) {
                charge(m->NowPower);
            }
        }
        if (const HeroC* hero = Fight().HeroC.get()) {
            for (const auto& skill : hero->SkillCs) {
                const SkillDateBase::ActiveSkill* row = skill ? SkillC::Row(skill->skillnumber) : nullptr;
                if (row && row->PowerNumber > 0 &&
                    (row->Power01 == CardColour::All || row->Power01 == colour || row->Power02 == colour ||
                     row->Power03 == colour)) {
                    charge(skill->NowPower);
                }
            }
        }
        return worth;
    }

    // The move's colour against every combo under way: a step on, a combo completed (its skill fires),
    // or progress lost.
    double ComboWorth(CardColour colour) {
        double worth = 0;
        auto step = [&](int max, int now, CardColour expected, double complete) {
            if (max < 1) {
                return;
            }
            if (expected != CardColour::Empty && colour == expected) {
                worth += now == 1 ? complete : 1.5;
            } else if (now != max) {
                worth -= 1.5 * (max - now);
            }
        };
        for (const auto& m : Fight().Minions) {
            if (m && m->TheCard.Number != 0 && m->MinionSkill) {
                // A minion already behind a shield as big as its health gains little from one more (the
                // guards' combos raise their shield).
                step(m->MaxCombo, m->NowCombo, m->MinionSkill->NextComboColour(),
                     m->NowShield >= m->NowHealth ? 2.0 : 6.0);
            }
        }
        if (const HeroC* hero = Fight().HeroC.get()) {
            for (const auto& skill : hero->SkillCs) {
                if (skill && skill->skillnumber != 0) {
                    step(skill->MaxCombo, skill->NowCombo, skill->ExpectedCombo(), 6.0);
                }
            }
        }
        return worth;
    }

    double Score(const SwapOption& o) {
        using Chess = TableEnums::ChessColourType;
        double worth = 0;
        for (const SwapOption::Run& run : o.runs) {
            if (run.colour == Chess::Attack_Sword) {
                worth += SwordWorth(run.size);
            } else if (static_cast<int>(run.colour) <= static_cast<int>(Chess::Dark_Purple)) {
                worth += ManaWorth(static_cast<CardColour>(static_cast<int>(run.colour) + 1), run.size);
            }
            worth += run.size >= 4 ? 2.0 : 0.0;
        }
        const Chess moved = o.runs.front().colour;
        const CardColour combo = moved == Chess::Attack_Sword ? CardColour::Attack
                                 : static_cast<int>(moved) <= static_cast<int>(Chess::Dark_Purple)
                                     ? static_cast<CardColour>(static_cast<int>(moved) + 1)
                                     : CardColour::Empty;
        return worth + ComboWorth(combo);
    }

    static int ColourOf(const ChessC& c) {
        return c.colourC ? static_cast<int>(c.colourC->ThisColour()) : -1;
    }

    // The mouse's drag of BoardPlay, on the bot's clock.
    void Drag(const ChessC& a, const ChessC& b) {
        const hx::Vec2 from = Pixel(a.transform().position());
        const hx::Vec2 to = Pixel(b.transform().position());
        t_.moveMouse(from.x, from.y);
        Step(1);
        t_.input().pressMouse(hx::MouseButton::Left);
        Step(1);
        t_.moveMouse(to.x, to.y);
        Step(1);
        t_.input().releaseMouse(hx::MouseButton::Left);
        t_.moveMouse(4, 4);
        Step(1);
    }

    // A hand card dragged onto an empty minion slot; false when no slot is empty or the hand is empty.
    bool PlaceFromHand() {
        std::vector<int> empty;
        for (int i = 0; i < 4; ++i) {
            const MinionC* m = Fight().Minions[static_cast<std::size_t>(i)].get();
            if (m && m->TheCard.Number == 0) {
                empty.push_back(i);
            }
        }
        std::vector<int> shown;
        HandDeckC& hand = *Fight().HandDeckC;
        for (std::size_t i = 0; i < hand.Cards.size() && i < Fight().DeckC->HandDeck.size(); ++i) {
            if (hand.Cards[i] && hand.Cards[i]->entity()->activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        if (empty.empty() || shown.empty() || tried_.count("place")) {
            return false;
        }
        int card = shown.front();
        int slot = empty.front();
        if (policy_ == Policy::Random) {
            card = shown[static_cast<std::size_t>(Roll(static_cast<int>(shown.size())))];
            slot = empty[static_cast<std::size_t>(Roll(static_cast<int>(empty.size())))];
        } else {
            // The sturdiest card of the hand into the first empty slot: the front row (0, 1) comes
            // first and takes the enemies' blows.
            for (int i : shown) {
                if (Fight().DeckC->HandDeck[static_cast<std::size_t>(i)].NowHealth >
                    Fight().DeckC->HandDeck[static_cast<std::size_t>(card)].NowHealth) {
                    card = i;
                }
            }
        }
        const std::size_t handBefore = Fight().DeckC->HandDeck.size();
        log_ << "place " << Fight().DeckC->HandDeck[static_cast<std::size_t>(card)].Number << "->" << slot
             << "\n";
        const hx::Vec2 from =
            Pixel(hand.Cards[static_cast<std::size_t>(card)]->transform().position() + hx::Vec3{0, 0.9f, 0});
        const hx::Vec2 to = Pixel(Fight().Minions[static_cast<std::size_t>(slot)]->transform().position());
        t_.moveMouse(from.x, from.y);
        Step(2);
        t_.input().pressMouse(hx::MouseButton::Left);
        Step(1);
        for (int k = 1; k <= 4; ++k) {
            t_.moveMouse(from.x + (to.x - from.x) * static_cast<float>(k) / 4,
                         from.y + (to.y - from.y) * static_cast<float>(k) / 4);
            Step(1);
        }
        t_.input().releaseMouse(hx::MouseButton::Left);
        Step(1);
        t_.moveMouse(4, 4);
        Step(1);
        if (Fight().DeckC->HandDeck.size() >= handBefore) {
            tried_.insert("place"); // the drop was refused: no further try this round
        }
        return true;
    }

    // A ready hero skill: its key, then a click on a target it takes (an enemy first, then a minion, then
    // the hero); a skill without a fitting target on the field is put away with the Cancel key.
    bool UseSkill() {
        static constexpr std::array<hx::Key, 4> kKeys = {hx::Key::Q, hx::Key::W, hx::Key::E, hx::Key::R};
        HeroC* hero = Fight().HeroC.get();
        if (!hero) {
            return false;
        }
        for (std::size_t i = 0; i < hero->SkillCs.size(); ++i) {
            SkillC* skill = hero->SkillCs[i].get();
            const std::string key = "hero" + std::to_string(i);
            if (!skill || skill->skillnumber == 0 || !skill->DiReady ||
                !skill->DiReady->activeInHierarchy() || tried_.count(key)) {
                continue;
            }
            log_ << "skill " << skill->skillnumber;
            t_.tapKey(kKeys[i]);
            Step(3);
            if (skill->SkillMode) {
                AimAt(*skill);
            }
            log_ << "\n";
            if (skill->DiReady && skill->DiReady->activeInHierarchy()) {
                tried_.insert(key); // still ready: not now (no target, or not the time for it)
            }
            return true;
        }
        return false;
    }

    // A ready minion's active skill: its number key (4 for slot 0 .. 1 for slot 3), then a click on a
    // target its card takes (a unit, else a board piece); with nothing to take, the right button puts it
    // away.
    bool UseMinionSkill() {
        static constexpr std::array<hx::Key, 4> kKeys = {hx::Key::Alpha4, hx::Key::Alpha3, hx::Key::Alpha2,
                                                         hx::Key::Alpha1};
        std::vector<MinionC*> ready;
        for (const auto& m : Fight().Minions) {
            if (m && m->TheCard.Number != 0 && m->MinionSkill && m->MinionSkill->SkillPerper &&
                !m->IsNowTurnMinion() && m->MinionSkill->GetStatesNumber(37) < 0 &&
                m->MinionSkill->GetStatesNumber(33) < 0 &&
                !tried_.count("minion" + std::to_string(m->PosNumber))) {
                ready.push_back(m.get());
            }
        }
        if (ready.empty()) {
            return false;
        }
        MinionC& caster = policy_ == Policy::Random
                              ? *ready[static_cast<std::size_t>(Roll(static_cast<int>(ready.size())))]
                              : *ready.front();
        log_ << "minion skill " << caster.TheCard.Number << " slot " << caster.PosNumber;
        const TableEnums::SkillTarget kind = caster.TheCard.Skilltarget;
        t_.tapKey(kKeys[static_cast<std::size_t>(caster.PosNumber)]);
        Step(3);
        if (caster.MinionSkill && caster.MinionSkill->SkillMode) {
            std::vector<hx::Entity*> targets = Targets(kind, caster.entity());
            if (targets.empty()) {
                log_ << " cancelled";
                t_.input().pressMouse(hx::MouseButton::Right);
                Step(1);
                t_.input().releaseMouse(hx::MouseButton::Right);
                Step(1);
            } else {
                hx::Entity* target = Pick(targets);
                log_ << " at " << target->name();
                Click(Pixel(target->transform().position()));
            }
        }
        Step(2);
        const bool spent = caster.MinionSkill && !caster.MinionSkill->SkillPerper;
        log_ << (spent ? " spent" : " kept") << "\n";
        if (!spent) {
            tried_.insert("minion" + std::to_string(caster.PosNumber));
        }
        return true;
    }

    // The units a skill of `kind` may take (occupied enemy and minion slots, the hero), else the pieces.
    std::vector<hx::Entity*> Targets(TableEnums::SkillTarget kind, const hx::Entity* caster) {
        std::vector<hx::Entity*> out;
        auto consider = [&](hx::Entity* e) {
            if (e && SkillAiming::Fits(kind, *e, caster)) {
                out.push_back(e);
            }
        };
        for (const auto& e : Fight().Enemys) {
            if (e && e->TheCard.Number != 0) {
                consider(e->entity());
            }
        }
        for (const auto& m : Fight().Minions) {
            if (m && m->TheCard.Number != 0) {
                consider(m->entity());
            }
        }
        if (const HeroC* h = Fight().HeroC.get(); h && h->HeroEvents) {
            consider(h->HeroEvents->entity());
        }
        if (out.empty()) {
            for (const auto& column : Board().ChessDates) {
                for (const auto& piece : column) {
                    if (piece) {
                        consider(piece->entity());
                    }
                }
            }
        }
        return out;
    }

    void AimAt(SkillC& skill) {
        std::vector<hx::Entity*> targets;
        for (const auto& e : Fight().Enemys) {
            if (e && e->TheCard.Number != 0 && skill.FitsTarget(*e->entity())) {
                targets.push_back(e->entity());
            }
        }
        for (const auto& m : Fight().Minions) {
            if (targets.empty() && m && m->TheCard.Number != 0 && skill.FitsTarget(*m->entity())) {
                targets.push_back(m->entity());
            }
        }
        if (targets.empty()) {
            log_ << " cancelled";
            t_.tapKey(hx::Key::Escape);
            Step(2);
            return;
        }
        hx::Entity* target = Pick(targets);
        log_ << " at " << target->name();
        Click(Pixel(target->transform().position()));
    }

    // The target of a skill: at random for the random player; else the enemy nearest to its death
    // (health and shield together) when the skill takes enemies, otherwise any of them.
    hx::Entity* Pick(const std::vector<hx::Entity*>& targets) {
        if (policy_ != Policy::Random) {
            hx::Entity* best = nullptr;
            int least = 0;
            for (hx::Entity* e : targets) {
                if (const EnemyC* foe = e->getComponent<EnemyC>()) {
                    const int left = foe->NowHealth + foe->NowShield;
                    if (!best || left < least) {
                        best = e;
                        least = left;
                    }
                }
            }
            if (best) {
                return best;
            }
        }
        return targets[static_cast<std::size_t>(Roll(static_cast<int>(targets.size())))];
    }

    hxtest::TestEngine& t_;
    std::mt19937 rng_;
    std::ostringstream log_;
    long maxFrames_;
    int lastRound_ = -1;
    int sinceHeadway_ = 0;
    std::vector<int> headway_;
    std::array<int, 2> lowShields_{};
    Policy policy_;
    bool trace_ = false;
    std::array<Seen, 9> seen_{};
    int actRound_ = -1;
    int enemyLow_ = -1;
    int enemyLowRound_ = 0;
    std::set<std::string> tried_; // what was tried in vain this round ("place", "hero0", "minion2")
};

} // namespace battletest
