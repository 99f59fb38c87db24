// Filling an enemy slot, its live stats, the elites, the set-up bonuses and the hover panel.

#include "game/enemies/EnemyC.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/SortingC.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyDetail.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/EnemySlotView.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

#include <algorithm>
#include <string>

namespace {

using Nation = TableEnums::NationType;
using enemy_detail::Show;
using enemy_detail::ShowPanel;

// Green above the table value, red below, white when equal.
hx::Color Against(int now, int table) {
    // With a table value of 5, a live 7 reads green, 3 red and 5 white.
    if (now > table) {
        return {0.45f, 0.95f, 0.4f, 1};
    }
    if (now < table) {
        return {1, 0.33f, 0.3f, 1};
    }
    return hx::Color::white();
}

// An empty handle is skipped, so a slot without that text can still be refreshed.
void Write(const hx::Handle<hx::TextRenderer>& t, int number, hx::Color colour = hx::Color::white()) {
    if (t) {
        t->text = std::to_string(number);
        t->color = colour;
    }
}

// An enemy's hover preview is the face of its own card, with the enemy's skill text (its tower text too)
// where the enemy row has one: the card's own text tells what the card does as a minion, which for a
// recruitable enemy differs from what this enemy does; without either the preview reads "no skill".
CardDateBase::Card PreviewCard(const CardDateBase::Card& card) {
    // The texts are swapped on a copy, because TheCard has to keep the card row as it was loaded.
    CardDateBase::Card shown = card;
    const Globle* g = FightQuery::Run();
    const auto* rows = g && g->EnemyDateBase ? &g->EnemyDateBase->EnemyDate : nullptr;
    if (!rows || card.Number <= 0 || static_cast<std::size_t>(card.Number) >= rows->size()) {
        return shown;
    }
    const EnemyDateBase::Enemy& row = (*rows)[static_cast<std::size_t>(card.Number)];
    constexpr const char* kUnwritten = "未定";
    // The two texts are judged separately, and the clearing has to come before the tower test.
    // With Skill written and PataSkill unwritten, the preview shows the enemy's skill and no tower
    // text; with both unwritten, the card's own texts stay.
    if (row.Skill != kUnwritten) {
        shown.SkillBefore = row.Skill;
        shown.PataSkill.clear(); // the card's tower text is the minion's too
    }
    if (row.PataSkill != kUnwritten) {
        shown.PataSkill = row.PataSkill;
    }
    return shown;
}

// IsOnField gives a negative number when the card is absent, so slot 0 counts as found. Outside a
// battle the answer is false.
bool EnemyOnField(int card) {
    GameFightC* fight = FightQuery::Fight();
    return fight && fight->IsOnField(false, card) >= 0;
}

} // namespace

void EnemyC::awake() {
    // A copy of a slot binds its own animator's behaviours and runs no sequence of the original.
    SortingCs.clear();
    // IsCasting judges by spellCor_, so a copied handle would report the original slot's spell as
    // this one's.
    nowCor = hx::TaskHandle();
    spellCor_ = hx::TaskHandle();
}

void EnemyC::start() {
    EnemySlotView::BindController(*this);
    // Entering an animation state sets this slot's drawing orders.
    SortingCs.clear();
    if (auto* animator = getComponent<hx::Animator>()) {
        for (SortingC* s : animator->behaviours<SortingC>()) {
            // The behaviour needs this link to know which slot it serves. The pointers kept in
            // SortingCs do not own anything; the behaviours belong to the animator.
            s->EnemyC = this;
            SortingCs.push_back(s);
        }
    }
}

// The names handled here must match those in handlesAnimationEvent, so change both together. The
// event's number is not used.
void EnemyC::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AttackAnimation") {
        AttackAnimation();
    } else if (function == "AttackEnemyAnimation") {
        AttackEnemyAnimation();
    } else if (function == "SkillAnimation") {
        SkillAnimation();
    }
}

bool EnemyC::handlesAnimationEvent(std::string_view function) const {
    return function == "AttackAnimation" || function == "AttackEnemyAnimation" ||
           function == "SkillAnimation";
}

