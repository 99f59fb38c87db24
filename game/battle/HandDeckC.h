#pragma once

// The hand view: up to ten card faces in a fan at the bottom of the screen. The card under the pointer is
// enlarged; while the primary button is held it is dragged towards a minion slot with the drag arrow.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/CardDateBase.h"

#include <vector>

class DeckC;
class TestLine;
class CardC;

class HandDeckC : public hx::Component {
    HX_COMPONENT(HandDeckC)

public:
    using Card = ::CardDateBase::Card;

    static constexpr float kRestY = -6.18f; // the fan's line
    // The enlarged card: the whole face in view, its bottom on the screen's bottom edge (the battle camera
    // shows down to -5.4; a hand face is 2.88 high), so it still covers the resting card's band that the
    // pointer came in on.
    static constexpr float kShowY = -3.96f;
    static constexpr int kShowLayer = 20;

    hx::Handle<::DeckC> DeckC;
    hx::Handle<TestLine> line;            // the drag arrow; shown only while dragging
    std::vector<hx::Handle<CardC>> Cards; // exactly 10 faces; view i shows HandDeck[i]
    bool CanReplaceMinion = false;        // set in the scene; nothing reads it
    bool IsShowCard = false;              // a hand card is enlarged (dragged while the button is held)
    hx::Handle<CardC> ShowCard;           // the enlarged face
    bool ShowStart = false;               // an enlargement is asked for this frame
    bool IsShowChange = false;            // the button went down on the hand: the choice is frozen
    int FandNowShow = -1;                 // index of the enlarged face
    HX_FIELDS(DeckC, line, Cards, CanReplaceMinion, IsShowCard, ShowCard, ShowStart, IsShowChange,
              FandNowShow)

    void update() override;

    // Re-lays the faces 0.3 s later (the delayed call "handrefresh").
    void Refresh();
    void handrefresh();
    void IsShowHand();
    void ShowHand();
    void ShowCardNow();
    bool IsCanClick();
    // Into the hand, or into the discard pile when the hand holds kHandMax cards; re-lays at once.
    void AddCard(const Card& card);
    // Removes the hand card with the same OnlyNumber; re-lays at once.
    void RemoveCard(const Card& card);

    // Rest x of face i in a hand of n.
    static float FanX(int i, int n);

private:
    // Faces bound to the hand: the hand's size, at most the number of faces.
    int Shown() const;
};
