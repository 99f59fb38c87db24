/*
 * Keeps the settings panel, the stored settings and the running game in step. A control's handler
 * writes its key to the store first and then applies it, mostly through VideoSure or ApplyVolumes,
 * which read the store again and not the control. MakeUISameWithDate goes the other way, from
 * store to controls, without firing handlers. Closing goes one layer at a time through Cancel,
 * shared by update and Toggle, with closedInFrame_ keeping both from acting on one key press. The
 * run commands work on Globle and the save files and mostly end by loading the start scene.
 */
#include "game/frontend/SettingC.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/frontend/CancelKey.h"
#include "game/frontend/FrameRate.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/MenuRules.h"
#include "game/frontend/SettingCLayout.h"
#include "game/frontend/SettingRules.h"
#include "game/hero/HeroC.h"
#include "game/hero/SkillC.h"
#include "game/minions/MinionC.h"

#include <cmath>
#include <cstdio>

namespace {

// Falls back to the key table's default when nothing is stored, and to 0 for a key the table does
// not know. Decimal settings are read with getFloat instead, since a default here is cut to a
// whole number.
int StoredInt(std::string_view key) {
    const SettingRules::Key* k = SettingRules::Find(key);
    return hx::Settings::getInt(std::string(key), k ? static_cast<int>(k->def) : 0);
}

void StoreBool(const char* key, bool on) {
    hx::Settings::setInt(key, on ? 1 : 0);
}

void Show(const hx::Handle<hx::Entity>& e, bool show) {
    if (e) {
        e->setActive(show);
    }
}

bool SaveExists(bool tower) {
    return hx::Files::exists(hx::Paths::dataPath(tower ? SaveNew::TowerFile : SaveNew::CampaignFile));
}

std::string Decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

} // namespace

// ---- Building and the controls ----

void SettingC::InsSetting() {
    const Globle* g = Globle::Ins();
    const bool android = g && g->IsAndroid;
    Show(PcSetGo, !android);
    Show(AndroidSetGo, android);
    // Runs before the two applying calls so that missing keys have their defaults stored by then.
    MakeUISameWithDate();
    VideoSure();
    ApplyVolumes();
}

// Sets both volumes from the store, so a slider handler must store its value before calling this.
// Without an audio system nothing happens and the stored values wait for the next call.
void SettingC::ApplyVolumes() {
    if (hx::AudioSystem* audio = hx::AudioSystem::current()) {
        audio->mixer().setFloat("MusicVolume", SettingRules::VolumeDb(StoredInt("Music")));
        audio->mixer().setFloat("SoundVolume", SettingRules::VolumeDb(StoredInt("Sound")));
    }
}

void SettingC::MakeUISameWithDate() {
    // Each key in the table's order takes its stored value, or its default, which is then stored.
    for (const SettingRules::Key& k : SettingRules::Keys()) {
        const std::string key(k.name);
        if (!hx::Settings::has(key)) {
            if (k.decimal) {
                hx::Settings::setFloat(key, k.def);
            } else {
                hx::Settings::setInt(key, static_cast<int>(k.def));
            }
        }
    }
    // The controls show the store; setting them here stores nothing again.
    if (Dpi) {
        Dpi->setValue(std::clamp(StoredInt("Dpi"), 0, static_cast<int>(Dpi->options.size()) - 1), false);
        Dpi->refreshShownValue();
    }
    if (IsFullScreen) {
        IsFullScreen->setIsOn(StoredInt("FullScreen") != 0, false);
    }
    const int music = StoredInt("Music");
    const int sound = StoredInt("Sound");
    if (Music) {
        Music->setValue(static_cast<float>(music), false);
    }
    if (MusicText) {
        MusicText->text = std::to_string(music);
    }
    if (Sound) {
        Sound->setValue(static_cast<float>(sound), false);
    }
    if (SoundText) {
        SoundText->text = std::to_string(sound);
    }
    if (UIWindos) {
        UIWindos->setValue(std::clamp(StoredInt("WinBig"), 0, static_cast<int>(UIWindos->options.size()) - 1),
                           false);
        UIWindos->refreshShownValue();
    }
    if (Fps) {
        const int fps = StoredInt("Fps");
        const int last = static_cast<int>(Fps->options.size()) - 1;
        // Any value outside the list shows the last entry. With four options, 0 to 2 show
        // themselves, while -1 or 7 shows entry 3.
        Fps->setValue(fps >= 0 && fps < last ? fps : last, false);
        Fps->refreshShownValue();
    }
    const float speed = hx::Settings::getFloat("ScreenSpeed", 1.0f);
    if (ScreenSpeed) {
        ScreenSpeed->setValue(SettingRules::SliderOfScreenSpeed(speed), false);
    }
    if (ScreenSpeedText) {
        ScreenSpeedText->text = Decimal(speed);
    }
    // Pairs each on/off control with its key. The names differ in places, such as ShowMinionCard
    // and "MinionCard", and the key must match the one its handler stores. The pointers refer to
    // the handles, so a control that was not built is skipped.
    const std::pair<hx::Handle<hx::ui::Toggle>*, const char*> toggles[] = {
        {&VSync, "VSync"},
        {&ShowMinionCard, "MinionCard"},
        {&ShowEnemyCard, "EnemyCard"},
        {&ShowButton, "ShowButton"},
        {&ShowGrid, "ShowGrid"},
        {&ShowKey, "ShowKey"},
        {&AndroidQuickChoiceItem, "AndroidQuickChoiceItem"}};
    for (const auto& [toggle, key] : toggles) {
        if (*toggle) {
            (*toggle)->setIsOn(StoredInt(key) != 0, false);
        }
    }
    hx::Settings::save();
    RunButtons();
    const bool inMenu = Globle::ActiveScene() == SceneNames::Start;
    Show(BackStartButton, !inMenu);
}