// ---- Filling the slot ----------------------------------------------------------------------------------

void EnemyC::IntoDate(int EnemyNumber) {
    Show(BadassDi, false);
    // TheCard still holds the previous occupant here, so this test must stay above the assignment
    // of the new row.
    if (TheCard.Number == 271) {
        FrogOut(); // the frog lets go of what it swallowed before it leaves
    }
    Globle* g = FightQuery::Run();
    const auto* cards = g && g->CardDateBase ? &g->CardDateBase->CardDate : nullptr;
    const auto* rows = g && g->EnemyDateBase ? &g->EnemyDateBase->EnemyDate : nullptr;
    // Number 0 skips the checks, so a slot can be emptied even without tables. With 300 card rows
    // and 280 enemy rows, number 290 fails on the second table and becomes 0.
    if (EnemyNumber != 0 &&
        (!cards || !rows || EnemyNumber < 0 || static_cast<std::size_t>(EnemyNumber) >= cards->size() ||
         static_cast<std::size_t>(EnemyNumber) >= rows->size())) {
        hx::Log::error("EnemyC::IntoDate: enemy %d has no card or enemy row; slot %d stays empty",
                       EnemyNumber, PosNumber);
        EnemyNumber = 0;
    }
    TheCard =
        cards && !cards->empty() ? (*cards)[static_cast<std::size_t>(EnemyNumber)] : CardDateBase::Card{};
    // Occupied and the card-specific rules go by this number, so it is set to the requested one
    // whatever the copied row carries.
    TheCard.Number = EnemyNumber;
    ThisEnemy =
        rows && !rows->empty() ? (*rows)[static_cast<std::size_t>(EnemyNumber)] : EnemyDateBase::Enemy{};
    IsStart = false;
    if (Name) {
        Name->text = TheCard.Name;
        Show(Name, false);
    }
    if (Tu) {
        Tu->spriteName = EnemySlotView::Picture(TheCard);
    }

    const StatArray stats = GetStats();
    // Decided once per filling from the base value. RefreshStats later holds magic at 0 when this
    // is false, whatever auras or states would add.
    magicShown_ = stats[3] > 0;
    if (magicShown_) {
        NowMagic = stats[3];
    }
    const bool occupied = EnemyNumber != 0;
    Show(Magic, occupied && magicShown_);
    Show(MagicText, occupied && magicShown_);
    Show(Sheild, occupied && stats[1] > 0);
    Show(SheildText, occupied && stats[1] > 0);
    // Health is set to full before Aura runs, so card 205's wounded test looks at the newcomer and
    // not at the health left by the last occupant.
    NowHealth = MaxHealth = stats[0];
    NowAttack = stats[2];
    for (const auto& e : {Health, Attack}) {
        Show(e, occupied);
    }
    Show(HealthText, occupied);
    Show(AttackText, occupied);
    const auto kind = static_cast<std::size_t>(ThisEnemy.AttackType);
    if (AttackType) {
        // A kind beyond the sprite list clears the picture name instead of reading past the end.
        AttackType->spriteName = kind < AttackTypes.size() ? AttackTypes[kind] : std::string();
        AttackType->entity()->setActive(occupied);
    }
    Show(Specially, occupied && ThisEnemy.IsPassive);
    if (!occupied) {
        Show(Cold, false);
        Show(ColdText, false);
    }

    Aura();
    NowHealth += AuraHealth;
    // RefreshStats caps the shield but never rebuilds it from the table, so the starting amount
    // has to be set here.
    NowShield = stats[1] + AuraShield;
    Show(Action, false);
    // The newcomer begins its action loop at the first position and does not inherit the last
    // occupant's place or count-down.
    ThisActionNumber = 0;
    ColdNumber = 10;
    if (auto* animator = getComponent<hx::Animator>()) {
        // The slot's animator is reused, so the death flag of an earlier occupant has to be
        // cleared before the entry state plays.
        animator->setBool("IsDead", false);
        if (occupied && animator->controller() && animator->controller()->findState(EnemySlotView::kAppear)) {
            animator->play(EnemySlotView::kAppear);
        }
    }
    // A refill does not clear states, so after a transform the kept states count towards the new
    // enemy's numbers here.
    RefreshStats();
    ShowWaiting();
    if (g) {
        g->AddAllCardDate(EnemyNumber, false);
    }
    // An enemy that enters mid-fight prepares its first action at once.
    if (occupied && FightQuery::Fight() && FightQuery::TurnState() != StateType::FightStart) {
        startTask(TurnStart());
        nowCor = startTask(IntoBattleField());
    }
}

