/*
 * Runs the start scene by switching the visibility of the Menu, the Windows and the Load panel.
 * Handlers that open a window usually hide the others first; the tower shop is the exception.
 * Scene changes pass from LoadBigMap into the LoadTask coroutine, which returns to the menu when
 * nothing can be loaded. Run data travels through Globle, so ContinueSave and TeachStart fill it
 * before they start loading. ProfileChosen decides whether the menu offers runs or sends the
 * player to the profile screen.
 */
#include "game/frontend/StartMenuC.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/EventsDateBase.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/frontend/FileC.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/MenuRules.h"
#include "game/frontend/SettingC.h"
#include "game/frontend/StartChoice.h"

namespace {

// Tests only that the file is there; whether it can be read shows when ContinueSave opens it.
bool SaveExists(bool tower) {
    return hx::Files::exists(hx::Paths::dataPath(tower ? SaveNew::TowerFile : SaveNew::CampaignFile));
}

void Show(const hx::Handle<hx::Entity>& e, bool show) {
    if (e) {
        e->setActive(show);
    }
}

// An empty handle counts as not shown, so windows that were not built need no separate test.
bool Shown(const hx::Handle<hx::Entity>& e) {
    return e && e->activeSelf();
}

// What the player is told when a button leads where this build cannot go yet.
const char* NotOpenText(int goType) {
    switch (goType) {
    case MenuRules::GoMap:
        return "征途地图尚未开放。";
    case MenuRules::GoBattle:
        return "战斗场景尚未开放。";
    default:
        return "塔楼尚未开放，敬请期待。";
    }
}

} // namespace

void StartMenuC::awake() {
    // Adds empty handles up to kWindowCount and keeps the entries already set, so every window
    // index can be addressed.
    Windows.resize(kWindowCount);
    // The map events with their log templates: the table Globle loaded from "AB/datebm.date".
    if (Globle* g = Globle::Ins(); g && !g->IsAndroid && !EventsDateBase) {
        // The leading :: names the type, because inside this class the member of the same name
        // hides it.
        EventsDateBase = g->entity()->getComponentInChildren<::EventsDateBase>(true);
    }
}

hx::Entity* StartMenuC::Window(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Windows.size()) {
        return nullptr;
    }
    return Windows[static_cast<std::size_t>(index)].get();
}

bool StartMenuC::CanOpen(int GoType) {
    // An unknown GoType has no scene name and counts as not openable.
    const char* scene = MenuRules::SceneOf(GoType);
    return scene && hx::SceneManager::current().hasScene(scene);
}

void StartMenuC::ShowNotice(const std::string& text) {
    if (!Notice) {
        return;
    }
    if (hx::Entity* line = Notice->findChild("Text")) {
        if (auto* t = line->getComponent<hx::ui::Text>()) {
            t->text = text;
        }
    }
    Notice->setActive(true);
    // Unscaled time keeps the notice from hanging when game time is slowed or stopped. A new
    // notice restarts the period: shown at 10.0 it ends at 12.5, shown again at 11.0 it ends at
    // 13.5.
    noticeUntil_ = hx::Time::unscaledTimeAsDouble() + kNoticeSeconds;
}

bool StartMenuC::ProfileChosen() const {
    Globle* g = Globle::Ins();
    if (!g || !g->IsFileReadNow() || g->FileNumber < 1 || g->FileNumber > FileC::kSlots) {
        return false;
    }
    // Globle counts slots from 1 and the list from 0, so profile 3 is index 2. The size test comes
    // before the lookup because the list may be shorter than kSlots.
    const auto slot = static_cast<std::size_t>(g->FileNumber - 1);
    return slot < g->NowFile.FileNumber.size() && g->NowFile.FileNumber[slot] != 0 &&
           g->NowProfile() != nullptr;
}

