/*
 * Keeps the three profile slots in step between the files on disk, the index copy in Globle's
 * NowFile and the widgets on screen. A slot button notes its slot in NowNumber and opens a dialog,
 * and the confirming handler then works on that slot. The confirming handlers change the files or
 * the stored setting first and call FileRefresh afterwards, because FileRefresh reads both again,
 * repairs the index against the profile files and redraws the slots from NowFile. Slot numbers run
 * from 1 to 3 in files, settings and NowNumber, while the arrays and the button handlers count
 * from 0.
 */
#include "game/frontend/FileC.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/LoadChecks.h"
#include "game/data/SaveNew.h"
#include "game/frontend/ProfileRules.h"
#include "game/frontend/StartMenuC.h"

namespace {

// Settings key of the current slot, stored as 1 to 3. ChoiceOK and InPutOK write it, and
// FileRefresh ignores a value outside that range.
constexpr const char* kFileNumber = "FileNumber";

std::string ProfilePath(int slot) {
    return hx::Paths::dataPath(FileDateNew::path(slot));
}

std::string IndexPath() {
    return hx::Paths::dataPath(FileSave::IndexFile);
}

std::string SavePathOf(bool tower) {
    return hx::Paths::dataPath(std::string(tower ? SaveNew::TowerFile : SaveNew::CampaignFile));
}

// A profile read from disk with its checks; false when missing or unreadable (then moved aside).
bool ReadProfile(int slot, FileDateNew& out) {
    // Missing and unreadable both give false here, so callers that must tell them apart ask
    // whether the file exists.
    if (hx::loadRecordFile(ProfilePath(slot), out, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
        return false;
    }
    LoadChecks::checkProfile(out, slot, LoadChecks::tablesOf(Globle::Ins()));
    return true;
}

void Show(const hx::Handle<hx::Entity>& e, bool show) {
    if (e) {
        e->setActive(show);
    }
}

// Null for an index out of range, a list shorter than the slots or an empty handle. The sign is
// tested before the cast, since -1 as a size_t would be a huge index.
template <class T> T* At(const std::vector<hx::Handle<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void ShowAt(const std::vector<hx::Handle<hx::Entity>>& list, int index, bool show) {
    if (hx::Entity* e = At(list, index)) {
        e->setActive(show);
    }
}

// The number 0 is what marks a slot as empty. Name and time go with it, so nothing of the old
// profile is left in the entry.
void ClearSlot(FileSave& index, std::size_t slot) {
    index.FileName[slot].clear();
    index.FileNumber[slot] = 0;
    index.AllTime[slot] = {0, 0};
}

} // namespace

// ---- Files ----

FileSave FileC::ReadIndex() {
    // The sources are tried in order: the index file, an index rebuilt from the profiles, the copy
    // in NowFile if the file exists but could not be read, and last an empty index.
    FileSave index;
    const hx::LoadStatus status = hx::loadRecordFile(IndexPath(), index, LoadChecks::fileOptions());
    if (status == hx::LoadStatus::Ok) {
        LoadChecks::checkIndex(index);
        return index;
    }
    // Missing or unreadable (moved aside by the loader): the profiles still on disk say who was where.
    Globle* g = Globle::Ins();
    if (g && g->IndexFromProfiles(index)) {
        // Rebuilt names go through StoredName as typed ones do in InPutOK. An entry without a name
        // is left alone.
        for (std::string& name : index.FileName) {
            if (!name.empty()) {
                name = ProfileRules::StoredName(name);
            }
        }
        hx::Log::warning("FileC: the slot index was %s; rebuilt from the profiles",
                         status == hx::LoadStatus::Missing ? "missing" : "unreadable");
        hx::saveRecordFile(IndexPath(), index);
        return index;
    }
    if (status == hx::LoadStatus::Unreadable && hx::Files::exists(IndexPath()) && g) {
        // The file is still there (a failed read, not a bad file): the slots known before are shown
        // rather than three empty ones a player could create over.
        hx::Log::warning("FileC: the slot index cannot be read now; showing the slots known before");
        return g->NowFile;
    }
    return FileSave{};
}

bool FileC::DropMissingProfiles(FileSave& index) {
    bool dropped = false;
    for (std::size_t i = 0; i < index.FileNumber.size(); ++i) {
        // The disk is asked only about entries in use. Entry 2 looks for the profile of slot 3.
        if (index.FileNumber[i] != 0 && !hx::Files::exists(ProfilePath(static_cast<int>(i) + 1))) {
            hx::Log::warning("FileC: slot %zu has no profile file; shown empty", i + 1);
            ClearSlot(index, i);
            dropped = true;
        }
    }
    return dropped;
}

bool FileC::AdoptStoredProfiles(FileSave& index) {
    bool adopted = false;
    for (std::size_t i = 0; i < index.FileNumber.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        FileDateNew profile;
        // The order matters: a used entry is never overwritten, and a slot without a file is
        // passed over before ReadProfile tries to load it.
        if (index.FileNumber[i] != 0 || !hx::Files::exists(ProfilePath(slot)) ||
            !ReadProfile(slot, profile)) {
            continue;
        }
        hx::Log::warning("FileC: slot %d holds a profile the slot index left out; shown again", slot);
        index.FileName[i] = ProfileRules::StoredName(profile.FileName);
        index.FileNumber[i] = slot;
        // The index entry was empty, so the time held in the profile is the one figure at hand.
        index.AllTime[i] = profile.AllTime;
        adopted = true;
    }
    return adopted;
}

void FileC::WriteIndex(const FileSave& index) {
    hx::saveRecordFile(IndexPath(), index);
    // NowFile follows the disk at once, because the screen is drawn from it and ReadIndex may fall
    // back on it.
    if (Globle* g = Globle::Ins()) {
        g->NowFile = index;
    }
}

// Tests only that a file is there. A save that cannot be read still counts, so ChoiceThis asks
// before such a file is deleted.
bool FileC::AnySave() {
    return hx::Files::exists(hx::Paths::dataPath(SaveNew::CampaignFile)) ||
           hx::Files::exists(hx::Paths::dataPath(SaveNew::TowerFile));
}

// Removes both saves whichever slot made them, as a switch of profile needs. DeleteSavesOf is the
// one that looks at the owner.
void FileC::DeleteSaves() {
    hx::Files::remove(hx::Paths::dataPath(SaveNew::CampaignFile));
    hx::Files::remove(hx::Paths::dataPath(SaveNew::TowerFile));
}

void FileC::DeleteSavesOf(int slot) {
    for (const bool tower : {false, true}) {
        // A fresh record for each file, so a slot number read from the campaign save cannot be
        // taken for the tower's.
        SaveNew save;
        // An unreadable save is moved aside by the reader and counts as none.
        if (hx::Files::exists(SavePathOf(tower)) && Globle::ReadSaveFile(tower, save) &&
            save.FileNumber == slot) {
            hx::Files::remove(SavePathOf(tower));
        }
    }
}

// ---- Refresh ----

void FileC::FileRefresh() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    FileSave index = ReadIndex();
    const bool dropped = DropMissingProfiles(index);
    // The adopting call stands first because || would skip it once `dropped` is true. The index is
    // written back only when one of the two changed it.
    if (AdoptStoredProfiles(index) || dropped) {
        hx::saveRecordFile(IndexPath(), index);
    }
    // Must come before the loop: EvenyOneRefresh draws from NowFile, not from the local index.
    g->NowFile = index;

    // The back button returns only if a slot is used. Numbers {0, 2, 0} show it, {0, 0, 0} leave
    // it hidden.
    Show(Esc, false);
    bool anyUsed = false;
    for (int i = 0; i < kSlots; ++i) {
        EvenyOneRefresh(i);
        anyUsed = anyUsed || g->NowFile.FileNumber[static_cast<std::size_t>(i)] > 0;
    }
    Show(Esc, anyUsed);

    if (!hx::Settings::has(kFileNumber)) {
        return;
    }
    const int n = hx::Settings::getInt(kFileNumber);
    // Also guards the array accesses below, which use n - 1.
    if (n < 1 || n > kSlots) {
        return;
    }
    const auto slot = static_cast<std::size_t>(n - 1);
    // Has to follow the loop, which switches on all children of a used panel, these two buttons
    // among them, and sets the normal background on each panel.
    ShowAt(DelteButton, n - 1, false);
    ShowAt(ChoiceButton, n - 1, false);
    if (hx::ui::Image* di = At(Di, n - 1); di && TransDi.size() > 1) {
        di->spriteName = TransDi[1];
    }
    g->FileName = g->NowFile.FileName[slot];
    g->FileNumber = g->NowFile.FileNumber[slot];
    if (StartMenuC && StartMenuC->FileName) {
        StartMenuC->FileName->text = g->FileName;
    }
    // Stays a default record when the slot is empty or its profile cannot be read, and the menu is
    // then given that blank record.
    FileDateNew now;
    if (g->FileNumber > 0) {
        if (const FileDateNew* p = g->NowProfile()) {
            now = *p;
        } else if (hx::Files::exists(ProfilePath(n))) {
            // Still on disk (the read failed, the file was not moved aside): nothing is cleared, the
            // slot stays shown as it is and is read again next time.
            hx::Log::warning("FileC: the profile of slot %d cannot be read now; the slot is kept", n);
        } else {
            // Missing or unreadable (moved aside): the slot is shown empty, the rest stays as it is.
            hx::Log::warning("FileC: the profile of slot %d cannot be read; the slot is shown empty", n);
            ClearSlot(g->NowFile, slot);
            WriteIndex(g->NowFile);
            EvenyOneRefresh(n - 1);
            // The slot just emptied may have been the last one in use, so the back button is
            // decided again. With numbers {0, 2, 0} and n = 2 it is now hidden.
            bool used = false;
            for (int v : g->NowFile.FileNumber) {
                used = used || v > 0;
            }
            Show(Esc, used);
            g->FileName.clear();
        }
    }
    if (StartMenuC) {
        StartMenuC->NowFile = std::move(now);
    }
}

void FileC::EvenyOneRefresh(int index) {
    Globle* g = Globle::Ins();
    hx::ui::Image* di = At(Di, index);
    if (!g || !di) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    const bool used = g->NowFile.FileNumber[i] != 0;
    // The panel's children are the controls of a used slot. The create box lies outside the panel,
    // so it is switched separately and the opposite way.
    for (std::size_t c = 0; c < di->entity()->childCount(); ++c) {
        di->entity()->child(c)->setActive(used);
    }
    ShowAt(CreateButton, index, !used);
    if (used) {
        if (hx::ui::Text* t = At(NameText, index)) {
            t->text = g->NowFile.FileName[i];
        }
        if (hx::ui::Text* t = At(TimeText, index)) {
            t->text = GetTimeString(g->NowFile.AllTime[i]);
        }
    }
    // Each slot goes back to the normal background here. FileRefresh paints the current one after
    // its loop, so a call on its own drops that mark.
    if (!TransDi.empty()) {
        di->spriteName = TransDi[0];
    }
}

std::string FileC::GetTimeString(const std::array<int, 2>& date) const {
    Globle* g = Globle::Ins();
    // Without the loaded tables the text for no time is empty and the list of units has no
    // entries.
    const std::string none = g && g->CardDateBase ? g->CardDateBase->None : "";
    static const std::vector<std::string> noUnits;
    return ProfileRules::TimeString(date, none, g && g->HeroDateBase ? g->HeroDateBase->TimeStr : noUnits);
}

// ---- Name box ----

void FileC::OpenNameBox(int index, bool rename) {
    Show(InPut, true);
    IsOnlyName = rename;
    // InPutOK takes its slot from here: the button of index 2 sets 3.
    NowNumber = index + 1;
    if (InPutText) {
        InPutText->setText(StartMenuC ? StartMenuC->NowFile.FileName : "", false);
        // A field that still has the focus would not choose its text again, so the focus is
        // dropped before it is taken.
        InPutText->deactivate();
        InPutText->activate(); // the whole name chosen: typing replaces it
    }
    if (StartMenuC) {
        StartMenuC->ClickAudioOne();
    }
}

void FileC::CreatFile(int index) {
    OpenNameBox(index, false);
}

void FileC::ChangeName(int index) {
    OpenNameBox(index, true);
}

// A missing field counts as empty, which keeps InPutOK from reading text through an empty handle.
bool FileC::IsInPutEmpty() const {
    return !InPutText || ProfileRules::IsBlank(InPutText->text());
}

void FileC::InPutOK() {
    Globle* g = Globle::Ins();
    if (!g || NowNumber < 1 || NowNumber > kSlots) {
        return;
    }
    const int slot = NowNumber;
    // The new record is the starting point when the slot has no file. A failed read may have
    // filled part of it, so it is then built again from nothing.
    FileDateNew record = ProfileRules::NewProfile("", slot);
    if (hx::Files::exists(ProfilePath(slot)) && !ReadProfile(slot, record)) {
        record = ProfileRules::NewProfile("", slot); // unreadable: moved aside, a new record takes its place
    }
    record.FileName = ProfileRules::StoredName(IsInPutEmpty() ? std::string_view() : InPutText->text());
    // A rename keeps all that was read from the profile except the name. A creation resets the
    // record even if an old file was found.
    if (!IsOnlyName) {
        ProfileRules::ResetForCreation(record, slot);
    }

    FileSave index = ReadIndex();
    const auto i = static_cast<std::size_t>(slot - 1);
    // Done before the test below, so that a profile the index had lost counts as used and is not
    // created over.
    AdoptStoredProfiles(index);
    if (!IsOnlyName && index.FileNumber[i] != 0) {
        // A slot that holds a profile is never created over (its create button is not shown; this
        // keeps a stale screen from doing it).
        hx::Log::warning("FileC: slot %d holds profile \"%s\"; no new profile is made over it", slot,
                         index.FileName[i].c_str());
        CloseNameBox();
        FileRefresh();
        return;
    }
    index.FileName[i] = record.FileName;
    if (!IsOnlyName || index.FileNumber[i] == 0) {
        // A creation sets the slot whole; a rename writes only the name, so the play time the slot has
        // gathered stays (the profile's own AllTime is only ever its creation's).
        index.FileNumber[i] = record.FileNumber;
        index.AllTime[i] = record.AllTime;
    }
    // If the program stops between these two writes while creating, the index names a slot without
    // a profile, and the next FileRefresh empties that entry.
    WriteIndex(index);
    hx::saveRecordFile(ProfilePath(slot), record);

    CloseNameBox();
    // Needs both files written: DropMissingProfiles would empty the new entry if its profile were
    // not on disk yet.
    FileRefresh();
    g->RefreshFile();
    // The new profile becomes the current one only while no run is saved. With a save present, a
    // switch has to go through ChoiceThis and its question.
    if (!IsOnlyName && !AnySave()) {
        hx::Settings::setInt(kFileNumber, slot);
        if (StartMenuC) {
            // The leading :: is needed, as the member StartMenuC hides the class of the same name
            // inside FileC.
            if (hx::Entity* w = StartMenuC->Window(::StartMenuC::kProfiles)) {
                w->setActive(false);
            }
        }
        // The first refresh ran before the setting was stored. This one marks the new slot as
        // current and loads its profile into the menu.
        FileRefresh();
        g->RefreshFile();
        if (StartMenuC) {
            StartMenuC->BackToMenu();
        }
    } else if (StartMenuC) {
        StartMenuC->ClickAudioTwo();
    }
}

// ---- Choosing ----

void FileC::ChoiceThis(int index) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // Choosing the current slot again, or any slot while no save exists, loses nothing, so no
    // question is asked. The -1 tells ChoiceOK to use its argument and leave the saves alone.
    if (index + 1 == g->FileNumber || !AnySave()) {
        NowNumber = -1;
        ChoiceOK(index);
        return;
    }
    NowNumber = index + 1;
    Show(AreYouSureChoiceNew, true);
    if (StartMenuC) {
        StartMenuC->ClickAudioOne();
    }
}

