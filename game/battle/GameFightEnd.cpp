// The end of a fight: the win and loss tests, the after-win effects, the rewards, the write-back of the
// cards' health into the run deck, the result panel and the way to the next scene. The reward rules are
// FightEndRules; the panel is WinChooseC.

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/battle/DeckC.h"
#include "game/battle/FightEndRules.h"
#include "game/battle/GameFightC.h"
#include "game/battle/WinChooseC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/SkillC.h"
#include "game/map/BMDeckShowC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

using Nation = CardDateBase::NationType;
using Country = CardDateBase::CountryType;

bool Worn(const Globle& g, int item) {
    return std::find(g.EquipItems.begin(), g.EquipItems.end(), item) != g.EquipItems.end();
}

bool Passive(const Globle& g, int passive) {
    const auto& p = g.NowHero.Passives;
    return std::find(p.begin(), p.end(), passive) != p.end();
}

// A card counts as number n when it is card n or carries card n's passive.
bool IsNumber(const CardDateBase::Card& c, int n) {
    return c.Number == n || c.Fix == n;
}

void HealPile(std::vector<CardDateBase::Card>& pile, int n) {
    for (CardDateBase::Card& c : pile) {
        c.NowHealth = FightEndRules::Healed(c, n);
    }
}

// The battle health of each card of `pile` into its run-deck card (found by OnlyNumber).
void WriteBack(Globle& g, const std::vector<CardDateBase::Card>& pile) {
    for (const CardDateBase::Card& c : pile) {
        if (const int pos = g.GetOneCardPos(c.OnlyNumber); pos >= 0) {
            g.AllDeck[static_cast<std::size_t>(pos)].NowHealth = c.NowHealth;
        }
    }
}

// The discard pile, the hand, then the minions on the field (their live health, capped at the card's).
void WriteBackLiving(Globle& g, const DeckC& piles, const std::array<hx::Handle<MinionC>, 4>& minions) {
    WriteBack(g, piles.FoldDeck);
    WriteBack(g, piles.HandDeck);
    for (const hx::Handle<MinionC>& slot : minions) {
        const MinionC* m = slot.get();
        if (!m || m->TheCard.Number == 0 || m->TheCard.OnlyNumber <= 0) {
            continue;
        }
        if (const int pos = g.GetOneCardPos(m->TheCard.OnlyNumber); pos >= 0) {
            CardDateBase::Card& c = g.AllDeck[static_cast<std::size_t>(pos)];
            c.NowHealth = std::min(c.Health, m->NowHealth);
        }
    }
}

// The fixed offer of the tutorial's fight.
std::vector<CardDateBase::Card> TutorialOffer(const Globle& g) {
    std::vector<CardDateBase::Card> out;
    for (int n : {4, 4, 39, 41}) {
        if (const CardDateBase::Card* row = g.CardRow(n)) {
            out.push_back(*row);
        }
    }
    return out;
}

} // namespace

bool GameFightC::IsAllEnemyDie() const {
    for (const hx::Handle<EnemyC>& slot : Enemys) {
        if (const EnemyC* e = slot.get(); e && e->TheCard.Number != 0) {
            return false;
        }
    }
    // Four empty slots with enemies still waiting to come on is not a win: those enemies are still to beat.
    const Globle* g = Globle::Ins();
    return !g ||
           std::none_of(g->EnemyNumbersList.begin(), g->EnemyNumbersList.end(), [](int n) { return n > 0; });
}

