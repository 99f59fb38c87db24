/*
 * Lays the player's hand out as a fan, enlarges the card under the pointer and draws an arrow from
 * it while the button is held. The cards themselves live in the HandDeck list of DeckC; Cards
 * holds the faces, and face i shows card i. Each frame the pointer is handled first and the fan
 * moved second, so the layout works with this frame's choice of enlarged card. AddCard and
 * RemoveCard change the list and then rewrite the faces through handrefresh.
 */
#include "game/battle/HandDeckC.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/DeckC.h"
#include "game/battle/FieldPointer.h"
#include "game/battle/GameFightC.h"
#include "game/battle/TestLine.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachGoC.h"
#include "game/views/CardC.h"

#include <algorithm>

namespace {

// The layer of the hand's card faces.
constexpr int kHandLayer = 5;

} // namespace

// The gap between cards shrinks by 0.1 for each card held. With 5 cards it is 1.8, so the first
// lies at -2.5 * 1.8 + 0.5 = -4.0 and the last at 1.5 * 1.8 + 0.5 = 3.2; with 10 cards it is 1.3.
float HandDeckC::FanX(int i, int n) {
    const float fn = static_cast<float>(n);
    return (static_cast<float>(i) - 0.5f * fn) * (2.3f - fn / 10.0f) + 0.5f;
}

void HandDeckC::update() {
    IsShowHand();
    ShowHand();
}

// The smaller of the two sizes, so an index below it is valid in both lists. It is 0 without a
// DeckC, which lets handrefresh read DeckC inside its loop unchecked.
int HandDeckC::Shown() const {
    const std::size_t hand = DeckC ? DeckC->HandDeck.size() : 0;
    return static_cast<int>(std::min(hand, Cards.size()));
}

void HandDeckC::Refresh() {
    invoke("handrefresh", 0.3f, [this] { handrefresh(); });
}

void HandDeckC::handrefresh() {
    const int n = Shown();
    for (int i = 0; i < static_cast<int>(Cards.size()); ++i) {
        CardC* face = Cards[static_cast<std::size_t>(i)].get();
        if (!face) {
            continue;
        }
        hx::Entity* e = face->entity();
        if (i >= n) {
            e->setActive(false);
            continue;
        }
        // Only a face that was hidden is put in the middle; one already visible keeps its place
        // and slides on from there.
        if (!e->activeSelf()) {
            // New cards slide in from the middle of the fan.
            e->setActive(true);
            e->transform().setRotation(hx::Quat{});
            e->transform().setPosition({0, kRestY, 0});
        }
        // Every shown face is written again, since removing a card shifts all those after it by
        // one.
        face->InsCard(DeckC->HandDeck[static_cast<std::size_t>(i)]);
        face->SetLayer(i);
    }
}

void HandDeckC::ShowHand() {
    const int n = Shown();
    // The share of the remaining way covered this frame: a tenth at 60 frames per second. The
    // upper limit keeps a frame longer than a sixth of a second from overshooting.
    const float s = std::clamp(hx::Time::deltaTime() * 6.0f, 0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        CardC* face = Cards[static_cast<std::size_t>(i)].get();
        // The enlarged card is placed by ShowCardNow; moving it here would pull it back to its
        // resting height.
        if (!face || (IsShowCard && face == ShowCard.get())) {
            continue;
        }
        float aim = FanX(i, n);
        // The push fades with distance: with card 2 enlarged, card 3 moves by 2 / 1.2, about 1.67,
        // and card 4 by 2 / 2.2, about 0.91.
        if (IsShowCard && i > FandNowShow) {
            // Room for the enlarged card.
            aim += 2.0f / (static_cast<float>(i) + 0.2f - static_cast<float>(FandNowShow));
        }
        hx::Vec3 p = face->transform().position();
        p.x += s * (aim - p.x);
        p.y = kRestY;
        if (!IsShowCard) {
            p.z = 0;
        }
        face->transform().setPosition(p);
        face->SetLayer(i);
        face->SetChoice(0);
    }
}