void SettingC::RunButtons() {
    const Globle* g = Globle::Ins();
    // Both buttons need a run whose save is on disk. ActNumber 0 means a tower run, so it chooses
    // which of the two files is looked for.
    const bool show =
        g && g->UnBlockTeach[0] != 0 && g->UnBlockTeach[1] == 0 && SaveExists(g->ActNumber == 0);
    Show(LoadButton, show);
    Show(GiveUpButton, show);
}

void SettingC::OpenSetting() {
    const Globle* g = Globle::Ins();
    if (g && g->UnBlockTeach[1] == 1) {
        return; // a guided tutorial page is up
    }
    entity()->setActive(true);
    MakeUISameWithDate();
    // Must come after MakeUISameWithDate, which would otherwise put the stored size back over the
    // window's real one.
    ShowWindowAsItIs();
}

void SettingC::ShowWindowAsItIs() {
    const std::optional<hx::ScreenMode> now = hx::Screen::CurrentMode();
    if (!now) {
        return;
    }
    if (IsFullScreen) {
        IsFullScreen->setIsOn(now->fullScreen, false);
    }
    if (Dpi) {
        const int dpi = SettingRules::DpiOf(now->width, now->height);
        // A size without a list entry is written into the caption only. The dropdown's value stays
        // at the stored choice, and no handler runs, so the store is not changed.
        if (dpi >= 0 && dpi < static_cast<int>(Dpi->options.size())) {
            Dpi->setValue(dpi, false);
            Dpi->refreshShownValue();
        } else if (Dpi->captionText) {
            Dpi->captionText->text = SettingRules::SizeName(now->width, now->height); // not in the list
        }
    }
}

void SettingC::ColseSetting() {
    // The question is hidden along with the panel, or it would still be up when the panel is next
    // opened.
    Show(SureGiveUp, false);
    entity()->setActive(false);
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(1);
    }
}

// Closes one layer per call, innermost first: an open dropdown list, then the give-up question,
// then the panel. False means the panel was not showing, which Toggle takes as the sign to open
// it.
bool SettingC::Cancel() {
    if (!entity()->activeInHierarchy()) {
        return false;
    }
    if (MenuKit::CloseOpenDropdown(*entity())) {
        return true;
    }
    if (SureGiveUp && SureGiveUp->activeSelf()) {
        NoGiveUp();
        return true;
    }
    ColseSetting();
    return true;
}

// ---- Display ----

std::array<int, 2> SettingC::GetDpiDate(int rank) {
    return SettingRules::Resolution(rank);
}