bool GameFightC::JudgeFightEnd() {
    Globle* g = Globle::Ins();
    // The win is tested first: the last enemy and the hero falling in one exchange is a win.
    if (IsAllEnemyDie() && !IsFightOver && !IsOnFireBired) {
        IsFightOver = true;
        if (g) {
            hx::Random::initState(g->RandomSeed);
        }
        const int kills = static_cast<int>(ToRecruitList.size());
        WinChooseC* panel = WinChoose ? WinChoose->getComponent<WinChooseC>() : nullptr;
        if (g && g->ActNumber == 0) {
            // The after-win heals come before the write-back, so that they reach the run deck (and a dead
            // card they bring back stays in it) as in a campaign.
            WinSkill();
            PataCardDateOuttoGlobe();
            PataRecruit();
            ActionScrollLogic();
            AddCountDate();
            ShowFightEnd(true);
            if (panel) {
                panel->startTask(panel->InsWinDate(RecruitList, GetMoney, kills));
            }
            startTask(LoadBigMap(4));
            return true;
        }
        WinSkill();
        Recruit();
        ActionScrollLogic();
        AddCountDate();
        CardDateOuttoGlobe();
        ShowFightEnd(true);
        if (!g || g->UnBlockTeach[0] != 0) {
            if (IsLastFight()) {
                if (panel) {
                    panel->InsGameEnd();
                }
                return true;
            }
            if (panel) {
                panel->startTask(panel->InsWinDate(RecruitList, GetMoney, kills));
            }
        } else if (panel) {
            panel->startTask(panel->InsWinDate(TutorialOffer(*g), 900, 8));
        }
        startTask(LoadBigMap(2));
        return true;
    }
    const ::HeroC* hero = HeroC.get();
    if (hero && hero->NowHealth <= 0 && !IsFightOver) {
        IsFightOver = true;
        ShowFightEnd(false);
        if (WinChooseC* panel = WinChoose ? WinChoose->getComponent<WinChooseC>() : nullptr) {
            panel->startTask(panel->InsLoseDate());
        }
        return true;
    }
    return false;
}

void GameFightC::ShowFightEnd(bool won) {
    // The round banner of the move that ended the fight must not stand under the outcome's ribbon.
    if (TurnChange) {
        TurnChange->setActive(false);
    }
    // No skill can be used any more: the ready looks go out (they read IsFightOver).
    if (::HeroC* hero = HeroC.get()) {
        for (const auto& skill : hero->SkillCs) {
            if (skill) {
                skill->SkillRefresh();
            }
        }
    }
    for (const hx::Handle<MinionC>& slot : Minions) {
        if (MinionC* m = slot.get(); m && m->TheCard.Number != 0) {
            m->ShowCharge();
        }
    }
    // The panel opens on its cover; its sequences show the title with the outcome's ribbon, then the menu.
    if (hx::Entity* panel = WinChoose.get()) {
        panel->setActive(true);
        if (hx::Entity* title = panel->findChild("Title")) {
            if (auto* text = title->getComponent<hx::ui::Text>()) {
                text->text = won ? "战斗胜利" : "战斗失败";
            }
            title->setActive(false);
        }
    }
}

void GameFightC::WinSkill() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    ::DeckC* piles = DeckC.get();
    if (const auto deck54 = g->IsInDeck(54); deck54[0] == 1) {
        std::vector<int> undead;
        for (int pos : g->HaveThisNation(Nation::Undead)) {
            if (!IsNumber(g->AllDeck[static_cast<std::size_t>(pos)], 54)) {
                undead.push_back(pos);
            }
        }
        if (!undead.empty()) {
            for (int i = 0; i < deck54[2] / 2; ++i) {
                const int pos =
                    undead[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(undead.size())))];
                const int type = hx::Random::range(0, 4);
                AddCardState(pos, type, deck54[1] + 1);
            }
        }
    }
    if (g->IsInDeck(191)[0] == 1 && piles) {
        // Every copy out of the draw pile is at full health: copies still in the draw pile are not looked at.
        bool whole = true;
        for (const auto* pile : {&piles->DeathDeck, &piles->FoldDeck, &piles->HandDeck}) {
            for (const Card& c : *pile) {
                whole = whole && (!IsNumber(c, 191) || c.NowHealth >= c.Health);
            }
        }
        for (const hx::Handle<MinionC>& slot : Minions) {
            const MinionC* m = slot.get();
            whole = whole && (!m || !IsNumber(m->TheCard, 191) || m->NowHealth >= m->MaxHealth);
        }
        if (whole) {
            g->ChangeMoney(200, true);
        }
    }
    if (const auto deck202 = g->IsInDeck(202); deck202[0] == 1) {
        if (g->ActNumber != 0) {
            g->ChangeFood(deck202[1] + 2, false);
        } else if (piles) {
            const int n = deck202[1] + 3;
            HealPile(piles->FoldDeck, n);
            HealPile(piles->HandDeck, n);
            for (const hx::Handle<MinionC>& slot : Minions) {
                if (MinionC* m = slot.get(); m && m->TheCard.Number != 0 && m->MinionSkill) {
                    m->MinionSkill->BeHealth(n);
                }
            }
        }
    }
    if (Passive(*g, 4) && piles) {
        const int n = g->NowHero.Level + 2;
        HealPile(piles->DeathDeck, n); // a dead card comes back to life
        HealPile(piles->FoldDeck, n);
        HealPile(piles->HandDeck, n);
        for (const hx::Handle<MinionC>& slot : Minions) {
            if (MinionC* m = slot.get(); m && m->TheCard.Number != 0 && m->MinionSkill) {
                m->MinionSkill->BeHealth(n);
            }
        }
    }
    if (Passive(*g, 43) && !g->AllDeck.empty()) {
        for (int i = 0; i < g->NowHero.Level; ++i) {
            const float v = hx::Random::value();
            const int pos = hx::Random::range(0, static_cast<int>(g->AllDeck.size()));
            if (v < 0.25f) {
                AddCardState(pos, 0, 2);
            } else if (v < 0.5f) {
                AddCardState(pos, 1, 1);
            } else if (v < 0.75f) {
                AddCardState(pos, 2, 6);
            } else {
                AddCardState(pos, 3, 4);
            }
        }
    }
}

