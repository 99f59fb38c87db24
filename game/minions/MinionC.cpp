/*
 * Holds one minion slot of the battlefield: the card standing there, its current stats and its way
 * in and out. InsMinion fills or empties the slot, and RefreshStats recomputes the stats from the
 * card, auras, buffs and equipment. When health is gone, RefreshStats calls RemoveMinion, which
 * sends the card to a pile and calls InsMinion again with an empty or replacement card.
 * TheCard.Number 0 means an empty slot throughout. Pile additions and the refresh of the other
 * slots run as delayed tasks on the slot's MinionSkill.
 */
#include "game/minions/MinionC.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/SortingC.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/MinionSlotView.h"

namespace {

// Where the cards that leave a slot fly: the discard pile and the dead pile.
constexpr hx::Vec3 kFoldPile{7.9f, -5.9f, 0};
constexpr hx::Vec3 kDeathPile{7.9f, -4.3f, 0};
constexpr int kFirebird = 272;
constexpr int kFrog = 271;

// The tutorial pages a placement opens: (slot or -1 for any, card, page type shown now, overlay shown,
// page opened).
struct TeachHook {
    int slot;
    int card;
    int type;
    bool showOverlay;
    int openType;
    int openPage;
};
constexpr TeachHook kTeachHooks[] = {
    {0, 289, 10, true, 10, 1},  {1, 291, 11, true, 11, 1}, {2, 280, 12, false, 13, 0},
    {3, 196, 13, false, 14, 0}, {-1, 18, 19, true, 20, 0},
};

// Where a pile stands on the screen: its counter, else the pile's usual place.
hx::Vec3 PileAt(const ::DeckC* deck, bool dead) {
    // `dead` picks the Death counter instead of Fold; without a deck or a wired counter the fixed
    // points serve.
    const hx::Handle<hx::TextRenderer>* counter = deck ? (dead ? &deck->Death : &deck->Fold) : nullptr;
    if (counter && *counter) {
        return (*counter)->entity()->transform().position();
    }
    return dead ? kDeathPile : kFoldPile;
}

bool HasFirebird(const ::CardDateBase::Card& card) {
    // A card also counts as a firebird when 272 is only in its Fix.
    return card.Number == kFirebird || card.Fix == kFirebird;
}

} // namespace

void MinionC::awake() {
    // A wired handle is kept; only an empty one is looked up.
    if (!MinionSkill) {
        MinionSkill = entity()->getComponent<::MinionSkill>();
    }
}

void MinionC::start() {
    MinionSlotView::BindController(*this);
    // Cleared first so that a repeated start or a missing animator leaves no old entries.
    SortingCs.clear();
    if (auto* animator = entity()->getComponent<hx::Animator>()) {
        SortingCs = animator->behaviours<SortingC>();
        for (SortingC* s : SortingCs) {
            s->MinionC = this;
        }
    }
}