void FileC::ChoiceOK(int index) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // A direct choice of index 1 stores 2 and keeps the saves. A confirmed one with NowNumber 3
    // stores 3, whatever the argument, and deletes both.
    if (NowNumber == -1) {
        hx::Settings::setInt(kFileNumber, index + 1);
    } else {
        hx::Settings::setInt(kFileNumber, NowNumber);
        DeleteSaves();
    }
    Show(AreYouSureChoiceNew, false);
    // Comes after the setting is written, since the refresh takes the current slot from there.
    FileRefresh();
    if (StartMenuC) {
        StartMenuC->HaveCunDang();
    }
    g->RefreshFile();
    if (StartMenuC) {
        StartMenuC->ClickAudioTwo();
    }
}

// ---- Deleting ----

void FileC::DeleteThis(int index) {
    Globle* g = Globle::Ins();
    if (!g || index < 0 || index >= kSlots) {
        return;
    }
    if (SureText) {
        SureText->text = g->NowFile.FileName[static_cast<std::size_t>(index)];
    }
    NowNumber = index + 1;
    Show(AreYouSure, true);
    if (StartMenuC) {
        StartMenuC->ClickAudioOne();
    }
}

void FileC::DeleteOK() {
    if (NowNumber < 1 || NowNumber > kSlots) {
        return;
    }
    // The profile goes first. While it is on disk, rebuilding a lost index or adopting stored
    // profiles would bring the slot back.
    hx::Files::remove(ProfilePath(NowNumber));
    FileSave index = ReadIndex();
    ClearSlot(index, static_cast<std::size_t>(NowNumber - 1));
    WriteIndex(index);
    if (StartMenuC) {
        // FileRefresh fills this again for a valid current slot. Without one it returns early, and
        // the deleted profile's data would otherwise stay in the menu.
        StartMenuC->NowFile = FileDateNew{};
    }
    Show(AreYouSure, false);
    DeleteSavesOf(NowNumber);
    if (StartMenuC) {
        StartMenuC->HaveCunDang();
    }
    FileRefresh();
    if (StartMenuC) {
        StartMenuC->ClickAudioTwo();
    }
}

