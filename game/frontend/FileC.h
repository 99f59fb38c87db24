#pragma once

// The profile screen (window 3 of the start menu): three slots, each empty (a create button) or holding
// a profile (its name, play time, rename, choose and delete). The current slot is the stored setting
// "FileNumber"; its choose and delete buttons are hidden and its panel is drawn as the current one.
//
// There is one campaign save and one tower save for the whole installation: choosing another slot while
// either exists asks first and deletes both, and deleting a slot deletes them too.
//
// Files go through the engine's atomic writes. The slot index is read again before each change, so the
// play time Globle adds to it once a minute is never written back stale. A slot whose profile file is
// missing, or turns out unreadable (the loader moves it aside), is shown empty; a slot index that is
// missing or unreadable is rebuilt from the profiles that can still be read.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/FileSave.h"

#include <array>
#include <string>
#include <vector>

namespace hx {
class Entity;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
} // namespace ui
} // namespace hx
class StartMenuC;

class FileC : public hx::Component {
    HX_COMPONENT(FileC)

public:
    static constexpr int kSlots = 3;

    hx::Handle<::StartMenuC> StartMenuC;
    std::vector<hx::Handle<hx::ui::Text>> NameText;
    std::vector<hx::Handle<hx::ui::Text>> TimeText;
    std::vector<hx::Handle<hx::Entity>> CreateButton;
    std::vector<hx::Handle<hx::Entity>> DelteButton;
    std::vector<hx::Handle<hx::Entity>> ChoiceButton;
    std::vector<hx::Handle<hx::ui::Image>> Di; // the slot's panel: its children are a used slot's controls
    hx::Handle<hx::Entity> Esc;
    hx::Handle<hx::Entity> AreYouSure;
    hx::Handle<hx::ui::Text> SureText;
    hx::Handle<hx::Entity> AreYouSureChoiceNew;
    hx::Handle<hx::Entity> InPut;
    hx::Handle<hx::ui::InputField> InPutText;
    std::vector<std::string> TransDi; // slot backgrounds: 0 normal, 1 the current slot
    int NowNumber = -1;               // the slot number (1..3) the open dialog works on, -1 none
    bool IsOnlyName = false;          // the name box renames rather than creates
    HX_FIELDS(StartMenuC, NameText, TimeText, CreateButton, DelteButton, ChoiceButton, Di, Esc, AreYouSure,
              SureText, AreYouSureChoiceNew, InPut, InPutText, TransDi, NowNumber, IsOnlyName)

    void update() override;

    void FileRefresh();
    void EvenyOneRefresh(int index);
    std::string GetTimeString(const std::array<int, 2>& date) const;
    void CreatFile(int index);
    void ChangeName(int index);
    void InPutOK();
    bool IsInPutEmpty() const;
    void ChoiceThis(int index);
    void ChoiceOK(int index);
    void DeleteThis(int index);
    void DeleteOK();
    void Cancel();

    // True while one of the three dialogs is open.
    bool DialogOpen() const;

    // The slot index on disk (rebuilt from the profiles when it is missing or unreadable).
    static FileSave ReadIndex();
    static bool AnySave();
    static void DeleteSaves();
    // Deletes the run saves made by the profile of `slot` (the saves name the slot they were made in).
    // The saves are the current profile's, and the current slot cannot be deleted: deleting another
    // slot leaves the current campaign and tower run alone.
    static void DeleteSavesOf(int slot);

private:
    void OpenNameBox(int index, bool rename);
    void CloseNameBox();
    // Empties index entries whose profile file is gone; true when one was.
    static bool DropMissingProfiles(FileSave& index);
    // Fills empty index entries whose slot has a readable profile on disk (an index written empty over
    // a stored profile), so that no stored profile is ever shown as an empty slot to create over; true
    // when one was.
    static bool AdoptStoredProfiles(FileSave& index);
    void WriteIndex(const FileSave& index);
};
