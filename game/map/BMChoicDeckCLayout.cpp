// The card-choice window's layout, 1440 x 960: the eight offers in two rows of four, the count of picks
// and the Yes and cancel buttons under them.

#include "engine/ui/RectTransform.h"
#include "game/battle/WinBigC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/MapPanelKit.h"
#include "game/views/CardC.h"
#include "game/views/ViewBuild.h"

namespace {
constexpr float kW = 1440, kH = 960;
constexpr float kCardW = 256, kCardH = 360, kGap = 48;
} // namespace

// Builds the hidden window once. The faces stay blank here; InsChoiceDeck or InsPataChoiceDeck
// starts a choice on them later.
BMChoicDeckC* BMChoicDeckC::Create(hx::Entity& parent) {
    hx::ui::Text* title = nullptr;
    hx::Entity* win = MapPanelKit::Window(parent, "BMChoicDeckC", kW, kH, 40, &title);
    title->text = "选择初始卡牌";
    auto* choice = win->addComponent<BMChoicDeckC>();
    const hx::Handle<BMChoicDeckC> self(choice);

    // Four faces and three gaps take 4 * 256 + 3 * 48 = 1168 units, so centring in 1440 leaves 136
    // on each side. Rows start at 100 and 484, and the second ends at 844, just above the buttons
    // at 852. Offer 5, for example, is column 1 of row 1, at x 440, y 484.
    const float rowW = 4 * kCardW + 3 * kGap;
    const float left = (kW - rowW) / 2;
    for (int i = 0; i < kOffers; ++i) {
        // The face's pivot is its centre: the slot's middle.
        hx::Entity* slot = ViewBuild::Child(*win, "Offer" + std::to_string(i),
                                            left + static_cast<float>(i % 4) * (kCardW + kGap),
                                            100 + static_cast<float>(i / 4) * (kCardH + 24), kCardW, kCardH);
        CardC* face = CardC::Create(slot);
        // Pushed in slot order, so Cards[i] is the face of Offer i.
        choice->Cards.push_back(face);
    }

    choice->NumberText = ViewBuild::Label(*win, "NumberText", 80, kH - 104, 300, 64, 36, MapPanelKit::kTitle,
                                          hx::ui::TextAnchor::MiddleLeft);
    choice->YesButton = MapPanelKit::Button(*win, "YesButton", kW - 340, kH - 108, 260, 68, "", 28, [self] {
        if (self) {
            self->ButtonEvent();
        }
    });
    hx::ui::Button* cancel =
        MapPanelKit::Button(*win, "CanelButton", kW - 640, kH - 108, 260, 68, "重新选择", 28, [self] {
            if (self) {
                self->CanelEvent();
            }
        });
    choice->CanelButton = cancel;
    // Starts hidden because cancelling only has a meaning on page 2.
    cancel->entity()->setActive(false);
    return choice;
}
