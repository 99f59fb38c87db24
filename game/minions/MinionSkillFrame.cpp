// The minion's active skill: the click and the keys, the aiming, the frame of the skill task around the
// card's script (MinionScripts::Active), the bookkeeping of a used skill and the use caps.

#include "engine/input/Input.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SkillAiming.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroVisuals.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>
#include <array>

namespace {

using Colour = ::CardDateBase::ColourType;
using Chess = TableEnums::ChessColourType;
using SkillTarget = TableEnums::SkillTarget;

// The named buttons by slot: "Skill04" fires slot 0, "Skill01" slot 3.
constexpr std::array<const char*, 4> kKeyOfSlot = {"Skill04", "Skill03", "Skill02", "Skill01"};

// The enemy whose presence makes every minion skill cost its caster health.
constexpr int kBacklashCard = 273;

bool GuidedPage(const Globle* g) {
    return g && g->UnBlockTeach[1] == 1;
}

// The two tutorial steps that teach a minion skill: type 17 with card 289 in slot 0, type 18 with card 291 in
// slot 1. They let the click through the tutorial's overlay and lead to the next page once it is used.
int TeachingPage(const MinionC& m) {
    // The result is the step's own type, or 0 when no teaching step applies. SkillOver adds one to
    // it, so 17 opens page 18 and 18 opens page 19.
    const Globle* g = FightQuery::Run();
    if (!g || g->UnBlockTeach[1] != 1 || g->UnBlockTeach[3] != 0) {
        return 0;
    }
    const int type = g->UnBlockTeach[2];
    if (type == 17 && m.PosNumber == 0 && m.TheCard.Number == 289) {
        return 17;
    }
    if (type == 18 && m.PosNumber == 1 && m.TheCard.Number == 291) {
        return 18;
    }
    return 0;
}

bool OverlayShown(const GameFightC& fight) {
    return fight.UIC && HeroVisuals::Shown(fight.UIC->BlackDi.get());
}

// Gives 0 when there is no board, which looks the same as a board without such pieces, so callers
// test the board first.
int NormalPieces(Chess colour) {
    const GameManager* board = FightQuery::Board();
    return board ? board->GetChessNumber(GameManager::ChessType::Normal, colour) : 0;
}

// A card whose Power is 0, the state SkillClose leaves behind, gets no mana here.
void ManaToCharged(int amount) {
    for (int slot : FightQuery::OccupiedMinionSlots()) {
        if (FightQuery::Minion(slot)->TheCard.Power > 0) {
            FightQuery::MinionBehaviour(slot)->ManaAdd(Colour::All, amount);
        }
    }
}

} // namespace

void MinionSkill::onPointerOver() {
    if (hx::Input::getMouseButtonDown(0)) {
        ClickSkillMode();
    }
}

void MinionSkill::update() {
    if (!MinionC || !GameFightC::Ins()) {
        return;
    }
    // The right button is read first and SkillMode tested again after it, so pressing both buttons
    // in one frame cancels the aim and fires nothing.
    if (SkillMode) {
        if (hx::Input::getMouseButtonDown(1)) {
            SkillModeOff();
        }
        if (SkillMode && hx::Input::getMouseButtonDown(0)) {
            // A pick that is neither a miss nor a hit leaves the aiming on. On a hit SkillFire
            // itself ends it.
            const SkillAiming::Picked picked = SkillAiming::Pick(MinionC->TheCard.Skilltarget, entity());
            if (picked.missed) {
                SkillModeOff();
            }
            if (picked.hit) {
                StartSkill(SkillFire(picked.hit));
            }
        }
    }
    MinionC->ShowLaneWarning();
    // The range check guards the index into kKeyOfSlot. A guided page blocks the keys only; the
    // click still reaches ClickSkillMode and its own tutorial test.
    const int slot = MinionC->PosNumber;
    if (slot >= 0 && slot < 4 && !GuidedPage(FightQuery::Run()) &&
        hx::Input::getButtonDown(kKeyOfSlot[static_cast<std::size_t>(slot)])) {
        ClickSkillMode();
    }
}