void EnemyC::ShowWaiting() const {
    GameFightC* fight = FightQuery::Fight();
    Globle* g = FightQuery::Run();
    if (!fight || !fight->MoreEnemy || !g) {
        return;
    }
    const bool any = !g->EnemyNumbersList.empty();
    fight->MoreEnemy->setActive(any);
    if (!any) {
        return;
    }
    if (hx::Entity* text = fight->MoreEnemy->findChild("Text")) {
        // The label may be a world text or an interface text; the world text is tried first.
        const std::string count = std::to_string(g->EnemyNumbersList.size());
        if (auto* t = text->getComponent<hx::TextRenderer>()) {
            t->text = count;
        } else if (auto* ui = text->getComponent<hx::ui::Text>()) {
            ui->text = count;
        }
    }
}

EnemyC::StatArray EnemyC::GetStats() const {
    // Static, so that the reference below has an empty list to bind to when there is no run or
    // card table.
    static const std::vector<CardDateBase::UpdateSt> none;
    const Globle* g = FightQuery::Run();
    const auto& buff = g && g->CardDateBase ? g->CardDateBase->PataBuffDate : none;
    return EnemyRules::Stats(TheCard, ThisEnemy, EnemyRules::CurrentMode(), buff);
}

// ---- Auras, buffs and the shown stats
// -----------------------------------------------------------------------

void EnemyC::Aura() {
    // Sums start from 0 and replace the old values, so repeated calls do not pile up. With card
    // 108 on our side and enemy 6 on theirs, attack gets -5 + 1 = -4 and magic -5.
    int attack = 0;
    int magic = 0;
    if (GameFightC* fight = FightQuery::Fight()) {
        if (fight->IsOnField(true, 108) >= 0) {
            attack -= 5;
            magic -= 5;
        }
    }
    // There is no exception for the occupant itself, so enemy 6 also gains this point.
    if (EnemyOnField(6)) {
        attack += 1;
    }
    // The bonus rolled in EnemyAppear stays stored in the slot but counts only while enemy 54 is
    // on the field; enemy 54 gets none itself.
    if (EnemyOnField(54) && TheCard.nationType == Nation::Undead && TheCard.Number != 54) {
        attack += tempPlusStates[0];
        magic += tempPlusStates[1];
    }
    // At 8 of 10 health with 3 magic, card 205 gains 3 attack. Healed to full, it loses the bonus
    // at the next refresh.
    if (TheCard.Number == 205 && NowHealth < MaxHealth) {
        attack += NowMagic;
    }
    AuraAttack = attack;
    AuraMagic = magic;
    AuraShield = 0;
    AuraHealth = 0;
}

void EnemyC::Buff() {
    const EnemyRules::BuffParts b = EnemyRules::Buffs(states);
    BuffAttack = b.attack;
    BuffMagic = b.magic;
    BuffHealth = b.health;
    BuffShield = 0;
}