void MinionC::InsMinion(::CardDateBase::Card ThisCard) {
    // A card leaving or taking the slot ends the hover of the one that stood here (a dead minion's
    // panel must not stay up until the pointer moves).
    CloseHover();
    // States belong to the card that stood here, so they go before the new card moves in.
    PurgeStates();
    TheCard = std::move(ThisCard);
    Globle* g = FightQuery::Run();
    GameFightC* fight = FightQuery::Fight();

    if (g && fight && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[3] == 0) {
        for (const TeachHook& hook : kTeachHooks) {
            // The rows name different cards, so at most one can match. Card 289 in slot 0 while
            // UnBlockTeach[2] is 10 shows the overlay and opens type 10, page 1; card 18 matches
            // in any slot.
            if ((hook.slot < 0 || hook.slot == PosNumber) && TheCard.Number == hook.card &&
                g->UnBlockTeach[2] == hook.type) {
                if (hook.showOverlay && fight->Teach) {
                    fight->Teach->setActive(true);
                }
                if (TeachC* teach = fight->Teach ? fight->Teach->getComponent<TeachC>() : nullptr) {
                    teach->InsTeachDate(hook.openType, hook.openPage);
                }
            }
        }
    }

    if (TheCard.Number == 0) {
        ShowEmpty();
        NowCombo = 0;
        // An empty slot has combo 0, while a card without combo colours gets -1 below, so the two
        // can be told apart.
        MaxHealth = NowHealth = NowShield = NowAttack = NowMagic = NowPower = MaxCombo = 0;
        if (MinionSkill) {
            MinionSkill->startTask(MinionSkill->MinionAppear());
        }
        return;
    }

    NowPower = TheCard.Power != 0 ? TheCard.Power : 0;
    // The highest filled combo colour sets the length, so the test runs from the third down to the
    // first.
    if (TheCard.Combo03 != ::CardDateBase::ColourType::Empty) {
        MaxCombo = NowCombo = 3;
    } else if (TheCard.Combo02 != ::CardDateBase::ColourType::Empty) {
        MaxCombo = NowCombo = 2;
    } else if (TheCard.Combo01 != ::CardDateBase::ColourType::Empty) {
        MaxCombo = NowCombo = 1;
    } else {
        MaxCombo = NowCombo = -1;
    }
    ShowCard();

    // Aura and Buff must run before the sums below, which read the Aura and Buff fields.
    if (MinionSkill) {
        MinionSkill->Aura();
        MinionSkill->Buff();
    }
    const Globle::EquipStats equip = g ? g->MinionEquip : Globle::EquipStats{};
    const Globle::EquipStats state = g ? g->MinionState : Globle::EquipStats{};
    // Shield is summed only on entry. RefreshStats just clamps it, so shield lost in the fight is
    // not given back by a refresh.
    NowShield = TheCard.Shield + AuraShield + BuffShield + equip.Shield + state.Shield;
    MaxHealth = TheCard.Health + AuraHealth + BuffHealth + equip.Health + state.Health;
    // Starts from the card's stored health, so a wounded card comes back wounded: Health 10,
    // NowHealth 6 and an aura of 2 give 8 of 12.
    NowHealth = TheCard.NowHealth + AuraHealth + BuffHealth + equip.Health + state.Health;
    RefreshStats();

    if (MinionSkill) {
        MinionSkill->startTask(MinionSkill->MinionAppear());
        // Cards placed during the set-up turn get no enter-field triggers.
        if (FightQuery::TurnState() != StateType::FightStart) {
            MinionSkill->nowCor = MinionSkill->startTask(MinionSkill->IntoBattleField());
        }
    }
    if (g) {
        // Slots 0 and 1 are the front row; the tip is for a front minion without shield.
        if (NowShield == 0 && PosNumber < 2) {
            g->OpenBigTips(10);
        }
        g->ClickAudio(8);
    }
}

void MinionC::RefreshStats() {
    if (TheCard.Number == 0) {
        if (DieIcon) {
            DieIcon->entity()->setActive(false);
        }
        if (KeyDi) {
            KeyDi->setActive(false);
        }
        return;
    }
    // The key hint is only for cards with a charge, and only when the ShowKey setting is 1.
    if (KeyDi && hx::Settings::getInt("ShowKey", 0) == 1 && TheCard.Power > 0) {
        KeyDi->setActive(true);
    }
    if (MinionSkill) {
        MinionSkill->Aura();
        MinionSkill->Buff();
    }
    const Globle* g = FightQuery::Run();
    const Globle::EquipStats equip = g ? g->MinionEquip : Globle::EquipStats{};
    const Globle::EquipStats state = g ? g->MinionState : Globle::EquipStats{};
    // Rebuilt from its parts on each refresh, so a lasting change must go into one of the terms; a
    // value written straight to MaxHealth is lost here.
    MaxHealth = TheCard.Health + AuraHealth + BuffHealth + equip.Health + state.Health + tempMaxHealth;
    NowAttack = TheCard.Attack + AuraAttack + BuffAttack + equip.Attack + state.Attack;
    NowMagic = TheCard.Magic + AuraMagic + BuffMagic + equip.Magic + state.Magic;

    UpdateCharge();
    ShowPips(true);
    if (NowMagic <= 0) {
        NowMagic = 0;
    }
    // Shield is kept within 0..99.
    if (NowShield >= 100) {
        NowShield = 99;
    } else if (NowShield <= 0) {
        NowShield = 0;
    }
    // Capped before the death test, so a fallen maximum, such as a lost aura, lowers the health
    // too. With 8 of 12 and a new maximum of 6, the minion keeps 6.
    if (NowHealth > MaxHealth) {
        NowHealth = MaxHealth;
    }
    ShowNumbers();
    LayoutStateIcons();
    if (NowHealth <= 0) {
        // The slot has been refilled or emptied on return, so the death warning for the old card
        // is skipped.
        RemoveMinion(true, false);
        return;
    }
    UpdateDeathWarning();
}