void StartMenuC::start() {
    Globle* g = Globle::Ins();
    if (!g) {
        hx::Log::error("StartMenuC: no Globle in scene Start");
        return;
    }
    // An empty name in the table leaves the picture set in the scene.
    if (BG && g->CardDateBase && !g->CardDateBase->BG.empty()) {
        BG->spriteName = g->CardDateBase->BG.text();
    }
    if (Title && g->CardDateBase && !g->CardDateBase->Title.empty()) {
        Title->spriteName = g->CardDateBase->Title.text();
    }

    if (g->LoadType != 0) {
        std::optional<MenuRules::Resume> resume = MenuRules::ResumeFor(g->LoadType);
        if (!resume) {
            return; // an unknown restore: the scene as laid out, nothing started
        }
        if (CanOpen(resume->goType)) {
            // The return skips the whole menu setup. If the load then fails, LoadTask calls
            // BackToMenu, which sets the buttons.
            Resume(resume->goType, resume->tower);
            return;
        }
        // A save of a mode this build cannot open yet: say so and show the menu.
        g->LoadType = 0;
        ShowNotice(NotOpenText(resume->goType));
    }

    ContinueButtons();
    if (hx::Entity* w = Window(kSetting)) {
        if (auto* setting = w->getComponent<SettingC>()) {
            setting->InsSetting();
        }
    }
    g->ChangeBGM(0);
    g->ActNumber = 1;
    g->BeginTiming = false;

    if (g->IsFileReadNow()) {
        g->RefreshFile();
        // Before the test below: the profile screen's refresh also rebuilds a lost slot index.
        if (hx::Entity* w = Window(kProfiles)) {
            if (auto* files = w->getComponent<FileC>()) {
                files->FileRefresh();
            }
        }
    }
    if (ProfileChosen()) {
        if (FileName) {
            FileName->text = g->FileName;
        }
        RunButtons();
    } else {
        // ContinueButtons looked at the saves and the tutorial state, not at the profile, so
        // NoProfileButtons must hide the continue buttons it may have shown.
        ChoiceFile();
        NoProfileButtons();
    }
}

// Globle is used without a null test here; start checks it before calling.
void StartMenuC::Resume(int goType, bool tower) {
    Globle* g = Globle::Ins();
    if (tower) {
        g->ActNumber = 0;
    }
    LoadBigMap(goType);
    // Only a battle clears the restore mark; for the other targets LoadType keeps its value
    // through this call.
    if (goType == MenuRules::GoBattle) {
        g->LoadType = 0;
    }
    g->ChangeBGM(-1);
}

void StartMenuC::update() {
    // A negative noticeUntil_ means no notice is being timed.
    if (Notice && noticeUntil_ >= 0 && hx::Time::unscaledTimeAsDouble() >= noticeUntil_) {
        Notice->setActive(false);
        noticeUntil_ = -1;
    }
    Globle* g = Globle::Ins();
    if (g && g->IsTest && hx::Input::getKeyDown(hx::Key::F)) {
        for (const std::string& record : NowFile.Dates) {
            // The record is passed as an argument, not as the format, so percent signs in it print
            // literally.
            hx::Log::info("%s", record.c_str());
        }
    }
    if (hx::Input::getButtonDown("Cancel")) {
        Cancel();
    }
    // The title belongs to the menu screen alone: a window in front would cut through its letters.
    if (Title) {
        const bool windowOpen =
            std::any_of(Windows.begin(), Windows.end(), [](const auto& w) { return Shown(w); });
        // This is set on every frame, so a change made to the title's visibility elsewhere lasts
        // only until the next update.
        Title->entity()->setActive(!windowOpen);
    }
}

bool StartMenuC::Cancel() {
    // A load in progress cannot be cancelled.
    if (Shown(Load)) {
        return false;
    }
    // An open dropdown list belongs to a window, so it must close before the window does;
    // otherwise one key press would leave the whole window.
    if (MenuKit::CloseOpenDropdown(*entity())) {
        return true;
    }
    if (hx::Entity* w = Window(kSetting); w && w->activeSelf()) {
        auto* setting = w->getComponent<SettingC>();
        // The settings window decides for itself what Escape closes and whether anything did.
        return setting && setting->Cancel();
    }
    if (hx::Entity* w = Window(kProfiles); w && w->activeSelf()) {
        auto* files = w->getComponent<FileC>();
        if (files && files->DialogOpen()) {
            files->Cancel(); // the name box too, typing or not
            return true;
        }
        // The visibility of the profile screen's Esc entity tells whether the screen may be left.
        if (files && Shown(files->Esc)) {
            BackToMenu();
            return true;
        }
        return false; // no profile yet: the screen cannot be left
    }
    for (int index : {kNewGame, kTeachSure, kCollection, kRunLog}) {
        if (hx::Entity* w = Window(index); w && w->activeSelf()) {
            if (index == kNewGame) {
                auto* choice = w->getComponent<StartChoice>();
                // Once a run is starting, Escape has no effect, so the menu cannot come back in
                // the middle of the start.
                if (choice && choice->Starting()) {
                    return false;
                }
            }
            BackToMenu();
            return true;
        }
    }
    return false;
}

// ---- Loading ----

void StartMenuC::LoadBigMap(int GoType) {
    startTask(LoadTask(GoType));
}

void StartMenuC::GoLoadBigMap(int GoType) {
    LoadBigMap(GoType);
}