void EnemyC::RefreshStats() {
    // Both must run before the sums below, which read the parts they set. Attack and magic are
    // rebuilt from the table each time, while health and shield are running values that are only
    // limited here.
    Aura();
    Buff();
    const StatArray stats = GetStats();
    // A base of 10 with +2 from states and -3 from lasting changes gives a maximum of 9.
    MaxHealth = stats[0] + AuraHealth + BuffHealth + tempMaxHealth;
    NowAttack = stats[2] + AuraAttack + BuffAttack;
    NowMagic = stats[3] + AuraMagic + BuffMagic;
    if (magicShown_) {
        Write(MagicText, NowMagic, Against(NowMagic, stats[3]));
    } else {
        NowMagic = 0; // an enemy without base magic never gains any
    }

    NowShield = EnemyRules::CapShield(NowShield, TheCard.Rare, EnemyRules::CurrentMode());
    if (NowShield <= 0) {
        NowShield = 0;
        Show(Sheild, false);
        Show(SheildText, false);
    } else {
        Show(Sheild, true);
        Show(SheildText, true);
        Write(SheildText, NowShield);
    }

    // This only lowers health: 12 falls to 9 when the maximum drops to 9, and stays 9 if the
    // maximum rises again.
    NowHealth = std::min(NowHealth, MaxHealth);
    Write(HealthText, NowHealth, Against(NowHealth, stats[0]));
    // An empty slot can sit at 0 health and must not die. The return matters because stats still
    // holds the dead enemy's values, which would be written over the newcomer's attack badge.
    if (NowHealth <= 0 && Occupied()) {
        EnemyDeath(); // the slot now shows its next occupant
        return;
    }
    // States can take the live attack below 0 (the rules keep the signed value); the badge reads 0 then,
    // its red telling it is lowered.
    Write(AttackText, std::max(NowAttack, 0), Against(NowAttack, stats[2]));
}

void EnemyC::ChangeStats(int Stats, int Number) {
    // These kinds are not StatArray positions: here 0 is max health, 1 health and 2 shield, while
    // the array starts with health, then shield. An unknown kind changes nothing but still
    // refreshes.
    switch (Stats) {
    case 2:
        // A loss beyond the shield is dropped and not passed on to health: 3 with -5 becomes 0.
        NowShield = std::max(0, NowShield + Number);
        break;
    case 1:
        NowHealth += Number;
        if (Number < 0 && GetStatesNumber(21) >= 0 && Occupied()) {
            EnemyDeath(); // any loss kills under state 21
            return;
        }
        break;
    case 0:
        // Maximum and current health move together: +4 turns 6 of 10 into 10 of 14, and -4 turns
        // it into 2 of 6. A large enough loss kills in the refresh below.
        tempMaxHealth += Number;
        NowHealth += Number;
        break;
    default:
        break;
    }
    RefreshStats();
}

// ---- Elites and set-up bonuses ----------------------------------------------------------------------------

void EnemyC::IntoBadass() {
    GameFightC* fight = FightQuery::Fight();
    Globle* g = FightQuery::Run();
    if (!g || g->ActNumber != 0 || !fight || fight->EnemyBadass.empty()) {
        return;
    }
    const int kind = fight->EnemyBadass.front();
    // The entry is used up even when it is 0, so each enemy that asks takes its own place in the
    // queue.
    fight->EnemyBadass.erase(fight->EnemyBadass.begin());
    if (kind == 0) {
        Show(BadassDi, false);
        return;
    }
    Show(BadassDi, true);
    g->OpenBigTips(57);
    // The elite state is the kind-th row the state table flags as an elite.
    int state = EnemyRules::kFirstEliteState - 1 + kind;
    const StatesDate* table = fight->StatesDate ? fight->StatesDate.get() : nullptr;
    if (table) {
        // With flagged rows 30, 31 and 35, kind 2 gives state 31. If the table has fewer flagged
        // rows than kind, the number worked out from kFirstEliteState stays.
        int seen = 0;
        for (std::size_t i = 0; i < table->Statetalks.size(); ++i) {
            if (table->Statetalks[i].IsBadass && ++seen == kind) {
                state = static_cast<int>(i);
                break;
            }
        }
    }
    AddStates(state, 5, false, EnemyRules::EliteDate(kind, g->Year));
    for (int slot = 0; slot < 4; ++slot) {
        if (MinionC* m = FightQuery::Minion(slot)) {
            m->RefreshStats(); // some elites change the minions
        }
    }
}