// Builds the whole screen mode from the store, so SetDpi, SetFullScreen and SetFps each store
// their key before calling it. Changing one of them sends the others again with their stored
// values.
void SettingC::VideoSure() {
    const std::array<int, 2> size = GetDpiDate(StoredInt("Dpi"));
    const int fps = StoredInt("Fps");
    hx::ScreenMode mode;
    mode.width = size[0];
    mode.height = size[1];
    mode.fullScreen = StoredInt("FullScreen") != 0;
    mode.refreshRate = FrameRate::RefreshOf(fps);
    hx::Screen::SetResolution(mode);
    // The refresh rate is also the frame cap, which holds where vertical sync does nothing.
    hx::Screen::SetFrameRateCap(FrameRate::CapFor(fps, hx::Screen::DisplayRefreshRate()));
}

void SettingC::SetDpi(int vavle) {
    hx::Settings::setInt("Dpi", vavle);
    VideoSure();
}

void SettingC::SetFullScreen(bool IsFS) {
    StoreBool("FullScreen", IsFS);
    VideoSure();
}

void SettingC::SetFps(int vavle) {
    hx::Settings::setInt("Fps", vavle);
    VideoSure();
}

void SettingC::SetVSync(bool IsOn) {
    StoreBool("VSync", IsOn);
    hx::Screen::SetVSync(IsOn);
}

void SettingC::SetWinBig(int vavle) {
    hx::Settings::setInt("WinBig", vavle);
    // A choice without a scale is still stored, but the panel keeps its present size.
    if (std::optional<float> scale = SettingRules::PanelScale(vavle)) {
        entity()->transform().setLocalScale({*scale, *scale, 0});
    }
}

// ---- Sound ----

void SettingC::SetMusic() {
    if (!Music) {
        return;
    }
    const int value = static_cast<int>(Music->value());
    hx::Settings::setInt("Music", value);
    if (MusicText) {
        MusicText->text = std::to_string(value);
    }
    ApplyVolumes();
}

void SettingC::SetSound() {
    if (!Sound) {
        return;
    }
    const int value = static_cast<int>(Sound->value());
    hx::Settings::setInt("Sound", value);
    if (SoundText) {
        SoundText->text = std::to_string(value);
    }
    ApplyVolumes();
    // A drag calls this for many values, so the sample sound is only marked as due and update
    // plays it once on release. A change made without the mouse button held plays nothing.
    if (hx::Input::getMouseButton(0) && !DingSwich) {
        DingSwich = true;
    }
}

void SettingC::SetScreenSpeed() {
    if (!ScreenSpeed) {
        return;
    }
    // The slider has its own scale: the store and the text hold the converted speed, and
    // MakeUISameWithDate converts back with SliderOfScreenSpeed. The two conversions must stay
    // inverse to each other.
    const float speed = SettingRules::ScreenSpeedOfSlider(ScreenSpeed->value());
    hx::Settings::setFloat("ScreenSpeed", speed);
    if (ScreenSpeedText) {
        ScreenSpeedText->text = Decimal(speed);
    }
    if (hx::Input::getMouseButton(0)) {
        DingSwich = true;
    }
}

void SettingC::Toggle() {
    // If update closed the panel earlier in this frame, Cancel would return false here and the
    // same key press would open it again.
    if (closedInFrame_ == hx::Time::frameCount()) {
        return; // this frame's Cancel key already closed it here
    }
    if (Cancel()) {
        closedInFrame_ = hx::Time::frameCount();
    } else {
        OpenSetting();
    }
}

SettingC* SettingC::InScene() {
    hx::Entity* canvas = hx::Entity::findWithTag(SettingCLayout::kTag);
    // The true argument extends the search to inactive entities, so a closed panel is found as
    // well.
    return canvas ? canvas->getComponentInChildren<SettingC>(true) : nullptr;
}

void SettingC::onEnable() {
    CancelKey::Opened(entity()); // over whatever was open when it opened
}

void SettingC::update() {
    // The order of the tests matters: the key is taken only where this panel handles it, and
    // Cancel runs only once the key was taken.
    if (ClosesOnCancel && CancelKey::Take(*entity()) && Cancel()) {
        closedInFrame_ = hx::Time::frameCount();
    }
    if (DingSwich && hx::Input::getMouseButtonUp(0)) {
        // Cleared before the source is looked up, so a missing source or clip does not leave the
        // sound pending for a later click.
        DingSwich = false;
        Globle* g = Globle::Ins();
        auto* source = g ? g->getComponent<hx::AudioSource>() : nullptr;
        if (source && g->GetMoneyAu) {
            source->playOneShot(g->GetMoneyAu);
        }
    }
}

