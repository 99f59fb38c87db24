/*
 * Builds the new-game panel as an entity tree in one pass and stores what the StartChoice
 * component needs in its fields. Almost everything hangs under PaperTop, with positions relative
 * to the parent box. Clicks are wired as closures: choices, tabs and the confirm button go to
 * StartChoice, while the back and shop buttons go straight to StartMenuC. Both objects must
 * therefore outlive the buttons. The finished tree is hidden and registered as a window of the
 * menu, which shows it later.
 */
#include "game/frontend/StartChoiceLayout.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/Globle.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/StartChoice.h"
#include "game/frontend/StartMenuC.h"
#include "game/views/ViewBuild.h"

namespace {

using hx::ui::TextAnchor;
constexpr hx::Color kInk = ViewBuild::kInk;

// A paper tab: a parchment tongue with its caption, clicked to open its sheet.
hx::Entity* Tab(hx::Entity& parent, const char* name, const char* text, float x,
                std::function<void()> onClick) {
    // Tabs are 96 high but the paper starts at 80, so their lower 16 units overlap it. Placed at
    // 60 and 330 with a width of 260, the two tabs leave a gap of 10.
    hx::Entity* e = MenuKit::Box(parent, name, x, 0, 260, 96);
    auto* face = MenuKit::Frame(*e, MenuKit::Skin("tab"));
    auto* button = e->addComponent<hx::ui::Button>();
    button->targetGraphic = face;
    button->onClick.addListener(std::move(onClick));
    MenuKit::Label(*e, "Text", text, 0, 10, 260, 60, 34, kInk, TextAnchor::MiddleCenter);
    return e;
}

// A job or country button: it shows as chosen (gold) while it cannot be clicked.
hx::ui::Button* ChoiceButton(hx::Entity& parent, std::string name, float w, float h,
                             std::function<void()> onClick) {
    // The caption starts empty, and the position stays 0, 0 because both callers put the button
    // under a layout group that places it.
    hx::ui::Button* b = MenuKit::Button(parent, std::move(name), "", 0, 0, w, h, std::move(onClick), 28);
    b->colors.disabledColor = {1.35f, 1.2f, 0.75f, 1};
    return b;
}

} // namespace