// The part up to the first co_await picks the tip and swaps the menu for the loading panel; the
// rest runs on later frames and polls the load once per frame.
hx::Task StartMenuC::LoadTask(int GoType) {
    // The tip is drawn now, before a caller reseeds the generator.
    std::string tip;
    if (Globle* g = Globle::Ins(); g && g->CardDateBase) {
        const std::vector<std::string>& talks = g->CardDateBase->LoadTalks;
        const int n = hx::Random::range(0, static_cast<int>(talks.size()));
        // An empty list of tips has no valid index, so this test fails and the tip stays empty.
        if (n >= 0 && static_cast<std::size_t>(n) < talks.size()) {
            tip = talks[static_cast<std::size_t>(n)];
        }
    }
    if (LoadTalk) {
        LoadTalk->text = tip;
    }
    Show(Menu, false);
    HideAllWindows();
    Show(Load, true);
    if (Scrollbar) {
        Scrollbar->setSize(0);
    }
    // Waiting a frame lets the loading panel appear before the scene load begins.
    auto frame = hx::nextFrame();
    co_await frame;

    const char* scene = MenuRules::SceneOf(GoType);
    async = scene ? hx::SceneManager::current().loadAsync(scene) : nullptr;
    // Covers both an unknown GoType and a load that could not be created. The menu is rebuilt so
    // the player is not left on the loading panel, and the notice comes after it.
    if (!async) {
        hx::Log::error("StartMenuC::LoadBigMap(%d): no scene to load", GoType);
        Show(Load, false);
        BackToMenu();
        ShowNotice(NotOpenText(GoType));
        co_return;
    }
    for (;;) {
        if (async->isDone()) {
            async->setAllowActivation(true);
            co_return;
        }
        if (Scrollbar) {
            Scrollbar->setSize(async->progress());
        }
        auto next = hx::nextFrame();
        co_await next;
    }
}

// ---- Menu operations ----

void StartMenuC::HideAllWindows() {
    for (const hx::Handle<hx::Entity>& w : Windows) {
        Show(w, false);
    }
}

void StartMenuC::ContinueButtons() {
    Globle* g = Globle::Ins();
    // TeachEnd sets the first entry to 1 when the tutorial is finished.
    const bool tutorialDone = g && g->UnBlockTeach[0] != 0;
    Show(LoadButton, MenuRules::ShowsContinue(SaveExists(false), tutorialDone));
    Show(PataLoadButton, MenuRules::ShowsContinue(SaveExists(true), tutorialDone));
}

void StartMenuC::RunButtons() {
    Globle* g = Globle::Ins();
    const bool tutorialDone = g && g->UnBlockTeach[0] != 0;
    // Exactly one of the two buttons shows, so the tutorial takes the place of a new game until it
    // is done.
    Show(StartGameButton, tutorialDone);
    Show(TeachButton, !tutorialDone);
}

void StartMenuC::NoProfileButtons() {
    Show(LoadButton, false);
    Show(PataLoadButton, false);
    Show(StartGameButton, false);
    Show(TeachButton, true);
    if (FileName) {
        FileName->text.clear();
    }
}

void StartMenuC::GameStart() {
    HideAllWindows();
    if (hx::Entity* w = Window(kNewGame)) {
        // The panel is activated before InsChoice runs, so the choices are set up on an active
        // window.
        w->setActive(true);
    }
    Show(Menu, false);
    Show(Load, false);
    if (hx::Entity* w = Window(kNewGame)) {
        if (auto* choice = w->getComponent<StartChoice>()) {
            choice->InsChoice();
        }
    }
    ClickAudioOne();
}

void StartMenuC::ContinueSave(bool tower) {
    // The button may be older than the file's removal, so the save is looked for again.
    if (!SaveExists(tower)) {
        return;
    }
    SaveNew save;
    if (!Globle::ReadSaveFile(tower, save)) {
        // Moved aside by the reader: the button goes with it, nothing else changes.
        ContinueButtons();
        ShowNotice("存档无法读取，已另行保存以便排查。");
        return;
    }
    const int goType = MenuRules::GoTypeOf(save.InFight, tower);
    // Tested before BeLoadGame, so a mode that cannot open leaves the state in Globle as it was.
    if (!CanOpen(goType)) {
        ShowNotice(NotOpenText(goType));
        return;
    }
    Globle* g = Globle::Ins();
    g->BeLoadGame(save);
    g->LoadType = MenuRules::LoadTypeOf(save.InFight, tower);
    LoadBigMap(goType);
    // Seeding must follow LoadBigMap, because LoadTask draws its tip from the same generator.
    // Seeded earlier, the restored run would begin one draw further along its sequence.
    hx::Random::initState(g->RandomSeed);
    ClickAudioOne();
}

void StartMenuC::GameLoad() {
    ContinueSave(false);
}

