/*
 * Writes the state of the run into the bar's labels and routes its buttons and the Cancel key.
 * TopRefresh splits on ActNumber: zero means a tower run, anything else the campaign, and each
 * branch sets the positions and visibility the other one changes. OpenMap and OpenDeck pick their
 * target by the active scene, and both give way to a guided page on the map. For the Cancel key,
 * update looks at the windows as they are now and as lateUpdate left them a frame earlier, so a
 * key press that closes a window does not also open the settings.
 */
#include "game/map/TopC.h"

#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/frontend/CancelKey.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

#include <algorithm>

namespace {

constexpr int kTipFoodCost = 7;
constexpr int kMapClickSound = 3;
constexpr int kTowerRankWord = 6, kTowerStepWord = 7;

void SetX(const hx::Handle<hx::Entity>& group, float x) {
    if (!group) {
        return;
    }
    if (auto* rt = group->getComponent<hx::ui::RectTransform>()) {
        rt->anchoredPosition.x = x;
    }
}

// The label is written even while the badge is hidden.
void SetBadge(const hx::Handle<hx::Entity>& badge, bool shown, const std::string& label) {
    if (!badge) {
        return;
    }
    badge->setActive(shown);
    if (hx::Entity* text = badge->findChild("Text")) {
        if (auto* t = text->getComponent<hx::ui::Text>()) {
            t->text = label;
        }
    }
}

// An index outside the table gives an empty string, so missing data shortens a label and never
// reads past the end.
std::string Word(const std::vector<std::string>& words, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < words.size() ? words[static_cast<std::size_t>(i)]
                                                                : std::string();
}

BMEventC* MapEvents() {
    BMapC* map = BMapC::Ins();
    return map ? map->entity()->getComponent<BMEventC>() : nullptr;
}

} // namespace

// A cost of 0 leaves the text white; 1 gives green 215 and blue 175 of 255. Blue falls twice as
// fast and is held at 0 from a cost of 4, green from 7, so the text runs from white through orange
// to red.
hx::Color TopC::FoodTint(int c) {
    const float green = static_cast<float>(std::max(0, 255 - 40 * c)) / 255.0f;
    const float blue = static_cast<float>(std::max(0, 255 - 80 * c)) / 255.0f;
    return {1, green, blue, 1};
}

std::string TopC::DateText(int year, int month, int day, const std::vector<std::string>& words) {
    return std::to_string(year) + Word(words, 0) + std::to_string(month) + Word(words, 1) +
           std::to_string(day) + Word(words, 2);
}

// Reads index 1 unchecked, so UnBlockTeach must hold at least two entries.
bool TopC::GuidedPageUp(const Globle& g) {
    return g.UnBlockTeach[1] == 1;
}

void TopC::TopRefresh() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    const std::string deck = std::to_string(g->AllDeck.size());
    if (g->ActNumber != 0) {
        if (HeroJob) {
            HeroJob->text = g->NowHero.HeroJob;
        }
        if (Money) {
            Money->text = std::to_string(g->Money);
        }
        // One cost feeds both the tip and the tint, so a tinted number and the tip go together.
        const int c = g->GetFoodCost();
        if (c > 0) {
            g->OpenBigTips(kTipFoodCost);
        }
        if (Food) {
            Food->color = FoodTint(c);
            Food->text = std::to_string(g->Food);
        }
        if (Day) {
            Day->text = DateText(g->Year, g->Mouth, g->Day,
                                 g->HeroDateBase ? g->HeroDateBase->TimeStr : std::vector<std::string>{});
        }
        if (Amy) {
            Amy->text = deck;
        }
        // Undoes the tower layout below, which moves the date into the space of the hidden food
        // group.
        SetX(MoneyGo, kMoneyX);
        SetX(DayGo, kDayX);
        if (FoodGo) {
            FoodGo->setActive(true);
        }
        const std::vector<std::string> names =
            g->CardDateBase ? g->CardDateBase->DifficultyName : std::vector<std::string>{};
        SetBadge(difficulty, g->UnBlockDifficulty > 0, Word(names, g->NowDifficulty));
        return;
    }
    // A tower run: the rank on the badge, the step in the date's place, no food.
    const std::vector<std::string> words =
        g->EnemyDateBase ? g->EnemyDateBase->PataTextDate : std::vector<std::string>{};
    // In a tower run the date fields are reused: Year is the rank, Day the step and Mouth the
    // number of steps shown after the slash.
    SetBadge(difficulty, true, Word(words, kTowerRankWord) + std::to_string(g->Year));
    if (HeroJob) {
        const std::string* name =
            g->CardDateBase ? g->CardDateBase->JobNameDic.find(g->NowHero.JobType) : nullptr;
        HeroJob->text = name ? *name : std::string();
    }
    if (Money) {
        Money->text = std::to_string(g->Money);
    }
    SetX(MoneyGo, kTowerMoneyX);
    if (FoodGo) {
        FoodGo->setActive(false);
    }
    if (Day) {
        Day->text = Word(words, kTowerStepWord) + std::to_string(g->Day) + " / " + std::to_string(g->Mouth);
    }
    SetX(DayGo, kTowerDayX);
    if (Amy) {
        Amy->text = deck;
    }
}

