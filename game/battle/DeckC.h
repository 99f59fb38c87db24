#pragma once

// The fight's piles: the draw pile, the discard pile, the dead pile and the hand, value copies of the run
// deck's cards told apart by OnlyNumber, with their counters and the trails that mark every move. The
// run deck itself is not touched during a fight.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/render/TextRenderer.h"
#include "game/data/CardDateBase.h"

#include <memory>
#include <vector>

class HandDeckC;
class DeckShow;

class DeckC : public hx::Component {
    HX_COMPONENT(DeckC)

public:
    using Card = ::CardDateBase::Card;

    // Fixed ends of the trails (world, z 0).
    static constexpr hx::Vec3 kFoldPoint{7.9f, -5.9f, 0};
    static constexpr hx::Vec3 kDeathPoint{7.9f, -4.3f, 0};
    static constexpr hx::Vec3 kDrawPoint{-7.9f, -5.9f, 0};
    static constexpr hx::Vec3 kHandPoint{0, -10, 0};
    // A draw stops at this many cards in hand; AddCard accepts up to kHandMax.
    static constexpr int kDrawLimit = 8;
    static constexpr int kHandMax = 10;

    std::vector<Card> DrawDeck;
    std::vector<Card> FoldDeck;
    std::vector<Card> DeathDeck;
    std::vector<Card> HandDeck;        // in the order the cards arrived
    hx::Handle<hx::TextRenderer> Draw; // counters; drawn cards fly from Draw
    hx::Handle<hx::TextRenderer> Fold;
    hx::Handle<hx::TextRenderer> Death;
    hx::Handle<HandDeckC> HandC;
    std::shared_ptr<hx::Template> Trail; // the flying marker (TrailC and a body)
    hx::Handle<DeckShow> DrawDeckShow;
    hx::Handle<DeckShow> FoldDeckShow;
    hx::Handle<DeckShow> DeathDeckShow;
    // The board-refresh cool-down counter: written by the board, shown while the cool-down runs.
    hx::Handle<hx::TextRenderer> Refresh;
    HX_FIELDS(DrawDeck, FoldDeck, DeathDeck, HandDeck, Draw, Fold, Death, HandC, Trail, DrawDeckShow,
              FoldDeckShow, DeathDeckShow, Refresh)

    // The piles from Globle.AllDeck (dead cards to the dead pile), then the opening draw.
    void InsDeck();
    hx::Task InsDrawCard();
    // One card from the draw pile into the hand, unless the hand holds kDrawLimit cards or more.
    void DrawACard();
    // The whole discard pile into an empty draw pile, last card first.
    void WashCard();
    void CreatTrail(hx::Vec3 Start, hx::Vec3 End);
    hx::Task TextRefresh();
    // Heals damaged cards in the piles by 5 (the dead pile only in a campaign).
    void RaphaelBless();
    // Undead (IsDead) or other cards from the discard and dead piles to the draw pile, health at least
    // `Health`.
    void Virgin100Skill(int Health, bool IsDead);
    // Undead (IsDead) or other dead cards revived at full health: into the hand up to 7 cards, the rest
    // into the draw pile.
    void Raphael105Skill(bool IsDead);

private:
    hx::Vec3 DrawFrom() const;
};
