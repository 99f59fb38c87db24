#pragma once

// The controller of scene "Start": the main menu, the front-end windows it opens and the loading panel
// every scene change from here goes through. It has no static accessor; the windows hold a handle to it.
//
// At its start the menu either resumes a restored save (Globle.LoadType 1 campaign map, 2 battle,
// 3 tower) behind the loading panel, or shows the main menu: the continue buttons by the saves on disk
// and the tutorial state, the run button (new game, or the tutorial until it is done) and the chosen
// profile's name. Without a profile the profile screen opens at once and cannot be left before one
// exists. Escape closes the open dialog or window, innermost first.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/FileDateNew.h"

#include <memory>
#include <string>
#include <vector>

namespace hx {
class AsyncSceneLoad;
class Entity;
namespace ui {
class Image;
class Scrollbar;
class Text;
} // namespace ui
} // namespace hx
class EventsDateBase;

class StartMenuC : public hx::Component {
    HX_COMPONENT(StartMenuC)

public:
    // Windows by index.
    static constexpr int kNewGame = 0;
    static constexpr int kSetting = 1;
    static constexpr int kCollection = 2;
    static constexpr int kProfiles = 3;
    static constexpr int kRunLog = 4;
    static constexpr int kTeachSure = 5;
    static constexpr int kUnused = 6;
    static constexpr int kPataShop = 7;
    static constexpr int kWindowCount = 8;

    hx::Handle<::EventsDateBase> EventsDateBase; // the map events with their log templates
    hx::Handle<hx::Entity> Menu;                 // the main menu's buttons
    hx::Handle<hx::Entity> Load;                 // the loading panel
    std::vector<hx::Handle<hx::Entity>> Windows; // by index; a window this build has not is empty
    hx::Handle<hx::ui::Scrollbar> Scrollbar;     // the loading bar: its size is the progress
    hx::Handle<hx::ui::Text> FileName;           // the chosen profile's name
    hx::Handle<hx::Entity> LoadButton;           // continue the campaign
    hx::Handle<hx::Entity> PataLoadButton;       // continue the tower run
    hx::Handle<hx::Entity> StartGameButton;      // the new-game panel
    hx::Handle<hx::Entity> TeachButton;          // the tutorial confirmation
    hx::Handle<hx::ui::Text> LoadTalk;           // the loading tip
    hx::Handle<hx::ui::Image> BG;
    hx::Handle<hx::ui::Image> Title;
    FileDateNew NowFile; // the chosen profile as the profile screen last read it
    std::shared_ptr<hx::AsyncSceneLoad> async;
    // A short line over the menu for what this build cannot open yet (its text in child "Text").
    hx::Handle<hx::Entity> Notice;
    HX_FIELDS(EventsDateBase, Menu, Load, Windows, Scrollbar, FileName, LoadButton, PataLoadButton,
              StartGameButton, TeachButton, LoadTalk, BG, Title, NowFile, Notice)

    void awake() override;
    void start() override;
    void update() override;

    // The loading task: a loading tip, the menu and windows hidden, the loading panel shown, then the
    // scene of GoType (0 "BigMap", 1 "SampleScene", 2 "tower") loaded in the background with its
    // progress on the bar.
    void LoadBigMap(int GoType);
    void GoLoadBigMap(int GoType);
    // Whether this build has the scene of GoType; a button that would open a missing one says so.
    static bool CanOpen(int GoType);
    void ShowNotice(const std::string& text);

    void GameStart();
    void GameLoad();
    void PataLoad();
    void TeachSure();
    void TeachStart();
    void TeachEnd();
    void GameSet();
    void GameEsc();
    void AllCard();
    void AllLog();
    void OpenPataShop();
    void ChoiceFile();
    void BackToMenu();
    void HaveCunDang();
    void ClickAudioOne();
    void ClickAudioTwo();

    // Window `index` when this scene has it, else null.
    hx::Entity* Window(int index) const;
    // Whether a profile is chosen and its file can be read: the menu offers runs only then.
    bool ProfileChosen() const;

    static constexpr float kNoticeSeconds = 2.5f;

private:
    hx::Task LoadTask(int GoType);
    void HideAllWindows();
    // Window `index` alone over the backdrop, or the notice when this build has no such window.
    void OpenAlone(int index, const char* notOpen);
    // Step 3 of the menu start: the continue buttons by their saves and the tutorial state.
    void ContinueButtons();
    // The new-game or the tutorial button by the tutorial state of the chosen profile.
    void RunButtons();
    void NoProfileButtons();
    void Resume(int goType, bool tower);
    // Escape: the innermost dialog or window closes; true when something did.
    bool Cancel();
    // Continues the saved campaign (false) or tower run (true).
    void ContinueSave(bool tower);

    double noticeUntil_ = -1;
};