void MinionC::UpdateCharge() {
    // NowPower counts down from the card's Power, and the skill is ready at 0. Power 0 means the
    // card has no charge at all.
    const bool ready = TheCard.Power != 0 && NowPower <= 0;
    if (TheCard.Power != 0 && ready) {
        NowPower = 0;
        if (MinionSkill) {
            MinionSkill->SkillPerper = true;
        }
        if (Globle* g = FightQuery::Run()) {
            if (IsNowTurnMinion()) {
                g->OpenBigTips(36);
            }
            g->OpenBigTips(2);
        }
    } else if (TheCard.Power != 0) {
        // The remaining charge never exceeds the card's own: Power 3 with NowPower 5 becomes 3.
        NowPower = std::min(NowPower, TheCard.Power);
        if (MinionSkill) {
            MinionSkill->SkillPerper = false;
            // Leaves skill mode too, since the skill is not ready while charge remains.
            MinionSkill->SkillMode = false;
        }
    } else {
        NowPower = 0;
        if (MinionSkill) {
            MinionSkill->SkillPerper = false;
        }
    }
    ShowCharge();
}

void MinionC::UpdateDeathWarning() {
    GameFightC* fight = FightQuery::Fight();
    if (!fight || FightQuery::TurnState() != StateType::OurTurn || !DieIcon) {
        return;
    }
    const int r = fight->IsWillDie(PosNumber);
    hx::Entity* icon = DieIcon->entity();
    // 1 shows the icon with its animator running, 2 shows it still, and other results hide it.
    if (r == 1 || r == 2) {
        icon->setActive(true);
        DieIcon->color = hx::Color::white();
        if (auto* animator = icon->getComponent<hx::Animator>()) {
            animator->setEnabled(r == 1);
        }
    } else {
        icon->setActive(false);
    }
}

// `Stats` chooses the value: 0 raises or lowers maximum and current health together, 1 current
// health, 2 shield. Other values only refresh.
void MinionC::ChangeStats(int Stats, int Number) {
    if (Stats == 2) {
        NowShield = std::max(0, NowShield + Number);
    } else if (Stats == 1) {
        NowHealth += Number;
        // Under state 21 a health loss of any size removes the minion as dead.
        if (Number < 0 && MinionSkill && MinionSkill->GetStatesNumber(21) >= 0) {
            RemoveMinion(true, false);
        }
    } else if (Stats == 0) {
        // Kept in its own term because RefreshStats rebuilds MaxHealth and would drop the raise.
        tempMaxHealth += Number;
        NowHealth += Number;
    }
    RefreshStats();
}

void MinionC::RemoveMinion(bool IsDead, bool IsPataDead) {
    RemoveMinionFor(IsDead, IsPataDead, false);
}

void MinionC::RemoveForReplacement() {
    // Leaves the slot empty even when passive 36 would refill it.
    RemoveMinionFor(false, false, true);
}