// The menu's Windows list must already reach index kNewGame, because the last step writes into it
// without growing it; StartMenuC::awake sizes the list.
StartChoice* StartChoiceLayout::Build(hx::Entity& canvas, StartMenuC& menu) {
    hx::Entity* root = canvas.createChild("StartChoice");
    root->addComponent<hx::ui::RectTransform>()->stretch(0, 0, 0, 0);
    auto* choice = root->addComponent<StartChoice>();
    choice->StartMenuC = &menu;
    // The closures outlive this call, so they copy these pointers instead of referring to locals
    // of Build.
    StartChoice* c = choice;
    StartMenuC* m = &menu;

    hx::Entity* sheet = MenuKit::Box(*root, "Sheet", 160, 120, 1600, 880);
    // A tab's place in PaperButtons equals the index it passes to OpenTab: 0 campaign, 1 tower.
    choice->PaperButtons = {Tab(*sheet, "CampaignTab", "征途", 60, [c] { c->OpenTab(0); }),
                            Tab(*sheet, "TowerTab", "塔楼", 330, [c] { c->OpenTab(1); })};
    hx::Entity* paper = MenuKit::Box(*sheet, "PaperDi", 0, 80, 1600, 800);
    MenuKit::Frame(*paper, MenuKit::Skin("paper"));
    choice->PaperDi = paper;
    // Same rectangle as PaperDi, but a sibling created after it, so the contents do not depend on
    // the paper entity.
    hx::Entity* top = MenuKit::Box(*sheet, "PaperTop", 0, 80, 1600, 800);
    choice->PaperTop = top;

    // Jobs.
    MenuKit::Label(*top, "JobCaption", "职业", 60, 36, 220, 44, 30, kInk);
    // The column has room for five buttons: 5 * 64 + 4 * 14 = 376 of 400.
    hx::Entity* jobs = MenuKit::Box(*top, "Jobs", 60, 90, 230, 400);
    auto* jobGroup = jobs->addComponent<hx::ui::VerticalLayoutGroup>();
    jobGroup->spacing = 14;
    jobGroup->childForceExpandWidth = false;
    jobGroup->childForceExpandHeight = false;
    for (int k = 0; k < StartChoice::kJobs; ++k) {
        // k is captured by value, so each button keeps its own job index after the loop moves on.
        hx::ui::Button* b =
            ChoiceButton(*jobs, "Job" + std::to_string(k), 230, 64, [c, k] { c->BeChoiceJob(k); });
        choice->JobChoice.push_back(b);
        // The lock is a child of the job button and sits flush with its right edge: 190 + 40 =
        // 230. Pushing one lock per job keeps BlockJobButton[k] paired with JobChoice[k].
        hx::Entity* lock = MenuKit::Box(*b->entity(), "Block", 190, 12, 40, 40);
        auto* lockButton = lock->addComponent<hx::ui::Button>();
        lockButton->onClick.addListener([c, k] { c->ShowBlockJobInfo(k); });
        lock->addComponent<hx::ui::Image>()->color = {0.2f, 0.18f, 0.22f, 0.85f};
        lock->setActive(false);
        choice->BlockJobButton.push_back(lock);
    }

    // The pictures, the frame of the tower tab.
    hx::Entity* jobPicture = MenuKit::Box(*top, "JobTu", 340, 40, 280, 280);
    MenuKit::Frame(*jobPicture, MenuKit::Skin("panel"))->raycastTarget = false;
    choice->JobTu = ViewBuild::Picture(*jobPicture, "Picture", "", 12, 12, 256, 256);
    // Surrounds the job picture with a margin of 14 on each side: 340 - 14 = 326 and 280 + 28 =
    // 308. The centre is left unfilled so the picture shows through.
    hx::Entity* kuang = MenuKit::Box(*top, "Kuang", 326, 26, 308, 308);
    MenuKit::Frame(*kuang, MenuKit::Skin("panel_current"))->fillCenter = false;
    kuang->getComponent<hx::ui::Image>()->raycastTarget = false;
    kuang->setActive(false);
    choice->Kuang = kuang;
    hx::Entity* countryPicture = MenuKit::Box(*top, "CountryTu", 680, 40, 280, 280);
    MenuKit::Frame(*countryPicture, MenuKit::Skin("panel"))->raycastTarget = false;
    choice->CountryTu = ViewBuild::Picture(*countryPicture, "Picture", "", 12, 12, 256, 256);
    choice->CountryTu->preserveAspect = true;
    choice->JobTu->preserveAspect = true;

    // Countries: the offered ones in a grid, the lock marker after them.
    MenuKit::Label(*top, "CountryCaption", "出身", 340, 340, 300, 44, 30, kInk);
    hx::Entity* countries = MenuKit::Box(*top, "Countries", 340, 392, 640, 200);
    auto* grid = countries->addComponent<hx::ui::GridLayoutGroup>();
    // Three columns fill the box exactly: 3 * 200 + 2 * 20 = 640. Three rows take 3 * 56 + 2 * 14
    // = 196 of the 200 height.
    grid->cellSize = {200, 56};
    grid->spacing = {20, 14};
    grid->constraint = hx::ui::GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    // Countries are numbered from 1 but stored from 0, so country 3 is CountryChoice[2]. Number 0
    // means no country in StartChoiceRules.
    for (int k = 0; k < StartChoice::kCountries; ++k) {
        choice->CountryChoice.push_back(ChoiceButton(*countries, "Country" + std::to_string(k + 1), 200, 56,
                                                     [c, k] { c->BeChoiceCountry(k + 1); }));
    }
    hx::ui::Button* locked = MenuKit::Button(
        *countries, "BlockCountry", "？ 未解锁", 0, 0, 200, 56, [c] { c->ShowBlockCountryInfo(0); }, 26);
    locked->targetGraphic->color = {0.55f, 0.55f, 0.6f, 1};
    locked->entity()->setActive(false);
    choice->BlockCountryButton.push_back(locked->entity());

    // Heading and description.
    choice->NowJobTxt =
        MenuKit::Label(*top, "NowJobTxt", "", 1020, 40, 530, 64, 42, kInk, TextAnchor::MiddleLeft);
    hx::ui::Text* talk =
        MenuKit::Label(*top, "NowJobTalkTxt", "", 1020, 120, 530, 420, 28, kInk, TextAnchor::UpperLeft);
    talk->lineSpacing = 1.25f;
    choice->NowJobTalkTxt = talk;

    // Difficulty: the dropdown "Diff" and its description "Text".
    hx::Entity* difficulty = MenuKit::Box(*top, "Difficulty", 60, 600, 560, 170);
    MenuKit::Label(*difficulty, "Caption", "难度", 0, 0, 120, 56, 30, kInk);
    // The dropdown starts without options. StartChoice gets only the parent box, so the dropdown
    // and its description are reached as children by name.
    MenuKit::Dropdown(*difficulty, "Diff", 120, 0, 280, 56, {}, [c](int v) { c->BeChoiceDiff(v); });
    MenuKit::Label(*difficulty, "Text", "", 0, 70, 560, 90, 26, kInk, TextAnchor::UpperLeft);
    choice->Difficulty = difficulty;

    hx::Entity* easy = MenuKit::Box(*top, "EasymodeButton", 660, 610, 420, 56);
    // No change handler is attached, so the toggle's state has to be read from IsActII when it is
    // needed.
    choice->IsActII = MenuKit::Toggle(*easy, "IsActII", 0, 4, nullptr);
    MenuKit::Label(*easy, "Text", "短征途（两幕）", 110, 0, 310, 56, 28, kInk);
    choice->EasymodeButton = easy;

    // The tower tab's line and its shop.
    hx::ui::Text* best = MenuKit::Label(*top, "PataMaxRankText", "", 60, 610, 620, 56, 30, kInk);
    // The shop button is a child of the result line, so hiding the line hides the shop as well.
    MenuKit::Button(
        *best->entity(), "PataShop", "塔楼商店", 0, 80, 240, 64, [m] { m->OpenPataShop(); }, 28);
    // The line lies over the Difficulty box at 60, 600, so only one of the two should be visible
    // at a time.
    best->entity()->setActive(false);
    choice->PataMaxRankText = best;
    hx::Entity* rank = MenuKit::Box(*top, "ChoiceRank", 0, 0, 10, 10);
    rank->setActive(false);
    choice->ChoiceRank = rank;

    MenuKit::Button(*top, "Back", "返回", 1020, 690, 220, 72, [m] { m->BackToMenu(); });
    MenuKit::Button(
        *top, "ChoiceOk", "出征", 1270, 680, 280, 86, [c] { c->ChoiceOk(); }, 38);

    if (const Globle* g = Globle::Ins(); g && g->HeroDateBase) {
        // The pictures of the two starting jobs: their first hero rows' portraits.
        for (int row : {1, 22}) {
            // A missing row still adds an empty name, so Jobs[1] stays the entry for row 22 even
            // when row 1 is absent.
            const heroDateBase::Hero* hero = g->HeroRow(row);
            choice->Jobs.push_back(hero ? hero->HeadTu.text() : "");
        }
    }
    root->setActive(false);
    menu.Windows[StartMenuC::kNewGame] = root;
    return choice;
}
