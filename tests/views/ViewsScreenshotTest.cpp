// Sheets of the views as a player sees them, at 1280 x 720 and 1920 x 1080: card faces of every rarity
// and skill kind with one info panel open.

#include "ViewsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/map/BMDeckShowC.h"
#include "game/map/CardPager.h"
#include "game/views/AndroidShowC.h"
#include "game/views/AndroidShowTemplate.h"
#include "game/views/CardC.h"
#include "game/views/CardPortrait.h"
#include "game/views/ItemC.h"
#include "game/views/ItemTipsC.h"
#include "game/views/MarketItemC.h"
#include "game/views/StateShowC.h"
#include "game/views/StateTipsC.h"

#include <string>

namespace {

using Card = CardDateBase::Card;

struct Size {
    int w, h;
};

class ViewsSheet : public ViewsFixture, public ::testing::WithParamInterface<Size> {
protected:
    ViewsSheet() : ViewsFixture(GetParam().w, GetParam().h) {}
    std::string Suffix() const {
        return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png";
    }
};

TEST_P(ViewsSheet, CardFaces) {
    // Rarities 0..3; active with one, two and three colours; combos of two and three; passive; fused.
    std::vector<Card> cards;
    cards.push_back(copy(334));
    Card two = copy(16);
    two.colour02 = Colour::Water;
    cards.push_back(two);
    Card three = copy(289);
    three.colour02 = Colour::Wind;
    three.colour03 = Colour::Dark;
    three.Magic += 2;
    cards.push_back(three);
    cards.push_back(copy(18));
    cards.push_back(copy(335));
    Card hurt = copy(336);
    hurt.NowHealth = 2;
    cards.push_back(hurt);
    cards.push_back(copy(190));
    Card fused = copy(194);
    fused.Rare = 3;
    fused.Fix = 180;
    fused.Attack += 2;
    cards.push_back(fused);
    const float scale = 0.01f; // the face's own size: 256 x 360 pixels at 1080 lines
    CardC* open = nullptr;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardC* face = CardC::Create();
        face->InsCard(cards[i]);
        const float x = -8.0f + 2.75f * static_cast<float>(i % 4);
        const float y = 1.95f - 3.85f * static_cast<float>(i / 4);
        face->transform().setPosition({x, y, 0});
        face->transform().setLocalScale({scale, scale, 1});
        if (i == 6) {
            open = face;
        }
    }
    ASSERT_NE(open, nullptr);
    open->SetLayer(10); // over its neighbours, as the hand raises the card it enlarges
    open->SetChoice(1);
    t.step(2);
    // Every row of the open panel fits its width.
    for (StateTipsC* row : open->StateShowC->entity()->getComponentsInChildren<StateTipsC>()) {
        EXPECT_LE(row->getComponent<hx::ui::RectTransform>()->rect().w, StateShowC::kRowWidth + 0.5f);
    }
    Capture("views-card-faces-" + Suffix());
}

TEST_P(ViewsSheet, DeckViewPages) {
    // Every card a player can hold, in the map's deck view on a screen canvas: portraits, descriptions
    // and coloured numbers at the screen's own pixel density.
    hx::Entity* root = hx::Entity::create("Canvas");
    root->addComponent<hx::ui::RectTransform>();
    root->addComponent<hx::ui::Canvas>();
    g->AllDeck.clear();
    for (const Card& row : g->CardDateBase->CardDate) {
        if (CardPortrait::IsShownRow(row) && row.Tu.empty()) {
            g->AllDeck.push_back(row);
        }
    }
    g->AllDeck.push_back(copy(1)); // an enemy body with a picture of its own
    BMDeckShowC* deck = BMDeckShowC::Create(*root);
    deck->entity()->setActive(true);
    deck->CardRefresh();
    Capture("views-deck-page1-" + Suffix());
    deck->Pager->Turn(1);
    Capture("views-deck-page2-" + Suffix());
}

TEST_P(ViewsSheet, InfoPanelWithStatesAndGlossary) {
    StatesDate* states = g->entity()->getComponentInChildren<StatesDate>(true);
    ASSERT_NE(states, nullptr);
    states->Statetalks[5] = {"中毒", "每回合开始时失去-d-0-点生命，剩余-r--回合。", true, false, "", true};
    states->Statetalks[6] = {"振奋", "攻击力提高-x-0-点。", false, false, "", false};
    CardDateBase::Card card = copy(280);
    card.Fix = 194;
    StateShowC* panel = StateShowC::CreateWorld(nullptr, 40);
    panel->entity()->parent()->setActive(true);
    panel->entity()->parent()->transform().setPosition({-9, 5, 0});
    panel->ShowCardSC(card);
    panel->AddStateRows({StatesDate::State{3, 5, true, {2}}, StatesDate::State{2, 6, false, {}}}, {});
    panel->Rebuild();
    Capture("views-info-panel-" + Suffix());
}

TEST_P(ViewsSheet, ItemIconsAndTooltip) {
    hx::Entity* root = hx::Entity::create("Canvas");
    root->addComponent<hx::ui::RectTransform>();
    root->addComponent<hx::ui::Canvas>();
    auto& items = g->ItemDateBase->ItemDate;
    items[1] = ItemDateBase::Item{1,
                                  "橡木盾",
                                  {},
                                  TableEnums::RareType::Normal,
                                  120,
                                  "护盾提高3点。",
                                  "老橡木做的圆盾，结实耐用。",
                                  TableEnums::EquipType::OffHand};
    const int shown[] = {1, 41, 54, 60, 69};
    for (int i = 0; i < 5; ++i) {
        MarketItemC* slot = MarketItemC::Create(*root);
        slot->getComponent<hx::ui::RectTransform>()->anchoredPosition = {
            80.0f + 150.0f * static_cast<float>(i), -120};
        slot->CityNumber = -2;
        slot->InsMarketItem({shown[i], 100 * (i + 2)});
    }
    ItemTipsC* tips = ItemTipsC::Create();
    // Beside the second slot, as its hover would put it.
    const float scale = tips->getComponent<hx::ui::Canvas>()->scaleFactor();
    tips->SetShow(41, 350 * scale, 1000 * scale, 0);
    Capture("views-item-tooltip-" + Suffix());
    tips->SetShow(69, 1560 * scale, 1000 * scale, 0); // near the right edge: kept on the screen
    Capture("views-item-tooltip-scroll-" + Suffix());
}

TEST_P(ViewsSheet, TouchPreview) {
    AndroidShowC* preview = AndroidShowTemplate::Create();
    CardDateBase::Card card = copy(16);
    card.Fix = 180;
    preview->InsCardShow(card, 0, nullptr);
    Capture("views-touch-card-" + Suffix());
    preview->Close();
    preview->InsItemShow(g->ItemDateBase->ItemDate[41], 3, nullptr);
    Capture("views-touch-item-" + Suffix());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ViewsSheet, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
