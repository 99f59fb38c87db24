/*
 * Runs the new-game panel: it tracks the chosen tab, job, country and difficulty, keeps buttons,
 * pictures and texts in step with them, and starts the run. Setting up a tab goes in a fixed
 * order: ChangeType records the tab in NowType, the job buttons and country lists are refreshed,
 * and only then is a job chosen, which brings a country with it. Later presses are sent by NowType
 * to the campaign or the tower lists. The Virtual methods change the selection without rewriting
 * its description, which is SetJobTalk's work. ChoiceOk passes the selection to Globle and has the
 * menu load the scene.
 */
#include "game/frontend/StartChoice.h"

#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/Globle.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/MenuRules.h"
#include "game/frontend/StartChoiceRules.h"
#include "game/frontend/StartMenuC.h"

namespace {

constexpr const char* kDifficulty = "Difficulty";
constexpr int kSeedTop = 99999999;

using Country = TableEnums::CountryType;
using Job = TableEnums::JobType;

void Show(const hx::Handle<hx::Entity>& e, bool show) {
    if (e) {
        e->setActive(show);
    }
}

// Yields null both for an index outside the list and for an empty handle, so callers need only one
// test.
template <class T> T* At(const std::vector<hx::Handle<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Returns a reference, so the empty fallback has to be a static object; a temporary would be gone
// before the caller read it.
const std::string& TextAt(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : none;
}

bool Has(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

Globle* G() {
    return Globle::Ins();
}

} // namespace

// ---- Tabs ----

void StartChoice::ChangeType(int type) {
    // A type without a sheet gives null here, and the loop below passes over it.
    hx::Entity* tab = type >= 0 && static_cast<std::size_t>(type) < PaperButtons.size()
                          ? PaperButtons[static_cast<std::size_t>(type)].get()
                          : nullptr;
    // Each sheet is moved to the end of its siblings in turn, so the array order becomes the final
    // order: the base, the chosen tab, then the top. The tab not chosen is left before the base.
    for (hx::Entity* e : {PaperDi.get(), tab, PaperTop.get()}) {
        if (e) {
            e->setAsLastSibling();
        }
    }
    if (type == 1) {
        Show(Kuang, true);
        if (PataMaxRankText) {
            Globle* g = G();
            const std::vector<std::string>* texts =
                g && g->EnemyDateBase ? &g->EnemyDateBase->PataTextDate : nullptr;
            static const std::vector<std::string> none;
            const std::vector<std::string>& t = texts ? *texts : none;
            PataMaxRankText->entity()->setActive(true);
            // Joins text entries 9, 6 and 7 with the two record ranks, in the order 9, 6, first
            // rank, 7, second rank. Missing entries become empty strings and a missing Globle
            // shows ranks of 0.
            PataMaxRankText->text = TextAt(t, 9) + " " + TextAt(t, 6) +
                                    std::to_string(g ? g->PataMaxRank[0] : 0) + " " + TextAt(t, 7) +
                                    std::to_string(g ? g->PataMaxRank[1] : 0);
        }
        Show(EasymodeButton, false);
        Show(Difficulty, false);
        NowType = 1;
    } else if (type == 0) {
        Show(Kuang, false);
        Show(ChoiceRank, false);
        if (PataMaxRankText) {
            PataMaxRankText->entity()->setActive(false);
        }
        Show(EasymodeButton, true);
        Show(Difficulty, true);
        NowType = 0;
    }
    if (StartMenuC) {
        StartMenuC->ClickAudioTwo();
    }
}

void StartChoice::InsChoice() {
    // The only place that clears the flag. After a confirm has gone through, the panel accepts
    // another one only once this set-up has run again.
    starting_ = false;
    ChangeType(0);
    InsJobChoice();
    InsDiffDropDown();
    MainChoiceJob(0);
}

void StartChoice::InsPata() {
    ChangeType(1);
    // Must run before the job is chosen, because it fills the tower country lists that the choice
    // reads.
    InsPataJobChoice();
    PataChoiceJob(0);
}

void StartChoice::OpenTab(int type) {
    if (type == 1) {
        ChangeType(1);
        InsPataJobChoice();
        KeepChoice(true);
    } else {
        ChangeType(0);
        InsJobChoice();
        InsDiffDropDown();
        KeepChoice(false);
    }
}

void StartChoice::KeepChoice(bool tower) {
    const int job = static_cast<int>(ThisJob);
    if (job != 0 && job != 1) {
        // ChoiceJob also picks a country and refreshes the text, so nothing further is needed on
        // this path.
        ChoiceJob(0, tower); // only the two first jobs are ever offered
        return;
    }
    const int country = static_cast<int>(ThisCountry);
    // Has to come before the country is chosen, since it clears the mark on the country buttons
    // and would wipe a mark set earlier.
    VirtualChoiceJob(job, tower);
    const std::vector<int>& offered = CountriesOf(job, tower);
    // A country offered on both tabs survives the switch. If the old one is missing from this
    // tab's list, FirstCountry supplies a replacement; if that is not above 0 either, ThisCountry
    // keeps its value and no country button is marked.
    if (Has(offered, country)) {
        VirtualBeChoiceCountry(country);
    } else if (const int first = StartChoiceRules::FirstCountry(offered); first > 0) {
        VirtualBeChoiceCountry(first);
    }
    SetJobTalk();
}

void StartChoice::NameButtons() {
    Globle* g = G();
    if (!g || !g->CardDateBase) {
        return;
    }
    for (int k = 0; k < kJobs; ++k) {
        if (hx::ui::Button* b = At(JobChoice, k)) {
            const std::string* name = g->CardDateBase->JobNameDic.find(static_cast<Job>(k));
            if (hx::ui::Text* t = MenuKit::ButtonText(*b)) {
                t->text = name ? *name : "";
            }
        }
    }
    for (int k = 0; k < kCountries; ++k) {
        if (hx::ui::Button* b = At(CountryChoice, k)) {
            // Country buttons are shifted by one against the country values: button 0 is named
            // after country 1 and button 10 after country 11. A name missing from the dictionary
            // blanks the caption.
            const std::string* name = g->CardDateBase->CountryNameDic.find(static_cast<Country>(k + 1));
            if (hx::ui::Text* t = MenuKit::ButtonText(*b)) {
                t->text = name ? *name : "";
            }
        }
    }
}

void StartChoice::InsJobChoice() {
    NameButtons();
    for (int k = 0; k < kJobs; ++k) {
        if (hx::ui::Button* b = At(JobChoice, k)) {
            // A job is offered in the campaign only if it has at least one country. Without a
            // StartMenuC the lists are empty, so every job button is hidden.
            b->entity()->setActive(!CountriesOf(k, false).empty());
        }
    }
    for (const hx::Handle<hx::Entity>& e : BlockJobButton) {
        Show(e, false);
    }
}

void StartChoice::InsPataJobChoice() {
    NameButtons();
    Globle* g = G();
    // The tower lists are computed from this lock state and then kept in the fields. A changed
    // lock reaches the panel only when this method runs again, as it does in ShopBack.
    const std::array<int, 2> lock = g ? g->PataShopJobLock : std::array<int, 2>{};
    PataUnBlockFightCountryChoice = StartChoiceRules::TowerCountries(Job::fighter, lock);
    PataUnBlockWizardCountryChoice = StartChoiceRules::TowerCountries(Job::Wizard, lock);
    PataUnBlockPastorCountryChoice = StartChoiceRules::TowerCountries(Job::Pastor, lock);
    PataUnBlockArchersCountryChoice = StartChoiceRules::TowerCountries(Job::Archers, lock);
    PataUnBlockThiefCountryChoice = StartChoiceRules::TowerCountries(Job::Thief, lock);
    for (int k = 0; k < kJobs; ++k) {
        if (hx::ui::Button* b = At(JobChoice, k)) {
            // Goes by job number and not by the lists above: only jobs 0 and 1 can be picked, the
            // same two that VirtualChoiceJob accepts.
            b->entity()->setActive(k <= 1);
        }
    }
    for (const hx::Handle<hx::Entity>& e : BlockJobButton) {
        Show(e, false);
    }
}

void StartChoice::InsDiffDropDown() {
    Globle* g = G();
    if (!g || !Difficulty) {
        return;
    }
    hx::Entity* diffObject = Difficulty->findChild("Diff");
    auto* dd = diffObject ? diffObject->getComponent<hx::ui::Dropdown>() : nullptr;
    // With nothing unlocked, the stored setting and the field are both reset to 0, so a higher
    // difficulty saved earlier cannot reach the new run.
    if (g->UnBlockDifficulty <= 0) {
        Difficulty->setActive(false);
        hx::Settings::setInt(kDifficulty, 0);
        NowDifficulty = 0;
        return;
    }
    Difficulty->setActive(true);
    const std::vector<std::string>& names = g->CardDateBase->DifficultyName;
    // The smaller of the two counts keeps the copy below inside the name list: 5 unlocked with 3
    // names offers 3 entries. An unlock value of 2 offers entries 0 and 1.
    const int offered = std::min(g->UnBlockDifficulty, static_cast<int>(names.size()));
    if (dd) {
        dd->options.assign(names.begin(), names.begin() + offered);
    }
    int entry = 0;
    if (hx::Settings::has(kDifficulty)) {
        entry = StartChoiceRules::DifficultyEntry(hx::Settings::getInt(kDifficulty), offered);
    } else {
        hx::Settings::setInt(kDifficulty, 0);
    }
    // Called directly and not left to the dropdown, so NowDifficulty, the description and the
    // stored setting agree even when the "Diff" child is missing.
    BeChoiceDiff(entry);
    if (dd) {
        dd->setValue(entry, false);
        dd->refreshShownValue();
    }
}

void StartChoice::BeChoiceDiff(int number) {
    Globle* g = G();
    NowDifficulty = number;
    if (Difficulty) {
        if (hx::Entity* text = Difficulty->findChild("Text")) {
            if (auto* t = text->getComponent<hx::ui::Text>(); t && g && g->CardDateBase) {
                t->text = TextAt(g->CardDateBase->DifficultyTalk, number);
            }
        }
    }
    // Saved on every change, which lets the next InsDiffDropDown start from this entry.
    hx::Settings::setInt(kDifficulty, number);
}

// ---- Jobs and countries ----

const std::vector<int>& StartChoice::CountriesOf(int job, bool tower) const {
    // Results are returned by reference, so an invalid job needs a lasting empty list to refer to.
    // Callers can treat it like a job that has no countries.
    static const std::vector<int> none;
    if (job < 0 || job >= kJobs) {
        return none;
    }
    if (tower) {
        switch (static_cast<Job>(job)) {
        case Job::fighter:
            return PataUnBlockFightCountryChoice;
        case Job::Wizard:
            return PataUnBlockWizardCountryChoice;
        case Job::Pastor:
            return PataUnBlockPastorCountryChoice;
        case Job::Archers:
            return PataUnBlockArchersCountryChoice;
        case Job::Thief:
            return PataUnBlockThiefCountryChoice;
        }
        return none;
    }
    // Campaign countries depend on the menu's NowFile, so without the menu there is nothing to
    // offer.
    if (!StartMenuC) {
        return none;
    }
    return StartChoiceRules::CampaignCountries(StartMenuC->NowFile, static_cast<Job>(job));
}

void StartChoice::VirtualChoiceJob(int number, bool tower) {
    for (const hx::Handle<hx::Entity>& e : BlockCountryButton) {
        Show(e, false);
    }
    // Other job numbers leave ThisJob, the job picture and the country buttons as they were.
    if (number == 0 || number == 1) {
        ThisJob = static_cast<Job>(number);
        if (JobTu) {
            JobTu->spriteName = TextAt(Jobs, number);
        }
        const std::vector<int>& list = CountriesOf(number, tower);
        for (int k = 0; k < kCountries; ++k) {
            if (hx::ui::Button* b = At(CountryChoice, k)) {
                // Button k stands for country k + 1, so a list of 1 and 4 shows buttons 0 and 3.
                const bool offered = Has(list, k + 1);
                b->entity()->setActive(offered);
                // Clearing all marks here lets VirtualBeChoiceCountry simply mark its one button
                // without looking for the previous choice.
                MenuKit::MarkChosen(*b, false);
            }
        }
        if (StartChoiceRules::ShowsLockMarker(ThisJob, list) && !BlockCountryButton.empty()) {
            Show(BlockCountryButton[0], true);
        }
    }
    for (int k = 0; k < kJobs; ++k) {
        if (hx::ui::Button* b = At(JobChoice, k)) {
            MenuKit::MarkChosen(*b, k == number);
        }
    }
}

void StartChoice::ChoiceJob(int number, bool tower) {
    VirtualChoiceJob(number, tower);
    if (number == 0 || number == 1) {
        // The country is set after the job so that its mark survives. When FirstCountry gives
        // nothing above 0, the previous country stays in ThisCountry.
        if (const int first = StartChoiceRules::FirstCountry(CountriesOf(number, tower)); first > 0) {
            VirtualBeChoiceCountry(first);
        }
    }
    SetJobTalk();
}

void StartChoice::MainChoiceJob(int number) {
    ChoiceJob(number, false);
}

void StartChoice::PataChoiceJob(int number) {
    ChoiceJob(number, true);
}

void StartChoice::VirtualBeChoiceJob(int number) {
    VirtualChoiceJob(number, false);
}

void StartChoice::VirtualPataBeChoiceJob(int number) {
    VirtualChoiceJob(number, true);
}

void StartChoice::BeChoiceJob(int number) {
    if (NowType == 1) {
        PataChoiceJob(number);
    } else {
        MainChoiceJob(number);
    }
    if (StartMenuC) {
        StartMenuC->ClickAudioTwo();
    }
}

void StartChoice::VirtualBeChoiceCountry(int number) {
    ThisCountry = static_cast<Country>(number);
    Globle* g = G();
    if (CountryTu && g && g->CardDateBase) {
        // The picture list is indexed by the country value itself, unlike the buttons, which are
        // one lower: country 3 uses picture 3 and button 2. A number outside the list clears the
        // picture.
        const auto& pictures = g->CardDateBase->AllCountry;
        CountryTu->spriteName = number >= 0 && static_cast<std::size_t>(number) < pictures.size()
                                    ? pictures[static_cast<std::size_t>(number)].text()
                                    : "";
    }
    // For number 0 the index is -1, At returns null and no button is marked.
    if (hx::ui::Button* b = At(CountryChoice, number - 1)) {
        MenuKit::MarkChosen(*b, true);
    }
}

void StartChoice::ChoiceCountry(int number, bool tower) {
    // Choosing the current job again looks redundant, but it removes the mark from the previously
    // chosen country button.
    VirtualChoiceJob(static_cast<int>(ThisJob), tower);
    VirtualBeChoiceCountry(number);
    SetJobTalk();
}

void StartChoice::MainChoiceCountry(int number) {
    ChoiceCountry(number, false);
}

void StartChoice::PataChoiceCountry(int number) {
    ChoiceCountry(number, true);
}

void StartChoice::BeChoiceCountry(int number) {
    if (NowType == 1) {
        PataChoiceCountry(number);
    } else {
        MainChoiceCountry(number);
    }
    if (StartMenuC) {
        StartMenuC->ClickAudioTwo();
    }
}

// ---- Texts ----

void StartChoice::SetJobTalk() {
    Globle* g = G();
    if (!g || !g->CardDateBase) {
        return;
    }
    const ::CardDateBase& cards = *g->CardDateBase;
    if (NowJobTxt) {
        const std::string* country = cards.CountryNameDic.find(ThisCountry);
        const std::string* job = cards.JobNameDic.find(ThisJob);
        NowJobTxt->text = (country ? *country : "") + "·" + (job ? *job : "");
    }
    if (!NowJobTalkTxt) {
        return;
    }
    // The tower tab has one description for all jobs and countries, so the search below serves the
    // campaign only.
    if (NowType == 1) {
        NowJobTalkTxt->text = g->EnemyDateBase ? TextAt(g->EnemyDateBase->PataTextDate, 8) : "";
        return;
    }
    for (const ::CardDateBase::StartJobTalk& jobTalk : cards.startJobTalks) {
        // The first entry for the job decides. If no entry matches, the loop runs out and the
        // description keeps its previous text.
        if (jobTalk.JobType != ThisJob) {
            continue;
        }
        for (const auto& countryTalk : jobTalk.EveryCountryTalk) {
            if (countryTalk.countryType == ThisCountry) {
                NowJobTalkTxt->text = jobTalk.talk + "\n\n" + countryTalk.name;
                return;
            }
        }
        return; // the job's entry has no line for this country: the text stays
    }
}

void StartChoice::ShowBlockCountryInfo(int number) {
    (void)number;
    Globle* g = G();
    if (!g || !g->CardDateBase) {
        return;
    }
    const std::vector<std::string>& info = g->CardDateBase->BlockInfo;
    if (NowJobTxt) {
        NowJobTxt->text = TextAt(info, 0);
    }
    if (NowJobTalkTxt) {
        // The description depends on the tab first and on the chosen job second. In the campaign,
        // a job other than these two changes only the title.
        if (NowType == 1) {
            NowJobTalkTxt->text = TextAt(info, 3);
        } else if (ThisJob == Job::fighter) {
            NowJobTalkTxt->text = TextAt(info, 1);
        } else if (ThisJob == Job::Wizard) {
            NowJobTalkTxt->text = TextAt(info, 2);
        }
    }
    // The notice is temporary: after one second SetJobTalk writes the current selection back into
    // the title, and its description where one is found.
    invoke("SetJobTalk", 1.0f, [this] { SetJobTalk(); });
}

void StartChoice::ShowBlockJobInfo(int number) {
    (void)number;
    Globle* g = G();
    if (NowJobTxt && g && g->CardDateBase) {
        NowJobTxt->text = TextAt(g->CardDateBase->BlockInfo, 0);
    }
    // Only the title was replaced here, and the same delayed call restores it.
    invoke("SetJobTalk", 1.0f, [this] { SetJobTalk(); });
}

// ---- Confirm ----

void StartChoice::ChoiceOk() {
    if (starting_) {
        return;
    }
    const int goType = NowType == 1 ? MenuRules::GoTower : MenuRules::GoMap;
    // Checked before starting_ is set, so a refused confirm leaves the button usable.
    if (!::StartMenuC::CanOpen(goType)) {
        if (StartMenuC) {
            StartMenuC->ShowNotice(goType == MenuRules::GoTower ? "塔楼尚未开放，敬请期待。"
                                                                : "征途地图尚未开放。");
        }
        return;
    }
    Globle* g = G();
    if (!g || !StartMenuC) {
        return;
    }
    // Set before any set-up work. The tower path runs over several frames, and a second press
    // during that time returns at the top of this method.
    starting_ = true;
    g->RandomSeed = hx::Random::range(0, kSeedTop);
    // Restarting the generator from the stored seed, before the run data is set up, makes the
    // numbers drawn afterwards follow from RandomSeed.
    hx::Random::initState(g->RandomSeed);
    if (NowType == 0) {
        // Written before InsGlobleDate so that the campaign length is already known there. A
        // missing toggle counts as the full campaign.
        g->IsActTwo = IsActII && IsActII->isOn();
        g->InsGlobleDate(ThisJob, ThisCountry, NowDifficulty);
        StartMenuC->LoadBigMap(MenuRules::GoMap);
    } else {
        // Needs a task because settling an old tower run can take several frames, which this
        // method cannot wait for.
        startTask(PataStart());
    }
    StartMenuC->ClickAudioTwo();
}

hx::Task StartChoice::PataStart() {
    Globle* g = G();
    // Settling the old tower run loads its save, seed included; the new run keeps the seed just drawn.
    const int seed = g->RandomSeed;
    g->PataCoutLog();
    // Looks at the flag once per frame and continues only when PataCoutIsOver is true. If it is
    // true already, no frame is spent waiting.
    while (!G()->PataCoutIsOver) {
        auto frame = hx::nextFrame();
        co_await frame;
    }
    // Fetched again after the wait, so the code does not depend on a pointer taken before the task
    // was suspended.
    g = G();
    // Must come before InsPataDate, so the new run is set up under its own seed and not the one
    // loaded with the old save.
    g->RandomSeed = seed;
    g->InsPataDate(ThisJob, ThisCountry);
    StartMenuC->LoadBigMap(MenuRules::GoTower);
}

// Refreshes the tower tab while keeping the selection. The lists are rebuilt first, then the job
// is chosen to show its countries, and the country last so that its mark remains. It uses the
// Virtual steps, so ThisCountry is kept as it is and the description is not rewritten.
void StartChoice::ShopBack() {
    ChangeType(1);
    InsPataJobChoice();
    VirtualPataBeChoiceJob(static_cast<int>(ThisJob));
    VirtualBeChoiceCountry(static_cast<int>(ThisCountry));
}