// ---- Display aids ----

void SettingC::IsShowMinionCard(bool on) {
    StoreBool("MinionCard", on);
}

void SettingC::IsShowEnemyCard(bool on) {
    StoreBool("EnemyCard", on);
}

void SettingC::IsShowButtonLearn(bool on) {
    StoreBool("ShowButton", on);
}

void SettingC::IsShowGrid(bool on) {
    StoreBool("ShowGrid", on);
}

void SettingC::IsShowKey(bool on) {
    StoreBool("ShowKey", on);
    // Unlike the other display aids, this one also refreshes what is already on screen: the
    // minions and the hero's skills in the battle scene. Elsewhere storing the key is enough.
    if (Globle::ActiveScene() != SceneNames::SampleScene) {
        return;
    }
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return;
    }
    for (const hx::Handle<MinionC>& minion : fight->Minions) {
        if (minion) {
            minion->RefreshStats();
        }
    }
    if (fight->HeroC) {
        for (const hx::Handle<SkillC>& skill : fight->HeroC->SkillCs) {
            if (skill) {
                skill->SkillRefresh();
            }
        }
    }
}

void SettingC::IsAndroidQuickChoiceItem(bool on) {
    StoreBool("AndroidQuickChoiceItem", on);
}

// ---- Run commands ----

void SettingC::LoadNearSave() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // Read before BeLoadGame takes over the save, so the file read and the load type set below
    // agree on the kind of run.
    const bool tower = g->ActNumber == 0;
    SaveNew save;
    if (!Globle::ReadSaveFile(tower, save)) {
        RunButtons(); // missing or moved aside: the buttons go
        return;
    }
    g->BeLoadGame(save);
    // The start scene resumes from LoadType: a tower save outside a fight gives 3, which
    // MenuRules::ResumeFor turns into the tower target. The random generator is seeded after
    // BeLoadGame, from the seed Globle then holds.
    g->LoadType = MenuRules::LoadTypeOf(save.InFight, tower);
    hx::Random::initState(g->RandomSeed);
    hx::SceneManager::current().load(SceneNames::Start);
}

// Leaves at once: nothing is saved or logged here.
void SettingC::BackStart() {
    hx::SceneManager::current().load(SceneNames::Start);
}

void SettingC::ESC() {
    if (hx::Engine* engine = hx::Engine::current()) {
        engine->quit();
    }
}

void SettingC::AreYouSureGiveUp() {
    Show(SureGiveUp, true);
}

void SettingC::NoGiveUp() {
    Show(SureGiveUp, false);
}

// A campaign run is logged and the start scene loaded straight away. A tower run first shows its
// tally, so its file removal and scene change are left to PataGiveUp; without a tower save only
// the question closes.
void SettingC::GiveUp() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    Show(SureGiveUp, false);
    if (g->ActNumber != 0) {
        if (Globle::ActiveScene() == SceneNames::Start) {
            // In the start menu the run in memory is not the saved one: the saved campaign is logged from
            // its own record. A day-one save has nothing to log and only goes.
            g->SaveLog(2, true);
            hx::Files::remove(hx::Paths::dataPath(SaveNew::CampaignFile));
        } else {
            g->SaveLog(2, false);
        }
        hx::SceneManager::current().load(SceneNames::Start);
        return;
    }
    if (SaveExists(true)) {
        // On the kept Globle: the task outlives this panel being closed while the tally is up.
        g->startTask(PataGiveUp());
    }
}

// Static and free of panel members, because it may run on after the panel is gone.
hx::Task SettingC::PataGiveUp() {
    Globle* g = Globle::Ins();
    g->PataCoutLog();
    // Globle is fetched again on each pass, since it may disappear between frames; in that case
    // the wait ends too. The tower save is removed only after the wait, so quitting during the
    // tally does not reach that removal.
    while (Globle::Ins() && !Globle::Ins()->PataCoutIsOver) {
        auto frame = hx::nextFrame();
        co_await frame;
    }
    hx::Files::remove(hx::Paths::dataPath(SaveNew::TowerFile));
    hx::SceneManager::current().load(SceneNames::Start);
}