// Common path of all removals. The order matters: the leave task, trail and death effects need the
// old card, its final health must be written before the pile copy is taken, and InsMinion
// overwrites the slot last.
void MinionC::RemoveMinionFor(bool IsDead, bool IsPataDead, bool Replacing) {
    GameFightC* fight = FightQuery::Fight();
    Globle* g = FightQuery::Run();
    ::DeckC* deck = fight ? fight->DeckC.get() : nullptr;
    const hx::Vec3 here = entity()->transform().position();
    if (MinionSkill) {
        // The number and Fix are passed along because TheCard is overwritten before the method
        // ends.
        MinionSkill->startTask(MinionSkill->LeveBattleField(IsDead, TheCard.Number, TheCard.Fix));
    }
    const bool occupied = TheCard.Number != 0;
    const bool frog = TheCard.Number == kFrog;
    // A firebird leaves no card to a pile: alive it stays shown, dead its effect object holds the card.
    bool firebirdStays = HasFirebird(TheCard);
    if (!IsDead && occupied) {
        if (deck) {
            deck->CreatTrail(here, PileAt(deck, false));
        }
        // Bonuses do not leave with the card: with Health 5 and 8 health on the field it stores 5,
        // while a wounded minion keeps its lower value.
        TheCard.NowHealth = std::min(TheCard.Health, NowHealth);
        if (g) {
            g->OpenBigTips(6);
        }
        if (frog && MinionSkill) {
            MinionSkill->FrogOut();
        }
    } else if (IsDead && occupied) {
        if (deck && !HasFirebird(TheCard)) {
            deck->CreatTrail(here, PileAt(deck, true));
        }
        if (MinionSkill) {
            MinionSkill->Death();
        }
        // A firebird that could not take off (no effect object) is buried like any other card.
        firebirdStays = false;
        // A dead card is stored with 0 health, or with 1 when IsPataDead is set and ActNumber is
        // 0.
        TheCard.NowHealth = (IsPataDead && g && g->ActNumber == 0) ? 1 : 0;
        if (g) {
            g->OpenBigTips(5);
        }
        if (frog && MinionSkill) {
            MinionSkill->FrogOut();
        }
    }

    if (fight) {
        fight->ClearCountDown(UnitStates::kPlacedByMinion, PosNumber);
    }
    MarkDates.clear();
    if (MarkGo) {
        hx::destroy(MarkGo.get());
        MarkGo.reset();
    }
    if (MinionSkill) {
        MinionSkill->CountDownList.clear();
    }
    // Needed here as well as in InsMinion, because a firebird that stays never reaches InsMinion.
    PurgeStates();

    // Skipped while a living firebird stays. For a dead one, TheCard is read again because Death
    // may have changed it.
    if (!firebirdStays || !HasFirebird(TheCard)) {
        if (TheCard.OnlyNumber > 0 && MinionSkill) {
            // The task takes its own copy of the card, so emptying the slot on the next step does
            // not affect it.
            MinionSkill->startTask(FoldDeckAdd(TheCard, IsDead));
        }
        InsMinion(Replacing ? ::CardDateBase::Card{} : ReplacementCard());
    }
    if (g) {
        // Slots 0 and 2 form one lane, 1 and 3 the other; the tip opens when both slots of this
        // lane are empty.
        const int lane = PosNumber % 2;
        if (!FightQuery::MinionOccupied(lane) && !FightQuery::MinionOccupied(lane + 2)) {
            g->OpenBigTips(37);
        }
    }
    if (MinionSkill) {
        MinionSkill->startTask(AfterDeath());
    }
}

::CardDateBase::Card MinionC::ReplacementCard() const {
    const Globle* g = FightQuery::Run();
    // Reads the leaving card, so it must run before InsMinion replaces it. Cards of Rare above 2
    // or without a positive OnlyNumber get no replacement.
    if (!g || !FightQuery::HasPassive(36) || TheCard.Rare > 2 || TheCard.OnlyNumber <= 0 ||
        !g->CardDateBase) {
        return {};
    }
    std::vector<const ::CardDateBase::Card*> pool;
    for (const auto& row : g->CardDateBase->CardDate) {
        // Candidates are the Undead rows of the same rarity, each equally likely; Number 0 rows
        // are blanks.
        if (row.Number != 0 && row.nationType == ::CardDateBase::NationType::Undead &&
            row.Rare == TheCard.Rare) {
            pool.push_back(&row);
        }
    }
    if (pool.empty()) {
        return {};
    }
    return *pool[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(pool.size())))];
}

bool MinionC::IsNowTurnMinion() const {
    const GameFightC* fight = FightQuery::Fight();
    // The fight is tested separately because TurnState also reports FightStart when there is none.
    if (!fight || FightQuery::TurnState() != StateType::FightStart) {
        return false;
    }
    for (const auto& card : fight->ThisTurnMinion) {
        // Compared by OnlyNumber, so another copy with the same card Number does not match.
        if (card.OnlyNumber == TheCard.OnlyNumber) {
            return true;
        }
    }
    return false;
}

hx::Task MinionC::FoldDeckAdd(::CardDateBase::Card card, bool IsDead) {
    co_await hx::seconds(0.4f);
    // Looked up after the wait, as the fight may have ended in the meantime; the card is then
    // dropped.
    GameFightC* fight = FightQuery::Fight();
    if (!fight || !fight->DeckC || card.Number == 0) {
        co_return;
    }
    (IsDead ? fight->DeckC->DeathDeck : fight->DeckC->FoldDeck).push_back(std::move(card));
}

hx::Task MinionC::AfterDeath() {
    co_await hx::frames(3);
    // A departure can change what the others receive, so all four slots recompute, three frames
    // later. A minion whose health falls to 0 here is removed in turn and starts its own round.
    for (int i = 0; i < 4; ++i) {
        if (MinionC* m = FightQuery::Minion(i)) {
            m->RefreshStats();
        }
    }
}

void MinionC::SetLevitating(bool on) {
    if (auto* animator = entity()->getComponent<hx::Animator>()) {
        animator->setBool("IsLevitating", on);
    }
}
