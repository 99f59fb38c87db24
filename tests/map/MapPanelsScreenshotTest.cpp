// The map's panels as a player sees them, at 1920x1080 and 1280x720: the top bar with a tip, the deck
// view, the starting-deck choice and the hero stats, each captured into the screenshot folder, with
// every text of a shown panel fitting its box.

#include "MapPanelsFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/map/BMAmybaseC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMCityC.h"
#include "game/map/BMDeckShowC.h"
#include "game/map/BMMapC.h"
#include "game/map/BMStatsC.h"
#include "game/map/BigTipsC.h"
#include "game/map/MapGridTipsC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <cstdlib>
#include <functional>

namespace {

// Texts that keep their size (no best fit) must fit their box: every line as wide as the box at most
// and all lines as high at most.
void ExpectTextsFit(hx::Entity& root, const std::string& where) {
    // The lambda calls itself for the children, so it needs a name with a declared type:
    // std::function gives it one, and the capture by reference lets the body see walk.
    std::function<void(hx::Entity&)> walk = [&](hx::Entity& e) {
        // A switched-off entity ends the walk for its whole branch. A panel must therefore be
        // active before the check, or the check passes without having looked at a single text.
        if (!e.activeInHierarchy()) {
            return;
        }
        auto* text = e.getComponent<hx::ui::Text>();
        auto* rt = e.getComponent<hx::ui::RectTransform>();
        if (text && rt && !text->text.empty() && !text->bestFit) {
            const hx::ui::UiRect r = rt->rect();
            // Laying the text out at the box's own width makes the height check count the lines as
            // that width breaks them. Both checks leave one unit of slack for rounding: a box 200
            // wide accepts a layout of 201.
            const hx::ui::TextLayout& layout = text->layoutFor(r.w);
            EXPECT_LE(layout.width, r.w + 1) << where << ": \"" << text->text << "\" in " << e.name();
            EXPECT_LE(layout.height, r.h + 1) << where << ": \"" << text->text << "\" in " << e.name();
        }
        for (std::size_t i = 0; i < e.childCount(); ++i) {
            walk(*e.child(i));
        }
    };
    walk(root);
}

// Plays the panels one after another in a single scene at one window size. The base class depends
// on the template arguments, so its members are reached through this->.
template <int W, int H> class PanelsAt : public MapPanelsAt<W, H> {
protected:
    // The two frames are stepped even when no folder is set, so a panel has been through them
    // before the text check that follows. With a folder set, "map_city" at 1920 by 1080 becomes
    // map_city_1920x1080.png.
    void Capture(const std::string& name) {
        this->t.step(2);
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(this->t.backend().captureFrame(std::string(dir) + "/" + name + "_" +
                                                       std::to_string(W) + "x" + std::to_string(H) + ".png"));
        }
    }