void GameFightC::Recruit() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    const auto deck203 = g->IsInDeck(203);
    const auto deck204 = g->IsInDeck(204);
    for (int number : ToRecruitList) {
        const Card* card = g->CardRow(number);
        if (!card) {
            continue;
        }
        const auto [lo, hi] = FightEndRules::RecruitMoney(card->Rare);
        GetMoney += hx::Random::range(lo, hi);
        FightEndRules::RecruitInput in;
        in.rare = card->Rare;
        in.heroLevel = g->NowHero.Level;
        in.sameJob = card->JobType == g->NowHero.JobType;
        in.sameCountry = card->countryType == g->NowHero.CountryType;
        in.hasCountry = card->countryType != Country::Empty;
        in.nation = card->nationType;
        in.item39 = Worn(*g, 39);
        in.passive12 = Passive(*g, 12);
        in.deck203 = {deck203[0], deck203[1]};
        in.deck204 = {deck204[0], deck204[1]};
        const int a = FightEndRules::RecruitChance(in);
        // Item 47 turns the roll into a threshold, for every killed enemy.
        const bool offered = Worn(*g, 47) ? a >= 10 : hx::Random::range(0, 100) < a;
        if (offered) {
            RecruitList.push_back(*card);
        }
    }
}

void GameFightC::PataRecruit() {
    Globle* g = Globle::Ins();
    if (!g || !g->CardDateBase) {
        return;
    }
    const int kills = static_cast<int>(ToRecruitList.size());
    const int year = g->Year;
    GetMoney += hx::Random::range(400, 500);
    for (int i = 0; i < kills; ++i) {
        GetMoney += hx::Random::range(20, 30) * year + FightEndRules::TowerKillBonus(g->PataShopOption[2]);
    }
    const auto [blo, bhi] = FightEndRules::CandidateBonus(kills);
    const int bonus = bhi > 0 ? hx::Random::range(blo, bhi) : 0;
    std::vector<int> candidates;
    for (int number : g->CardDateBase->CardOrder) {
        const Card* card = g->CardRow(number);
        if (!card || card->Rare >= 3) {
            continue;
        }
        FightEndRules::CandidateInput in;
        in.rare = card->Rare;
        in.heroLevel = g->NowHero.Level;
        in.bonus = bonus;
        in.sameJob = card->JobType == g->NowHero.JobType;
        in.sameCountry = card->countryType == g->NowHero.CountryType;
        in.hasCountry = card->countryType != Country::Empty;
        in.undead = card->nationType == Nation::Undead;
        in.passive12 = Passive(*g, 12);
        in.passive31 = Passive(*g, 31);
        if (hx::Random::range(0, 100) < FightEndRules::CandidateChance(in)) {
            candidates.push_back(number);
        }
    }
    const auto deck203 = g->IsInDeck(203);
    const auto deck204 = g->IsInDeck(204);
    const auto [lo, hi] = FightEndRules::UpgradePoints(year, Worn(*g, 39), Worn(*g, 47));
    for (int pick = 0; pick < 4; ++pick) {
        if (candidates.empty()) {
            RecruitList.push_back(EmptyCard()); // no candidate left: the empty card
            continue;
        }
        const auto at = static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(candidates.size())));
        const int number = candidates[at];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        int f = hx::Random::range(lo, hi);
        const Card* card = g->CardRow(number);
        const Nation nation = card ? card->nationType : Nation::No;
        if (deck203[0] != 0 && (nation == Nation::Orc || nation == Nation::Beast)) {
            f += deck203[1] + 1;
        }
        if (deck204[0] != 0 && (nation == Nation::Dragon || nation == Nation::Kraken)) {
            f += deck204[1] + 1;
        }
        RecruitList.push_back(g->PataCardBuff(number, f));
    }
}