void TopC::OpenMap() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (Globle::ActiveScene() == SceneNames::BigMap) {
        if (GuidedPageUp(*g)) {
            return;
        }
        if (BMEventC* events = MapEvents()) {
            events->MapEvent();
        }
    }
    // Heard in other scenes too, where no map opens; only a guided page on the map silences it.
    // The deck button has a ButtonSound of its own, so OpenDeck plays nothing.
    g->ClickAudio(kMapClickSound);
}

void TopC::OpenDeck() {
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    const std::string scene = Globle::ActiveScene();
    if (scene == SceneNames::BigMap) {
        if (GuidedPageUp(*g)) {
            return;
        }
        if (BMEventC* events = MapEvents()) {
            events->DeckShow();
        }
    } else if (scene == SceneNames::Tower) {
        if (PataC* tower = PataC::Ins()) {
            tower->OpenDeckShow();
        }
    }
}

// TopRefresh writes the final totals first, then a running roll overrides them: with Money 120 and
// TempMoney 90 the label shows 90. Food is left alone in a tower run, where its group is hidden.
void TopC::ShowRunNow() {
    TopRefresh();
    if (const Globle* g = Globle::Ins()) {
        // A roll under way goes on from the number it had reached.
        if (Money && g->TempMoney != g->Money) {
            Money->text = std::to_string(g->TempMoney);
        }
        if (Food && g->ActNumber != 0 && g->TempFood != g->Food) {
            Food->text = std::to_string(g->TempFood);
        }
    }
}

void TopC::start() {
    // On the map every window of the switcher keeps the Cancel key for itself (its own close).
    if (NowWindows.empty()) {
        // Only an empty list is filled, so windows handed over by PlaceInBattle stay as they are.
        if (BMEventC* events = MapEvents()) {
            NowWindows = events->UiWindows;
        }
    }
}

bool TopC::AnyWindowOpen() const {
    // Tests the whole hierarchy, so a window under a hidden parent counts as closed.
    return std::any_of(NowWindows.begin(), NowWindows.end(),
                       [](const hx::Handle<hx::Entity>& w) { return w && w->activeInHierarchy(); });
}

void TopC::update() {
    if (!CancelKey::TakeUnlayered(*entity())) {
        return; // not pressed, or an open window or panel takes it
    }
    const Globle* g = Globle::Ins();
    if (g && GuidedPageUp(*g)) {
        return;
    }
    // A window the same key closed earlier in this frame still counts as open.
    if (windowOpenLastFrame_ || AnyWindowOpen()) {
        return;
    }
    PressSetting();
}

void TopC::lateUpdate() {
    // Runs after update, which therefore reads the previous frame's value. If a window is open in
    // frame 10 and the key closes it early in frame 11, update still sees true and stops; the flag
    // drops here, and a press in frame 12 reaches the settings.
    windowOpenLastFrame_ = AnyWindowOpen();
}

void TopC::PressSetting() {
    if (!Setting) {
        return;
    }
    if (Setting->onClick.listenerCount() == 0) {
        // Logged once per bar, or every press would repeat the warning.
        if (!settingNoted_) {
            settingNoted_ = true;
            hx::Log::warning("TopC: no settings panel in this scene yet; the settings button does nothing");
        }
        return;
    }
    Setting->click();
}