bool EnemyC::IsBadass() const {
    // Judged by the states the enemy carries, not by whether the elite frame is shown.
    for (const auto& s : states) {
        if (EnemyRules::IsEliteState(s.type)) {
            return true;
        }
    }
    return false;
}

void EnemyC::EnemyAppear() {
    if (EnemyOnField(54) && TheCard.nationType == Nation::Undead && TheCard.Number != 54) {
        // One roll, a second with even odds: the roll count is drawn anew before every roll.
        int attack = 0;
        int magic = 0;
        int shield = 0;
        // The limit is drawn again at each test and is 1 or 2. Index 0 always passes, index 1
        // passes only on a 2, and index 2 never does, so there are one or two rolls.
        for (int i = 0; i < hx::Random::range(1, 3); ++i) {
            const float v = hx::Random::value();
            if (v < 0.33f) {
                ++magic;
            } else if (v < 0.66f) {
                ++attack;
            } else {
                ++shield;
            }
        }
        // Attack and magic replace the slot's earlier roll and reach the stats through Aura;
        // shield is a running value and is added directly.
        tempPlusStates = {attack, magic};
        NowShield = std::max(0, NowShield + shield);
        RefreshStats();
    }
    if (EnemyOnField(78) && TheCard.nationType == Nation::Damned) {
        NowShield = std::max(0, NowShield + 5);
        RefreshStats();
    }
    // At level 3 this enemy gets state 50 with the value 5, and 8 shield.
    if (TheCard.Number == 179) {
        AddStates(50, 1, false, {TheCard.Level + 2});
        BeShield(TheCard.Level + 5);
    }
}

// ---- Hover ------------------------------------------------------------------------------------------------

void EnemyC::onPointerEnter(const hx::PointerEvent&) {
    if (!Occupied() || Globle::IsPointerOverUIObject()) {
        return;
    }
    Show(Name, true);
    if (StateShowC) {
        ShowPanel(*StateShowC, true);
        // The panel's rows must be filled before PlaceHover, which depends on their width.
        StateShowC->ShowEnemy(PosNumber);
    }
    EnemySlotView::PlaceHover(*this); // beside the slot, as wide as the rows came out
    UnitSlotParts::RaiseForHover(*entity(), true);
}

void EnemyC::onPointerOver() {
    const Globle* g = FightQuery::Run();
    const GameFightC* fight = FightQuery::Fight();
    // The preview counts as switched on when the setting was never saved, because the default is
    // 1.
    if (!Occupied() || (g && g->IsAndroid) || hx::Settings::getInt("EnemyCard", 1) != 1) {
        return;
    }
    // An active dark backdrop pauses the count without resetting it; leaving the slot is what sets
    // it back to 0.
    if (fight && fight->UIC && fight->UIC->BlackDi && fight->UIC->BlackDi->activeSelf()) {
        return;
    }
    if (ShowSwich || Globle::IsPointerOverUIObject()) {
        return;
    }
    ++ShowTime;
    // The preview opens on the 81st counted frame, a little over a second at 60 frames per second.
    if (ShowTime > 80) {
        // Set even when there is no preview object, so the counting stops either way.
        ShowSwich = true;
        if (CardC) {
            EnemySlotView::PlaceHover(*this);
            ShowPanel(*CardC, true);
            CardC->InsCard(PreviewCard(TheCard));
        }
    }
}

void EnemyC::onPointerExit(const hx::PointerEvent&) {
    // Runs without an occupancy test, because the slot may have been emptied while the pointer was
    // on it and still has to be lowered.
    UnitSlotParts::RaiseForHover(*entity(), false);
    Show(Name, false);
    if (StateShowC) {
        ShowPanel(*StateShowC, false);
    }
    CloseCardShow();
}

void EnemyC::CloseCardShow() {
    if (CardC) {
        ShowPanel(*CardC, false);
    }
    // Without this reset the next hover would go on from the old count and open the preview too
    // early.
    ShowTime = 0;
    ShowSwich = false;
}