    void Run() {
        Globle* g = this->g;
        // The shown and the real number are set together, as in SetUp, so the bar is not caught
        // rolling from one to the other.
        g->Money = g->TempMoney = 12345;
        g->Food = g->TempFood = 321;
        g->Year = 1;
        g->Mouth = 4;
        g->Day = 17;
        g->UnBlockDifficulty = 3;
        g->NowDifficulty = 2;
        g->NowHero.HeroJob = "见习骑士";
        g->NowHero.CountryType = CardDateBase::CountryType::QiQiu;
        // Twelve copies of card 1 come first, then up to five different cards, so the deck view
        // has to show repeats as well as single cards, 17 at most.
        this->DeckOf(12, 1);
        for (int n : {3, 7, 12, 20, 33}) {
            // A number with no row in the card table is passed over, which leaves the deck shorter
            // instead of ending the test.
            if (const CardDateBase::Card* row = g->CardRow(n)) {
                g->AllDeck.push_back(*row);
            }
        }
        g->TopRefresh();
        g->OpenBigTips(12);
        Capture("map_topbar_tip");
        hx::Entity* bar = hx::Entity::findWithTag(TopC::kTag);
        ExpectTextsFit(*bar, "top bar");
        // The tip goes before the next panel opens, so that it stays out of the deck view's
        // picture.
        this->top->BigTipsC->Close();

        // Index and panel type have to match: Window gives null when the entity at that index has
        // no component of the type asked for.
        BMDeckShowC* deck = this->template Window<BMDeckShowC>(11);
        deck->entity()->setActive(true);
        deck->CardRefresh();
        Capture("map_deckshow");
        ExpectTextsFit(*deck->entity(), "deck view");
        deck->ColseDeckShow();

        BMChoicDeckC* choice = this->template Window<BMChoicDeckC>(14);
        choice->entity()->setActive(true);
        choice->InsChoiceDeck();
        this->top->BigTipsC->Close();
        choice->Cards[0]->getComponent<CardEvents>()->clickevent();
        Capture("map_choicedeck");
        ExpectTextsFit(*choice->entity(), "deck choice");
        choice->entity()->setActive(false);

        // The hero's values, skills and items are filled in before InsStats, so they are in place
        // when the panel is set up.
        g->NowHero.MaXHealth = 40;
        g->NowHero.DamageHealth = 4;
        g->NowHero.MaXAttack = 8;
        g->NowHero.MaXMagic = 6;
        g->NowHero.LastJob = "学徒 侍从";
        g->NowHero.Actives = {1, 2, 0, 0};
        g->NowHero.Passives = {3, 4};
        g->EquipItems = {1, 0, 0, 0, 0, 0, 0, 0, 0};
        g->PackItems = {2, 3};
        BMStatsC* stats = this->template Window<BMStatsC>(6);
        stats->entity()->setActive(true);
        stats->InsStats();
        stats->ShowActive();
        Capture("map_herostats");
        ExpectTextsFit(*stats->entity(), "hero stats");
        stats->ShowPassive();
        Capture("map_herostats_passive");
        stats->Esc();

        // The mini map of the region with the run's relations.
        g->CountryDic.clear();
        // The dictionary was emptied first, so the mini map gets exactly three relations: a high
        // one, a middle one and a low one.
        g->CountryDic.insert_or_assign(CardDateBase::CountryType::GaoTa, 8);
        g->CountryDic.insert_or_assign(CardDateBase::CountryType::YiNa, 5);
        g->CountryDic.insert_or_assign(CardDateBase::CountryType::LongYa, 2);
        if (!this->map->Grids.empty()) {
            this->map->NowGrid = this->map->Grids[40];
        }
        BMMapC* mini = this->template Window<BMMapC>(8);
        mini->entity()->setActive(true);
        mini->InsLMap();
        Capture("map_minimap");
        ExpectTextsFit(*mini->entity(), "mini map");
        mini->ColseMap();

        // The main city's panel and its army base with two cards stationed.
        BMCityC* city = this->template Window<BMCityC>(0);
        city->entity()->setActive(true);
        // The main city goes by -1 here, where other cities go by the number of their cell.
        city->InsCity(-1);
        Capture("map_city");
        ExpectTextsFit(*city->entity(), "city panel");
        city->entity()->setActive(false);
        BMAmybaseC* base = this->template Window<BMAmybaseC>(1);
        base->entity()->setActive(true);
        base->InsAmyBase(-1);
        for (int i = 0; i < 2; ++i) {
            // Both passes click whichever card stands first at that moment. The frame in between
            // lets the first click take effect before child 0 is looked up again.
            base->List->child(0)->template getComponent<CardEvents>()->clickevent();
            this->t.step();
        }
        Capture("map_armybase");
        ExpectTextsFit(*base->entity(), "army base");
        base->entity()->setActive(false);

        // The height is taken from the window, so the tip keeps its distance of 90 from that edge:
        // 990 at 1080 and 630 at 720.
        this->map->TopFoodTipsC->SetShow("每走一格消耗7点粮食", 400, static_cast<float>(H) - 90, 0);
        Capture("map_tooltip");
    }
};

// TEST_F builds a class name out of the fixture's name, and a comma between template arguments
// would split the macro's arguments, so both sizes get a plain class.
class Panels1080 : public PanelsAt<1920, 1080> {};
class Panels720 : public PanelsAt<1280, 720> {};

TEST_F(Panels1080, EveryPanelAt1920x1080) {
    Run();
}
TEST_F(Panels720, EveryPanelAt1280x720) {
    Run();
}

} // namespace