void MinionSkill::ClickSkillMode() {
    GameFightC* fight = FightQuery::Fight();
    if (!MinionC || !fight) {
        return;
    }
    ::MinionC& m = *MinionC;
    const bool blocked = Globle::IsPointerOverUIObject() || OverlayShown(*fight);
    if (blocked && TeachingPage(m) == 0) {
        return;
    }
    // GetStatesNumber gives a position in the state list and a negative number when the state is
    // absent, so holding either 37 or 33 is enough to block the skill.
    if (!SkillPerper || m.IsNowTurnMinion() || FightQuery::TurnState() != StateType::OurTurn ||
        GetStatesNumber(37) >= 0 || GetStatesNumber(33) >= 0) {
        return;
    }
    SkillAiming::MagicCursor();
    const SkillTarget kind = m.TheCard.Skilltarget;
    if (kind == SkillTarget::None) {
        SkillModeOff();
        StartSkill(SkillFire({}));
        // Cleared as soon as the task is started, so a second press is turned away by the check
        // above. The aiming branch leaves the flag alone here, since the player can still cancel.
        SkillPerper = false;
    } else if (SkillAiming::Aims(kind)) {
        SkillAiming::Begin(kind, entity(), SkillAiming::Caster::Minion);
        startTask(SkillModeOn());
    } else {
        // A kind that neither fires at once nor aims starts nothing, but still ends an aim that
        // was running.
        SkillModeOff();
    }
}

void MinionSkill::SkillModeOff() {
    SkillMode = false;
    SkillAiming::End();
}

hx::Task MinionSkill::SkillModeOn() {
    // The wait keeps the click that opened the aiming from being read by update() as the choice of
    // a target in the same frame.
    co_await hx::nextFrame();
    SkillMode = true;
}

hx::TaskHandle MinionSkill::StartSkill(hx::Task skill) {
    // Finished handles are dropped on each start, so the list does not grow over a long fight. It
    // can hold several running skills, while nowCor is just the latest.
    std::erase_if(skillCors_, [](const hx::TaskHandle& h) { return h.done(); });
    nowCor = startTask(std::move(skill));
    skillCors_.push_back(nowCor);
    return nowCor;
}

void MinionSkill::StopSkills() {
    for (hx::TaskHandle& h : skillCors_) {
        h.stop();
    }
    skillCors_.clear();
}

hx::Task MinionSkill::SkillFire(hx::Handle<hx::Entity> target) {
    // The aim ends before the script's first wait, so later clicks are not taken as targets for a
    // skill already under way.
    SkillModeOff();
    if (!MinionC) {
        co_return;
    }
    // The run lives in this task's frame, so the reference handed to the script stays valid across
    // the script's own waits.
    MinionRun run{*this, target};
    if (MinionActive script = MinionScripts::Active(MinionC->TheCard.Number)) {
        co_await script(run);
    }
    co_await hx::nextFrame();

    // An enemy 273 on the field makes every skill that was paid for cost its caster health; a refused
    // target spent nothing and costs nothing.
    GameFightC* fight = FightQuery::Fight();
    // Looked up after the script and one more frame, so a 273 that left the field by then costs
    // nothing.
    const int striker = fight ? fight->IsOnField(false, kBacklashCard) : -1;
    if (!run.spent || striker < 0 || !MinionC) {
        co_return;
    }
    FightQuery::CardEffect(kBacklashCard, entity()->transform().position(), 2.0f);
    co_await hx::seconds(0.1f);
    // Read again after the pause: if the enemy is gone its share is 0 and the caster's own magic
    // decides. With enemy magic 15 the share is 10.5, cut to 10; a caster with magic 8 is hit for
    // 10, one with magic 12 for 12.
    const EnemyC* enemy = FightQuery::Enemy(striker);
    const int fromEnemy = enemy ? static_cast<int>(static_cast<float>(enemy->NowMagic) * 0.7f) : 0;
    fight->HurtEffects(MinionC->PosNumber, std::max(fromEnemy, MinionC->NowMagic), false, true);
}