// ShowStart is consumed here, so the pointer has to ask again each frame. The enlarged card jumps
// to its place in the fan instead of easing there.
void HandDeckC::ShowCardNow() {
    IsShowCard = true;
    ShowStart = false;
    const int n = Shown();
    for (int i = 0; i < n; ++i) {
        CardC* face = Cards[static_cast<std::size_t>(i)].get();
        if (!face) {
            continue;
        }
        if (face == ShowCard.get()) {
            FandNowShow = i;
        } else {
            face->SetLayer(i);
            face->SetChoice(0);
        }
    }
    if (CardC* shown = ShowCard.get()) {
        shown->SetLayer(kShowLayer);
        hx::Vec3 p = shown->transform().position();
        shown->transform().setPosition({FanX(FandNowShow, n), kShowY, p.z});
        shown->SetChoice(1);
    }
}

void HandDeckC::IsShowHand() {
    hx::Entity* hit = FieldPointer::TopHit(kHandLayer);
    if (hit && IsCanClick()) {
        if (!IsShowChange) {
            CardC* face = hit->getComponent<CardC>();
            const bool ours = face && std::any_of(Cards.begin(), Cards.end(),
                                                  [&](const auto& c) { return c.get() == face; });
            if (ours) {
                ShowCard = face;
            }
            ShowStart = true;
            // From the press until release IsShowChange locks the choice, so dragging across other
            // cards does not switch the enlarged one.
            if (hx::Input::getMouseButtonDown(0)) {
                IsShowChange = true;
            }
        }
    } else if (!IsShowChange) {
        IsShowCard = false;
    }
    if (hx::Input::getMouseButton(0) && IsShowCard && IsCanClick()) {
        if (GameFightC* fight = GameFightC::Ins()) {
            fight->DragCardC.reset();
        }
        if (TestLine* arrow = line.get()) {
            arrow->entity()->setActive(true);
            if (CardC* shown = ShowCard.get()) {
                arrow->DrawLine(shown->transform().position(), FieldPointer::WorldPoint());
            }
        }
    }
    // With the button up this clears IsShowCard every frame, and a hovered card sets it again just
    // below through ShowCardNow. That call must stay last, or ShowHand would see no enlarged card
    // while hovering.
    if (!hx::Input::getMouseButton(0)) {
        if (TestLine* arrow = line.get()) {
            arrow->entity()->setActive(false);
        }
        IsShowChange = false;
        IsShowCard = false;
    }
    if (ShowStart && ShowCard) {
        ShowCardNow();
    }
}

bool HandDeckC::IsCanClick() {
    const Globle* g = Globle::Ins();
    // At this tutorial step the hand accepts the pointer without asking FieldPointer: 0, 1, 12, 0
    // passes if the marker is on, while 0, 1, 14, 0 takes the normal test.
    if (g && g->UnBlockTeach[0] == 0 && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[2] >= 10 &&
        g->UnBlockTeach[2] <= 13 && g->UnBlockTeach[3] == 0) {
        const TeachGoC* marker = getComponent<TeachGoC>();
        if (marker && marker->IsOnTeach) {
            return true; // the tutorial's page stays up: its box lets the pointer through
        }
    }
    return FieldPointer::IsFree();
}

// A card drawn into a full hand goes straight to FoldDeck.
void HandDeckC::AddCard(const Card& card) {
    if (!DeckC) {
        return;
    }
    if (static_cast<int>(DeckC->HandDeck.size()) >= DeckC::kHandMax) {
        DeckC->FoldDeck.push_back(card);
    } else {
        DeckC->HandDeck.push_back(card);
    }
    handrefresh();
}

// Matches by OnlyNumber and removes at most one card; if none matches, the hand stays as it is.
void HandDeckC::RemoveCard(const Card& card) {
    if (DeckC) {
        auto& hand = DeckC->HandDeck;
        auto it = std::find_if(hand.begin(), hand.end(),
                               [&](const Card& c) { return c.OnlyNumber == card.OnlyNumber; });
        if (it != hand.end()) {
            hand.erase(it);
        }
    }
    handrefresh();
}