void GameFightC::CardDateOuttoGlobe() {
    Globle* g = Globle::Ins();
    if (g && DeckC) {
        WriteBack(*g, DeckC->DeathDeck);
        WriteBackLiving(*g, *DeckC, Minions);
    }
}

void GameFightC::PataCardDateOuttoGlobe() {
    Globle* g = Globle::Ins();
    if (!g || !DeckC) {
        return;
    }
    // The dead pile from its last card down: a card still dead leaves the run deck for good.
    const std::vector<Card>& dead = DeckC->DeathDeck;
    for (auto it = dead.rbegin(); it != dead.rend(); ++it) {
        if (const int pos = g->GetOneCardPos(it->OnlyNumber); pos >= 0) {
            if (it->NowHealth <= 0) {
                g->AllDeck.erase(g->AllDeck.begin() + pos);
            } else {
                g->AllDeck[static_cast<std::size_t>(pos)].NowHealth = it->NowHealth;
            }
        }
    }
    WriteBackLiving(*g, *DeckC, Minions);
}

bool GameFightC::IsLastFight() const {
    const Globle* g = Globle::Ins();
    if (!g || g->ActNumber != (g->IsActTwo ? 2 : 3)) {
        return false;
    }
    for (const GridDateBase::Grid& cell : g->MapGrids) {
        if (cell.GridNumber == g->NowGridNumber) {
            return cell.GridBuildType == GridDateBase::GridBuildType::EndCity;
        }
    }
    return false;
}

hx::Task GameFightC::LoadBigMap(int Index) {
    hx::SceneManager& scenes = hx::SceneManager::current();
    if (!scenes.definition(Index)) {
        // The next scene is not in this build: the continue button leaves for the start menu instead.
        hx::Log::warning(
            "GameFightC::LoadBigMap: no scene with build index %d; continue opens the start menu", Index);
        co_return;
    }
    async = scenes.loadAsync(Index);
    if (!async) {
        co_return;
    }
    async->setAllowActivation(false);
    while (!async->isDone()) {
        co_await hx::nextFrame();
    }
}

void GameFightC::GoBigmap() {
    RecruitList.clear();
    ToRecruitList.clear();
    GetMoney = 0;
    Globle* g = Globle::Ins();
    // The result is saved before the scene changes: a game quit on the way loads the map (or the tower)
    // with the fight's rewards and health, not the fight again.
    if (g && SaveRun) {
        g->BeSaveGame();
    }
    if (async) {
        async->setAllowActivation(true);
    } else {
        hx::SceneManager::current().load(SceneNames::Start);
    }
}

void GameFightC::GetTrophy(int cardnumber) {
    Globle* g = Globle::Ins();
    ::HeroC* hero = HeroC.get();
    if (g && Worn(*g, 2) && hero && hero->HeroEvents) {
        hero->HeroEvents->AddStates(48, 1, false, {});
    }
    if (g && Worn(*g, 84)) {
        g->ChangeMoney(30, true);
    }
    ToRecruitList.push_back(cardnumber);
    if (hero) {
        hero->HeroRefresh();
    }
}

void GameFightC::AddCardState(int CardPos, int statesType, int Plus) {
    Globle* g = Globle::Ins();
    if (!g || CardPos < 0 || static_cast<std::size_t>(CardPos) >= g->AllDeck.size()) {
        return;
    }
    Card card = g->AllDeck[static_cast<std::size_t>(CardPos)];
    switch (statesType) {
    case 0:
        card.Attack += Plus;
        break;
    case 1:
        card.Magic += Plus;
        break;
    case 2:
        card.Health += Plus; // the maximum; the health it has now stays
        break;
    case 3:
        card.Shield += Plus;
        break;
    default:
        return;
    }
    g->AllDeck[static_cast<std::size_t>(CardPos)] = card;
}

void GameFightC::OpenAllDeack() {
    const Globle* g = Globle::Ins();
    if (!g || g->UnBlockTeach[0] != 1 || !AllDeckShow) {
        return;
    }
    AllDeckShow->setActive(true);
    if (auto* view = AllDeckShow->getComponent<BMDeckShowC>()) {
        view->CardRefresh();
    }
}

void GameFightC::CloseAllDeck() {
    if (AllDeckShow) {
        AllDeckShow->setActive(false);
    }
}