void StartMenuC::PataLoad() {
    ContinueSave(true);
}

void StartMenuC::TeachSure() {
    HideAllWindows();
    if (hx::Entity* w = Window(kTeachSure)) {
        w->setActive(true);
    }
    Show(Menu, false);
    Show(Load, false);
    ClickAudioOne();
}

void StartMenuC::TeachStart() {
    // Tested first, so the tutorial's data is not set up when the map cannot open.
    if (!CanOpen(MenuRules::GoMap)) {
        ShowNotice(NotOpenText(MenuRules::GoMap));
        return;
    }
    Globle::Ins()->InsTeachDate();
    LoadBigMap(MenuRules::GoMap);
    ClickAudioTwo();
}

void StartMenuC::TeachEnd() {
    Globle* g = Globle::Ins();
    // The result goes to three places: Globle's working state, the cached profile that is saved,
    // and this component's NowFile copy. They must agree, since the menu buttons read the first.
    g->UnBlockTeach = {1, 0, 0, 0};
    // The profile is Globle's cached record of the chosen slot: changed there and written whole.
    if (FileDateNew* p = g->NowProfile()) {
        p->TeachList = g->UnBlockTeach;
        g->SaveNowProfile();
    } else {
        hx::Log::warning("StartMenuC::TeachEnd: no profile to mark the tutorial done in");
    }
    NowFile.TeachList = g->UnBlockTeach;
    // Removed before BackToMenu, whose ContinueButtons then finds no campaign save to offer.
    hx::Files::remove(hx::Paths::dataPath(SaveNew::CampaignFile));
    BackToMenu();
}

void StartMenuC::GameSet() {
    HideAllWindows();
    hx::Entity* w = Window(kSetting);
    if (!w) {
        return;
    }
    // Unlike TeachSure or OpenAlone, this leaves the Menu entity as it is.
    w->setActive(true);
    if (auto* setting = w->getComponent<SettingC>()) {
        setting->OpenSetting();
    }
    ClickAudioOne();
}

void StartMenuC::GameEsc() {
    ClickAudioOne();
    if (hx::Engine* engine = hx::Engine::current()) {
        engine->quit();
    }
}

void StartMenuC::OpenAlone(int index, const char* notOpen) {
    hx::Entity* w = Window(index);
    // A missing window is noticed before anything is hidden, so the player stays on the current
    // screen.
    if (!w) {
        ShowNotice(notOpen);
        ClickAudioOne();
        return;
    }
    HideAllWindows();
    Show(Menu, false);
    Show(Load, false);
    w->setActive(true);
    ClickAudioOne();
}

void StartMenuC::AllCard() {
    OpenAlone(kCollection, "收藏馆尚未开放。");
}

void StartMenuC::AllLog() {
    OpenAlone(kRunLog, "战绩记录尚未开放。");
}

// Leaves the other windows alone, because the shop button on the new-game panel opens it over that
// panel.
void StartMenuC::OpenPataShop() {
    hx::Entity* w = Window(kPataShop);
    if (!w) {
        ShowNotice("塔楼商店尚未开放。");
    } else {
        w->setActive(true);
    }
    ClickAudioTwo();
}

void StartMenuC::ChoiceFile() {
    // Keeps a profile click from interrupting a load. BackToMenu hides the loading panel before
    // calling here, so its own call gets through.
    if (Shown(Load)) {
        return;
    }
    HideAllWindows();
    Show(Menu, false);
    Show(Load, false);
    if (hx::Entity* w = Window(kProfiles)) {
        w->setActive(true);
        if (auto* files = w->getComponent<FileC>()) {
            files->FileRefresh();
        }
    }
    ClickAudioOne();
}

void StartMenuC::BackToMenu() {
    HideAllWindows();
    Show(Menu, true);
    Show(Load, false);
    ContinueButtons();
    // Without a usable profile, going back ends on the profile screen: ChoiceFile hides the Menu
    // that was just shown.
    if (ProfileChosen()) {
        if (FileName) {
            FileName->text = Globle::Ins()->FileName;
        }
        if (hx::Entity* w = Window(kProfiles)) {
            if (auto* files = w->getComponent<FileC>()) {
                files->FileRefresh();
            }
        }
        RunButtons();
    } else {
        ChoiceFile();
        NoProfileButtons();
    }
    ClickAudioTwo();
}

// Goes by the save files alone, whereas ContinueButtons also weighs the tutorial state.
void StartMenuC::HaveCunDang() {
    Show(LoadButton, SaveExists(false));
    Show(PataLoadButton, SaveExists(true));
}

void StartMenuC::ClickAudioOne() {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(0);
    }
}

void StartMenuC::ClickAudioTwo() {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(1);
    }
}
