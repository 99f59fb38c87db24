#pragma once

// The new-game panel (window 0 of the start menu), with two tabs drawn as paper sheets: the campaign
// (job, home country, difficulty and the shorter two-act campaign) and the tower (job and home country).
// Only jobs that have countries are offered. The confirm button sets the run up in Globle and lets the
// menu's loading task open the map or the tower; a new tower run first settles a tower run still saved,
// its end-of-run tally shown before the new run begins.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

namespace hx {
class Entity;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
} // namespace ui
} // namespace hx
class StartMenuC;

class StartChoice : public hx::Component {
    HX_COMPONENT(StartChoice)

public:
    using JobType = TableEnums::JobType;
    using CountryType = TableEnums::CountryType;
    static constexpr int kJobs = 5;
    static constexpr int kCountries = 11;

    hx::Handle<hx::Entity> PaperDi;
    hx::Handle<hx::Entity> PaperTop;
    std::vector<hx::Handle<hx::Entity>> PaperButtons;      // 0 campaign, 1 tower
    hx::Handle<hx::Entity> Kuang;                          // a frame shown on the tower tab
    std::vector<hx::Handle<hx::ui::Button>> JobChoice;     // by job
    std::vector<hx::Handle<hx::ui::Button>> CountryChoice; // button k: country k + 1
    std::vector<hx::Handle<hx::Entity>> BlockJobButton;
    std::vector<hx::Handle<hx::Entity>> BlockCountryButton; // only entry 0 is ever shown
    hx::Handle<hx::ui::Text> NowJobTxt;
    hx::Handle<hx::ui::Text> NowJobTalkTxt;
    hx::Handle<hx::ui::Image> JobTu;
    hx::Handle<hx::ui::Image> CountryTu;
    hx::Handle<hx::ui::Toggle> IsActII;
    hx::Handle<hx::Entity> EasymodeButton;
    hx::Handle<hx::Entity> Difficulty; // children "Diff" (dropdown) and "Text"
    hx::Handle<hx::ui::Text> PataMaxRankText;
    hx::Handle<hx::Entity> ChoiceRank;
    std::vector<std::string> Jobs; // job pictures: fighter, Wizard
    hx::Handle<::StartMenuC> StartMenuC;
    JobType ThisJob = JobType::fighter;
    CountryType ThisCountry = CountryType::Empty;
    int NowDifficulty = 0;
    int NowType = 0; // the open tab: 0 campaign, 1 tower
    std::vector<int> PataUnBlockFightCountryChoice;
    std::vector<int> PataUnBlockWizardCountryChoice;
    std::vector<int> PataUnBlockPastorCountryChoice;
    std::vector<int> PataUnBlockArchersCountryChoice;
    std::vector<int> PataUnBlockThiefCountryChoice;
    HX_FIELDS(PaperDi, PaperTop, PaperButtons, Kuang, JobChoice, CountryChoice, BlockJobButton,
              BlockCountryButton, NowJobTxt, NowJobTalkTxt, JobTu, CountryTu, IsActII, EasymodeButton,
              Difficulty, PataMaxRankText, ChoiceRank, Jobs, StartMenuC, ThisJob, ThisCountry, NowDifficulty,
              NowType, PataUnBlockFightCountryChoice, PataUnBlockWizardCountryChoice,
              PataUnBlockPastorCountryChoice, PataUnBlockArchersCountryChoice, PataUnBlockThiefCountryChoice)

    void InsChoice();
    void InsPata();
    // The tab buttons: the tab's own set-up, with the job and country chosen on the other tab kept where
    // this tab offers them (a player who picked the mage and looks at the tower still has the mage).
    void OpenTab(int type);
    void ChangeType(int type);
    void BeChoiceJob(int number);
    void BeChoiceCountry(int number);
    void BeChoiceDiff(int number);
    void ShowBlockCountryInfo(int number);
    void ShowBlockJobInfo(int number);
    void SetJobTalk();
    void ChoiceOk();
    void ShopBack();

    void MainChoiceJob(int number);
    void PataChoiceJob(int number);
    void MainChoiceCountry(int number);
    void PataChoiceCountry(int number);
    void VirtualBeChoiceJob(int number);
    void VirtualPataBeChoiceJob(int number);
    void VirtualBeChoiceCountry(int number);
    void InsJobChoice();
    void InsPataJobChoice();
    void InsDiffDropDown();
    // Chooses `ThisJob` again on the given tab, and `ThisCountry` when that tab offers it.
    void KeepChoice(bool tower);

    // True from a confirm until the scene changes: a second press starts nothing.
    bool Starting() const { return starting_; }

private:
    hx::Task PataStart();
    // The tab's country list of a job.
    const std::vector<int>& CountriesOf(int job, bool tower) const;
    void ChoiceJob(int number, bool tower);
    void VirtualChoiceJob(int number, bool tower);
    void ChoiceCountry(int number, bool tower);
    void NameButtons();
    bool starting_ = false;
};
