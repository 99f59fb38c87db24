#pragma once

// The top bar of the map, battle and tower scenes, one interface object tagged "Top": the hero's job,
// money, food, the date (the tower's rank step), the deck size and the difficulty, the map and deck
// buttons, the settings button (which the "Cancel" key presses while no listed window is open) and the
// one-time tips panel. The game-state object redraws it (Globle::TopRefresh), rolling the money and food
// numbers into `Money` and `Food` first.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class BigTipsC;
class Globle;

class TopC : public hx::Component {
    HX_COMPONENT(TopC)

public:
    static constexpr const char* kTag = "Top";

    hx::Handle<hx::Entity> MoneyGo; // the money, food and date groups (moved or hidden in the tower)
    hx::Handle<hx::Entity> FoodGo;
    hx::Handle<hx::Entity> DayGo;
    hx::Handle<hx::Entity> difficulty; // the difficulty badge; its child "Text" holds the label
    hx::Handle<hx::ui::Text> HeroJob;
    hx::Handle<hx::ui::Text> Money;
    hx::Handle<hx::ui::Text> Food;
    hx::Handle<hx::ui::Text> Day;
    hx::Handle<hx::ui::Text> Amy; // the deck size
    // Windows of the scene that keep the "Cancel" key from pressing the settings button while open.
    std::vector<hx::Handle<hx::Entity>> NowWindows;
    hx::Handle<hx::ui::Button> Setting;
    hx::Handle<::BigTipsC> BigTipsC;
    HX_FIELDS(MoneyGo, FoodGo, DayGo, difficulty, HeroJob, Money, Food, Day, Amy, NowWindows, Setting,
              BigTipsC)

    // Redraws the bar from Globle: the campaign's job, money, food (tinted by the step's extra cost),
    // date, deck size and difficulty; in a tower run the job's name, money, rank and step.
    void TopRefresh();
    // The map button: the mini map (on the map), then click sound 3.
    void OpenMap();
    // The deck button: the deck view of the map or of the tower.
    void OpenDeck();

    void start() override;
    void update() override;
    void lateUpdate() override;

    // ---- Rules, usable without a scene ----
    // The food text's tint for an extra food cost per step of c.
    static hx::Color FoodTint(int c);
    // "1年2月3日" from the three date words.
    static std::string DateText(int year, int month, int day, const std::vector<std::string>& words);
    // True when a guided tutorial page is up (the bar's buttons and the Cancel key do nothing then).
    static bool GuidedPageUp(const Globle& g);

    // The bar (a screen canvas of its own, tagged "Top") with its tips panel, as in every scene that has
    // it; in "BigMap" its elements carry their hover tips.
    static TopC* Create();
    // The bar in the battle scene: `windows` keep the Cancel key (the battle's dim overlay is up while a
    // skill aims and while the pile list shows); the tips panel stands over the free grass at the bottom
    // left instead of over the board.
    static TopC* PlaceInBattle(std::vector<hx::Handle<hx::Entity>> windows);

    // The bar's height in canvas units (1080 lines): the battle's camera keeps its world below it.
    static constexpr float kBarHeight = 80;

    // Where the money and date groups stand in the tower (the food group is hidden there), and in a
    // campaign (canvas units from the bar's left).
    static constexpr float kMoneyX = 330, kDayX = 800, kTowerMoneyX = 330, kTowerDayX = 580;

private:
    // Fills the labels from the run at once: a new scene is drawn before any start() runs.
    void ShowRunNow();
    bool AnyWindowOpen() const;
    void PressSetting();

    bool windowOpenLastFrame_ = false;
    bool settingNoted_ = false;
};
