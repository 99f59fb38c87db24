/*
 * Turns the scrolls in the bag into text lines and builds the plate that shows them. List does the
 * choosing from a const Globle and touches no entity. InsScrollShow clears the old lines, has
 * Globle recount, calls List and copies the result into the heading and into instances of the line
 * template. Create only wires up the entities and leaves them blank, so InsScrollShow has to run
 * before there is anything to read.
 */
#include "game/map/ScrollShowC.h"

#include "engine/core/Lifecycle.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ViewBuild.h"

namespace {

// Indices into ScrollShowDate, so the order of that table's entries matters.
constexpr int kHeadingWith = 0, kHeadingWithout = 1, kDonePrefix = 2;
constexpr int kTipDone = 12, kTipSeveral = 49;
constexpr float kPlatePad = 14;

std::string Entry(const heroDateBase& table, int i) {
    return static_cast<std::size_t>(i) < table.ScrollShowDate.size()
               ? table.ScrollShowDate[static_cast<std::size_t>(i)]
               : std::string();
}

} // namespace

ScrollShowC::Listing ScrollShowC::List(const Globle& g) {
    Listing out;
    const heroDateBase* table = g.HeroDateBase.get();
    // With either table missing the result is the default Listing: no lines, an empty heading and
    // Any false.
    if (!table || !g.ItemDateBase) {
        return out;
    }
    for (int number : g.PackItems) {
        const auto at = static_cast<std::size_t>(number);
        if (number <= 0 || at >= g.ItemDateBase->ItemDate.size()) {
            continue;
        }
        const ItemDateBase::Item& item = g.ItemDateBase->ItemDate[at];
        if (item.EquipType != TableEnums::EquipType::Scroll) {
            continue;
        }
        // On a scroll, HeroHealth is read as a row of HeroDate, the job its quest belongs to,
        // hence the range check.
        const int r = item.HeroHealth;
        if (r < 0 || static_cast<std::size_t>(r) >= table->HeroDate.size()) {
            continue;
        }
        const heroDateBase::Hero& job = table->HeroDate[static_cast<std::size_t>(r)];
        // A hero of level 2 gets the scroll of a level 3 job but not that of a level 2 job, unless
        // IsIns is set, which lets every job level through.
        if (!(g.NowHero.Level < job.Level || g.NowHero.IsIns)) {
            continue; // a scroll for a level the hero has passed
        }
        const std::string& ritual = !g.IsActTwo && job.IsDifferent ? job.ActIIIActionTalk : job.ActionTalk;
        const std::array<int, 4> quest = g.ScrollNumberGet(r);
        // Progress 2 of 5 gives "(2/5)" before the ritual; 5 of 5, or a need of 0, takes the done
        // branch.
        if (quest[3] < quest[2]) {
            out.Lines.push_back("(" + std::to_string(quest[3]) + "/" + std::to_string(quest[2]) + ")" +
                                ritual);
        } else {
            out.Lines.push_back(Entry(*table, kDonePrefix) + ritual);
            out.AnyDone = true;
        }
    }
    out.Any = !out.Lines.empty();
    out.Heading = Entry(*table, out.Any ? kHeadingWith : kHeadingWithout);
    return out;
}

void ScrollShowC::InsScrollShow() {
    if (Di) {
        // Counting down keeps the remaining indices right whether a destroyed child leaves the
        // list at once or later.
        for (std::size_t i = Di->childCount(); i-- > 0;) {
            hx::destroy(Di->child(i));
        }
    }
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // Has to come before List, which only reads the counts through ScrollNumberGet.
    g->SpcScrollNumber();
    const Listing listing = List(*g);
    if (Name) {
        Name->text = listing.Heading;
        Name->color = listing.Any ? hx::Color::white() : hx::Color{1, 0, 0, 1};
    }
    if (!listing.Any) {
        return;
    }
    for (const std::string& line : listing.Lines) {
        // A missing container or template stops the lines but not the tips below, which depend on
        // the listing alone.
        if (!Di || !ShowTextPf) {
            break;
        }
        hx::Entity* copy = hx::instantiate(*ShowTextPf, Di.get());
        if (auto* text = copy ? copy->getComponent<hx::ui::Text>() : nullptr) {
            text->text = line;
        }
    }
    if (listing.AnyDone) {
        g->OpenBigTips(kTipDone);
    }
    if (listing.Lines.size() > 1) {
        g->OpenBigTips(kTipSeveral);
    }
}

ScrollShowC* ScrollShowC::Create(hx::Entity& parent, float x, float y, float w) {
    using namespace hx::ui;
    hx::Entity* e = ViewBuild::Child(parent, "ScrollShowC", x, y, w, 40);
    // A dark plate under the lines: the red heading is unreadable straight over the map's tiles.
    auto* plate = e->addComponent<Image>();
    plate->spriteName = MapPanelKit::kPanelSkin;
    plate->type = ImageType::Sliced;
    plate->raycastTarget = false;
    auto* column = e->addComponent<VerticalLayoutGroup>();
    column->padding = {kPlatePad, kPlatePad, kPlatePad - 4, kPlatePad - 2};
    column->spacing = 4;
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    e->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* view = e->addComponent<ScrollShowC>();
    hx::Entity* heading = e->createChild("Name");
    heading->addComponent<RectTransform>();
    auto* name = heading->addComponent<Text>();
    name->fontSize = 24;
    name->raycastTarget = false;
    heading->addComponent<LayoutElement>()->preferredWidth = w - 2 * kPlatePad;
    view->Name = name;
    hx::Entity* di = e->createChild("Di");
    di->addComponent<RectTransform>();
    auto* lines = di->addComponent<VerticalLayoutGroup>();
    lines->spacing = 2;
    lines->childControlWidth = lines->childControlHeight = true;
    lines->childForceExpandHeight = false;
    view->Di = di;
    // The line prototype is owned by the view and is no child of Di, so clearing the old lines
    // leaves it intact.
    auto tpl = hx::Template::create("ShowTextPf");
    tpl->root().addComponent<RectTransform>();
    auto* line = tpl->root().addComponent<Text>();
    line->fontSize = 20;
    line->color = MapPanelKit::kBody;
    line->raycastTarget = false;
    tpl->root().addComponent<LayoutElement>()->preferredWidth = w - 2 * kPlatePad;
    view->ShowTextPf = tpl;
    return view;
}
