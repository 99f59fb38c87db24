/*
 * Moves a fight's cards between four vectors that act as piles. InsDeck fills them from the run
 * deck and starts the opening draw as a task; DrawACard then feeds the hand, refilling an empty
 * draw pile through WashCard, while the skills heal cards or bring them back. A move is a push
 * into one vector and an erase from another, so both halves must stay together or a card is
 * doubled or lost. CreatTrail marks a move on screen and also starts the counter update.
 */
#include "game/battle/DeckC.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/TrailC.h"
#include "game/data/Globle.h"

#include <algorithm>
#include <string>

namespace {

// Without a Globle nothing counts as worn, so the opening draw stays at six cards.
bool Wears(int item) {
    const Globle* g = Globle::Ins();
    return g && std::find(g->EquipItems.begin(), g->EquipItems.end(), item) != g->EquipItems.end();
}

// The qualifying test of the revival skills: undead cards when IsDead, the others otherwise.
bool Qualifies(const CardDateBase::Card& card, bool IsDead) {
    const bool undead = card.nationType == CardDateBase::NationType::Undead;
    return IsDead ? undead : !undead;
}

} // namespace

void DeckC::InsDeck() {
    DrawDeck.clear();
    FoldDeck.clear();
    DeathDeck.clear();
    HandDeck.clear();
    if (const Globle* g = Globle::Ins()) {
        for (const Card& card : g->AllDeck) {
            (card.NowHealth <= 0 ? DeathDeck : DrawDeck).push_back(card);
        }
    }
    startTask(InsDrawCard());
}

// Eight draws take an empty hand exactly to kDrawLimit; more would be refused by DrawACard.
hx::Task DeckC::InsDrawCard() {
    co_await hx::nextFrame();
    const int times = Wears(51) ? 8 : 6;
    for (int i = 0; i < times; ++i) {
        DrawACard();
        co_await hx::seconds(0.1f);
    }
}

// Washing comes before the hand test, so a full hand still lets an empty draw pile refill. The
// draw pile can be empty even after that, when the discard pile had nothing to give.
void DeckC::DrawACard() {
    WashCard();
    if (DrawDeck.empty() || static_cast<int>(HandDeck.size()) >= kDrawLimit) {
        return;
    }
    const int k = hx::Random::range(0, static_cast<int>(DrawDeck.size()));
    HandDeck.push_back(DrawDeck[static_cast<std::size_t>(k)]);
    DrawDeck.erase(DrawDeck.begin() + k);
    if (HandC) {
        HandC->Refresh();
    }
    CreatTrail(DrawFrom(), kHandPoint);
}

void DeckC::WashCard() {
    if (!DrawDeck.empty() || FoldDeck.empty()) {
        return;
    }
    for (int i = static_cast<int>(FoldDeck.size()) - 1; i >= 0; --i) {
        Card card = FoldDeck[static_cast<std::size_t>(i)];
        FoldDeck.erase(FoldDeck.begin() + i);
        CreatTrail(kFoldPoint, kDrawPoint);
        DrawDeck.push_back(std::move(card));
    }
}

// The counters are refreshed even when no trail template is set, because the task starts outside
// that test.
void DeckC::CreatTrail(hx::Vec3 Start, hx::Vec3 End) {
    if (Trail) {
        hx::Entity* trail = hx::instantiate(*Trail, Start, hx::Quat{});
        if (auto* t = trail->getComponent<TrailC>()) {
            t->ToEnd(End);
        }
    }
    startTask(TextRefresh());
}

hx::Task DeckC::TextRefresh() {
    co_await hx::seconds(0.1f);
    // Six writes, 0.1 s apart, read the sizes afresh each time. Callers may therefore start a
    // trail before they finish moving the card, and overlapping tasks still agree on the numbers.
    for (int i = 0; i < 6; ++i) {
        if (Draw) {
            Draw->text = std::to_string(DrawDeck.size());
        }
        if (Fold) {
            Fold->text = std::to_string(FoldDeck.size());
        }
        if (Death) {
            Death->text = std::to_string(DeathDeck.size());
        }
        co_await hx::seconds(0.1f);
    }
}

void DeckC::RaphaelBless() {
    const Globle* g = Globle::Ins();
    const bool campaign = g && g->ActNumber != 0;
    auto heal = [](std::vector<Card>& pile) {
        // Walking backwards keeps the re-appended cards out of the indices still to visit, so none
        // is healed twice. With A and C hurt in [A, B, C], the result is [B, C, A].
        for (int i = static_cast<int>(pile.size()) - 1; i >= 0; --i) {
            if (pile[static_cast<std::size_t>(i)].NowHealth >= pile[static_cast<std::size_t>(i)].Health) {
                continue;
            }
            // A healed card goes to the end of its own pile.
            Card card = pile[static_cast<std::size_t>(i)];
            pile.erase(pile.begin() + i);
            card.NowHealth = std::min(card.NowHealth + 5, card.Health);
            pile.push_back(std::move(card));
        }
    };
    heal(FoldDeck);
    if (campaign) {
        heal(DeathDeck);
    }
    heal(DrawDeck);
}

void DeckC::Virgin100Skill(int Health, bool IsDead) {
    for (std::vector<Card>* pile : {&FoldDeck, &DeathDeck}) {
        for (int i = static_cast<int>(pile->size()) - 1; i >= 0; --i) {
            Card card = (*pile)[static_cast<std::size_t>(i)];
            if (!Qualifies(card, IsDead)) {
                continue;
            }
            // The parameter is a floor: with 3, a card at 0 rises to 3 and one at 5 keeps its 5.
            card.NowHealth = std::max(card.NowHealth, Health);
            DrawDeck.push_back(std::move(card));
            CreatTrail(kFoldPoint, kDrawPoint);
            pile->erase(pile->begin() + i);
        }
    }
}

void DeckC::Raphael105Skill(bool IsDead) {
    // Counts the hand as it would be with each revived card added. From 5 cards in hand and three
    // revivals, h becomes 6, 7 and 8, so two go to the hand and the third to the draw pile.
    int h = static_cast<int>(HandDeck.size());
    for (int i = static_cast<int>(DeathDeck.size()) - 1; i >= 0; --i) {
        Card card = DeathDeck[static_cast<std::size_t>(i)];
        if (!Qualifies(card, IsDead)) {
            continue;
        }
        h += 1;
        card.NowHealth = card.Health;
        if (h <= 7) {
            HandDeck.push_back(std::move(card));
            CreatTrail(kFoldPoint, kHandPoint);
            if (HandC) {
                HandC->Refresh();
            }
        } else {
            DrawDeck.push_back(std::move(card));
            CreatTrail(kFoldPoint, kDrawPoint);
        }
        DeathDeck.erase(DeathDeck.begin() + i);
    }
}

hx::Vec3 DeckC::DrawFrom() const {
    return Draw ? Draw->transform().position() : kDrawPoint;
}