void FileC::CloseNameBox() {
    // The field keeps its focus while hidden otherwise: the next box would not choose its text, and the
    // Escape key would still be taken for ending the typing.
    if (InPutText) {
        InPutText->deactivate();
    }
    Show(InPut, false);
}

void FileC::Cancel() {
    // One handler serves the No button of all three dialogs, so it closes them all without asking
    // which was open.
    Show(AreYouSure, false);
    Show(AreYouSureChoiceNew, false);
    CloseNameBox();
    if (StartMenuC) {
        StartMenuC->ClickAudioOne();
    }
}

bool FileC::DialogOpen() const {
    // Looks at each dialog's own flag, so one left open still counts while the whole screen is
    // hidden.
    return (AreYouSure && AreYouSure->activeSelf()) ||
           (AreYouSureChoiceNew && AreYouSureChoiceNew->activeSelf()) || (InPut && InPut->activeSelf());
}

// Unlike DialogOpen, this asks for the box to be visible in the hierarchy, so Return does nothing
// for a box left open on a hidden screen.
void FileC::update() {
    // Return in the name box confirms it, as its OK button does.
    if (InPut && InPut->activeInHierarchy() &&
        (hx::Input::getKeyDown(hx::Key::Return) || hx::Input::getKeyDown(hx::Key::KeypadEnter))) {
        InPutOK();
    }
}