void MinionSkill::SkillOver() {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    GameFightC* fight = FightQuery::Fight();
    GameManager* board = FightQuery::Board();

    if (const int page = TeachingPage(m); page != 0 && fight) {
        if (fight->Teach) {
            fight->Teach->setActive(true);
        }
        if (TeachC* teach = fight->Teach ? fight->Teach->getComponent<TeachC>() : nullptr) {
            teach->InsTeachDate(page + 1, 0);
        }
    }
    if (FightQuery::HasItem(36)) {
        ManaToCharged(1);
    }
    if (FightQuery::HasItem(163) && board) {
        // With 11 Wind_Gary pieces one is cleared, with 12 or more two are.
        board->ClearColorChess(NormalPieces(Chess::Wind_Gary) < 12 ? 1 : 2, Chess::Wind_Gary);
        board->ClearColorChess(1, Chess::Light_Yellow);
        board->ClearColorChess(1, Chess::Dark_Purple);
    }
    if (FightQuery::HasPassive(46)) {
        ManaToCharged(FightQuery::HeroLevel() + 1);
    }
    // The order matters on both sides: this overwrites whatever the mana above did to the caster's
    // NowPower, and it comes before the state 87 loop, whose added 2 would otherwise be lost on
    // the caster.
    m.NowPower = m.TheCard.Power;
    if (const int at = fight ? fight->IsOnField(true, 344) : -1; at >= 0) {
        // The magic of the 344 counts, not the caster's: with 9 the caster is healed by 9 and 4
        // Light_Yellow pieces are added.
        const int magic = FightQuery::Minion(at)->NowMagic;
        BeHealth(magic);
        FightQuery::CardEffect(33, entity()->transform().position(), 2.0f);
        if (board) {
            board->ChessAdd(static_cast<int>(static_cast<float>(magic) * 0.5f), Chess::Light_Yellow);
        }
    }
    if (const int at = fight ? fight->IsOnField(true, 296) : -1;
        at >= 0 && board && NormalPieces(Chess::Wind_Gary) <= 13) {
        board->ChessAdd(FightQuery::Minion(at)->TheCard.Level + 2, Chess::Wind_Gary);
    }
    if (const int pos = GetStatesNumber(38); pos >= 0) {
        // Half of the state's first value, rounded down: 5 gives a shield of 2. An empty Date
        // counts as 0.
        const auto& date = m.states[static_cast<std::size_t>(pos)].Date;
        BeShield(static_cast<int>(static_cast<float>(date.empty() ? 0 : date[0]) * 0.5f));
    }
    for (int slot = 0; slot < 4; ++slot) {
        EnemyC* enemy = FightQuery::Enemy(slot);
        if (!enemy) {
            continue;
        }
        if (const int pos = enemy->GetStatesNumber(86); pos >= 0) {
            const auto& date = enemy->states[static_cast<std::size_t>(pos)].Date;
            enemy->BeHealth(date.empty() ? 0 : date[0]);
        }
        // Runs once per enemy holding state 87, so two of them add 4 to every minion on the field,
        // the caster included.
        if (enemy->GetStatesNumber(87) >= 0) {
            for (int minion = 0; minion < 4; ++minion) {
                if (::MinionC* other = FightQuery::Minion(minion)) {
                    other->NowPower += 2;
                    other->RefreshStats();
                }
            }
        }
    }
    HeroEvents::AddHeroScollNumber(23, 1);
    if (fight && fight->UIC) {
        fight->UIC->SkillCountEvent();
    }
    // SkillClose compares this count, so a call made before this line does not yet see the current
    // use.
    m.TheCard.SkillTimes += 1;
    m.RefreshStats();
}

// With Times 2 the first use returns early and the second sets Power to 0. NowPower is left as it
// is.
void MinionSkill::SkillClose(int Times) {
    if (!MinionC || MinionC->TheCard.SkillTimes < Times) {
        return;
    }
    MinionC->TheCard.Power = 0;
    MinionC->RefreshStats();
}
