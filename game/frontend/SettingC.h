#pragma once

// The settings panel: the game's stored settings (display, sound, scroll speed and the display aids
// the battle, map and item views read) and the run commands (load the latest save, give up the run, back
// to the start menu, quit). Window 1 of the start menu, which builds it at its start so the stored
// display and sound take effect; the map, battle and tower scenes place the same panel (Place).
//
// Every key gets its default the first time the panel is built; after that a key changes only through
// its control, and the change applies at once. The settings are one set for the installation.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <array>
#include <cstdint>
#include <string>

namespace hx {
class Entity;
namespace ui {
class Dropdown;
class Slider;
class Text;
class Toggle;
} // namespace ui
} // namespace hx

class SettingC : public hx::Component {
    HX_COMPONENT(SettingC)

public:
    hx::Handle<hx::ui::Dropdown> Dpi;
    hx::Handle<hx::ui::Toggle> IsFullScreen;
    hx::Handle<hx::ui::Slider> Music;
    hx::Handle<hx::ui::Text> MusicText;
    hx::Handle<hx::ui::Slider> Sound;
    hx::Handle<hx::ui::Text> SoundText;
    hx::Handle<hx::ui::Dropdown> UIWindos;
    hx::Handle<hx::ui::Dropdown> Fps;
    hx::Handle<hx::ui::Slider> ScreenSpeed;
    hx::Handle<hx::ui::Text> ScreenSpeedText;
    hx::Handle<hx::ui::Toggle> VSync;
    hx::Handle<hx::Entity> PcSetGo;
    hx::Handle<hx::ui::Toggle> ShowMinionCard;
    hx::Handle<hx::ui::Toggle> ShowEnemyCard;
    hx::Handle<hx::ui::Toggle> ShowButton;
    hx::Handle<hx::ui::Toggle> ShowGrid;
    hx::Handle<hx::ui::Toggle> ShowKey;
    hx::Handle<hx::Entity> AndroidSetGo;
    hx::Handle<hx::ui::Toggle> AndroidQuickChoiceItem;
    hx::Handle<hx::Entity> LoadButton;
    hx::Handle<hx::Entity> GiveUpButton;
    // The mixer is the engine's (AudioSystem): "MusicVolume" and "SoundVolume" in decibels.
    hx::Handle<hx::Entity> SureGiveUp;
    bool DingSwich = false; // a sample sound is due when the mouse button is released
    // Back to the start menu: hidden in the start menu itself, where it would only reopen the menu.
    hx::Handle<hx::Entity> BackStartButton;
    // Escape closes the open panel's innermost part by itself while the panel is the newest open layer
    // (run scenes; see CancelKey); in the start menu the menu's path does it.
    bool ClosesOnCancel = false;
    HX_FIELDS(Dpi, IsFullScreen, Music, MusicText, Sound, SoundText, UIWindos, Fps, ScreenSpeed,
              ScreenSpeedText, VSync, PcSetGo, ShowMinionCard, ShowEnemyCard, ShowButton, ShowGrid, ShowKey,
              AndroidSetGo, AndroidQuickChoiceItem, LoadButton, GiveUpButton, SureGiveUp, DingSwich,
              BackStartButton, ClosesOnCancel)

    void onEnable() override;
    void update() override;

    void InsSetting();
    void OpenSetting();
    void ColseSetting();
    void MakeUISameWithDate();
    // The resolution list and the full-screen switch show the window as it is, where the display made
    // it other than the stored choice (a full screen on a smaller display, a window manager's no). The
    // store keeps the choice, for a display that can give it.
    void ShowWindowAsItIs();
    void VideoSure();
    static std::array<int, 2> GetDpiDate(int rank);
    void SetDpi(int vavle);
    void SetFullScreen(bool IsFS);
    void SetFps(int vavle);
    void SetMusic();
    void SetSound();
    void SetWinBig(int vavle);
    void SetScreenSpeed();
    void SetVSync(bool IsOn);
    void IsShowMinionCard(bool on);
    void IsShowEnemyCard(bool on);
    void IsShowButtonLearn(bool on);
    void IsShowGrid(bool on);
    void IsShowKey(bool on);
    void IsAndroidQuickChoiceItem(bool on);
    void LoadNearSave();
    void BackStart();
    void ESC();
    void AreYouSureGiveUp();
    void NoGiveUp();
    void GiveUp();

    // The stored music and sound volumes put on the engine's mixer.
    static void ApplyVolumes();
    // Escape on the open panel: the give-up question first, then the panel; true when one closed.
    bool Cancel();
    // The top bar's settings button (and the Cancel key through it): opens the closed panel, else closes
    // the innermost open part as Cancel does.
    void Toggle();
    // The panel placed in the active scene (SettingCLayout::PlaceInScene), open or closed; null without.
    static SettingC* InScene();

private:
    static hx::Task PataGiveUp();
    std::int64_t closedInFrame_ = -1; // the frame the Cancel key last closed something here
    void RunButtons();
};
