/*
 * Fills an info panel with rows that explain a card, a minion, an enemy or the hero. MainPanel
 * takes skill, action, glossary and fix rows; StatePanel takes states and marks. The Show methods
 * clear old rows, add new ones cloned from a template, and end their filling with Rebuild, which
 * hides empty columns and lays the panel out. Only ShowCardSC then moves the panel, and it needs
 * the finished layout to measure.
 */
#include "game/views/StateShowC.h"

#include "engine/core/Lifecycle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/views/ShieldedWordData.h"
#include "game/views/StateTipsC.h"
#include "game/views/TalkTables.h"
#include "game/views/UnitInfo.h"
#include "game/views/ViewBuild.h"

namespace {

constexpr const char* kRowSkin = "AB/ui.tu:skin/info_row.png";

// Reuses an existing RectTransform or adds one. With anchor and pivot both at the top left, an
// element grows to the right and down as its content grows.
hx::ui::RectTransform* TopLeft(hx::Entity& e) {
    auto* rt = e.getComponent<hx::ui::RectTransform>();
    if (!rt) {
        rt = e.addComponent<hx::ui::RectTransform>();
    }
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    return rt;
}

void FitBoth(hx::Entity& e) {
    auto* fit = e.addComponent<hx::ui::ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = hx::ui::FitMode::PreferredSize;
}

hx::Entity* Column(hx::Entity& parent, std::string name) {
    hx::Entity* e = parent.createChild(std::move(name));
    TopLeft(*e);
    auto* col = e->addComponent<hx::ui::VerticalLayoutGroup>();
    col->spacing = 6;
    col->childControlWidth = col->childControlHeight = true;
    // Without forced expansion the children keep their preferred sizes and spare room is not
    // shared out among them.
    col->childForceExpandWidth = col->childForceExpandHeight = false;
    return e;
}

// One row: a framed box with the title, a gold line and the body, sized to its text.
std::shared_ptr<hx::Template> RowTemplate() {
    using namespace hx::ui;
    auto tpl = hx::Template::create("StateTipsC");
    hx::Entity& row = tpl->root();
    TopLeft(row);
    auto* frame = row.addComponent<Image>();
    frame->spriteName = kRowSkin;
    frame->type = ImageType::Sliced;
    frame->raycastTarget = false;
    auto* col = row.addComponent<VerticalLayoutGroup>();
    col->padding = {14, 14, 10, 12};
    col->spacing = 4;
    col->childControlWidth = col->childControlHeight = true;
    // Stretches the children to the row's width. The gold line depends on this, as it sets only a
    // height of its own.
    col->childForceExpandWidth = true;
    col->childForceExpandHeight = false;

    hx::Entity* name = row.createChild("Name");
    TopLeft(*name);
    auto* title = name->addComponent<Text>();
    title->fontSize = 26;
    title->color = hx::Color::white();
    title->raycastTarget = false;

    hx::Entity* line = row.createChild("Line");
    TopLeft(*line);
    auto* gold = line->addComponent<Image>();
    gold->color = {ViewBuild::kGold.r, ViewBuild::kGold.g, ViewBuild::kGold.b, 0.8f};
    gold->raycastTarget = false;
    line->addComponent<LayoutElement>()->preferredHeight = 2;

    hx::Entity* body = row.createChild("talk");
    TopLeft(*body);
    auto* text = body->addComponent<Text>();
    text->fontSize = StateShowC::kBodySize;
    text->color = ViewBuild::kParchment;
    text->lineSpacing = 1.1f;
    text->raycastTarget = false;
    // The body's width is kRowWidth less the padding of 14 on each side, so long text wraps and
    // adds height instead of width.
    body->addComponent<LayoutElement>()->preferredWidth = StateShowC::kRowWidth - 28;

    auto* tips = row.addComponent<::StateTipsC>();
    tips->Name = title;
    tips->Line = line;
    tips->talk = text;
    return tpl;
}

// The visible area in the units of the canvas's corners: pixels for a screen canvas (its root rectangle),
// world units of the main camera's view for a world canvas. False when there is none.
bool ViewBox(const hx::ui::RectTransform& rt, float& left, float& bottom, float& right, float& top) {
    hx::ui::Canvas* canvas = rt.canvas();
    // Climbs to the root canvas, since that one decides whether corners are in pixels or world
    // units. Without a root canvas the loop ends with null.
    while (canvas && !canvas->isRootCanvas()) {
        hx::Entity* up = canvas->entity()->parent();
        canvas = up ? up->getComponentInParent<hx::ui::Canvas>() : nullptr;
    }
    if (!canvas) {
        return false;
    }
    if (canvas->screenSpace()) {
        const auto* root = canvas->getComponent<hx::ui::RectTransform>();
        if (!root) {
            return false;
        }
        const std::array<hx::Vec3, 4> c = root->worldCorners();
        // Corner 0 is the bottom left and corner 2 the top right; PlaceBesideCard reads its
        // corners the same way.
        left = c[0].x, bottom = c[0].y, right = c[2].x, top = c[2].y;
        return right > left && top > bottom;
    }
    const hx::Camera* cam = hx::Camera::main();
    // The box below is worked out from an orthographic camera's size alone, so another kind of
    // camera gives no view box.
    if (!cam || !cam->orthographic) {
        return false;
    }
    const hx::Vec3 eye = cam->transform().position();
    const float halfH = cam->orthographicSize;
    // orthographicSize is half the view's height: 5 with an aspect of 1.6 gives a half width of 8.
    const float halfW = halfH * cam->aspect();
    left = eye.x - halfW, right = eye.x + halfW, bottom = eye.y - halfH, top = eye.y + halfH;
    return true;
}

// Hangs the panel kCardGap outside the parent's right or left edge, tops level. Anchor and pivot
// take opposite sides so that the panel lies beside the parent and not over it. The rebuild brings
// the world corners up to date for the caller.
void BesideEdge(hx::ui::RectTransform& rt, bool right) {
    rt.anchorMin = rt.anchorMax = {right ? 1.0f : 0.0f, 1};
    rt.pivot = {right ? 0.0f : 1.0f, 1};
    rt.anchoredPosition = {right ? StateShowC::kCardGap : -StateShowC::kCardGap, 0};
    rt.forceRebuild();
}

} // namespace

// Tries the right side first, then the left if the right overflows, and last shifts the panel up
// or down. All comparisons are in view units; only the final shift is converted to canvas units.
void StateShowC::PlaceBesideCard() {
    auto* rt = getComponent<hx::ui::RectTransform>();
    float left = 0, bottom = 0, right = 0, top = 0;
    if (!rt) {
        return;
    }
    BesideEdge(*rt, true);
    // Without a view box there is nothing to fit into, and the panel stays on the right.
    if (!ViewBox(*rt, left, bottom, right, top)) {
        return;
    }
    std::array<hx::Vec3, 4> c = rt->worldCorners();
    if (c[2].x > right) {
        const float overRight = c[2].x - right;
        BesideEdge(*rt, false);
        c = rt->worldCorners();
        // Takes the side that overflows less: 50 over on the right and 80 on the left goes back to
        // the right. A tie stays on the left.
        if (left - c[0].x > overRight) { // worse on the left: back to the right
            BesideEdge(*rt, true);
            c = rt->worldCorners();
        }
    }
    const float w = rt->rect().w;
    // A panel 300 canvas units wide that spans 3 world units gives 0.01, so a shift of 0.5 world
    // units becomes 50 canvas units. A panel with no width gives 0 and leaves here, before the
    // division.
    const float unit = w > 0 ? (c[2].x - c[0].x) / w : 0; // view units per canvas unit
    if (unit <= 0) {
        return;
    }
    float dy = 0;
    if (c[0].y < bottom) {
        dy = bottom - c[0].y;
    }
    // The top edge wins over the bottom one. In a view from 0 to 1080, a panel from -30 to 1100 is
    // first to be raised by 30, which would put its top at 1130, so it is lowered by 20 instead.
    if (c[2].y + dy > top) {
        dy = top - c[2].y; // taller than the view: keep its top (the title) in view
    }
    if (dy != 0) {
        rt->anchoredPosition.y += dy / unit;
        rt->forceRebuild();
    }
}

StateShowC* StateShowC::Create(hx::Entity& parent) {
    hx::Entity* e = parent.createChild("StateShowC");
    TopLeft(*e);
    auto* row = e->addComponent<hx::ui::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // Only the outer row needs a fitter: its layout group sizes the two columns, and each column
    // sizes its own rows.
    FitBoth(*e);
    auto* panel = e->addComponent<StateShowC>();
    panel->MainPanel = Column(*e, "MainPanel");
    panel->StatePanel = Column(*e, "StatePanel");
    panel->StateTipsC = RowTemplate();
    return panel;
}

StateShowC* StateShowC::CreateWorld(hx::Entity* parent, int order) {
    // Without a parent the canvas becomes an object of its own in the scene.
    hx::Entity* root =
        parent ? parent->createChild("StatePanelCanvas") : hx::Entity::create("StatePanelCanvas");
    // 100 canvas units per world unit: one unit a pixel at 1080 lines in the battle's view.
    ViewBuild::WorldCanvas(*root, 2 * kRowWidth + 8, 600, order, 100, 1.25f, false);
    auto* rt = root->getComponent<hx::ui::RectTransform>();
    rt->pivot = {0, 1};
    StateShowC* panel = Create(*root);
    // The canvas starts hidden, and the Show methods switch only the columns on and off. The
    // caller must activate this root, which is the parent of the returned panel's object.
    root->setActive(false);
    return panel;
}

::StateTipsC* StateShowC::AddRow(const hx::Handle<hx::Entity>& panel) {
    // Gives null without a panel or a template, so each caller tests the row before filling it.
    if (!panel || !StateTipsC) {
        return nullptr;
    }
    hx::Entity* row = hx::instantiate(*StateTipsC, panel.get());
    return row ? row->getComponent<::StateTipsC>() : nullptr;
}

void StateShowC::ClearRows(const hx::Handle<hx::Entity>& panel) {
    if (!panel) {
        return;
    }
    // The immediate destroy is needed: childCount must drop on each pass or the loop would not
    // end, and old rows must be gone before new ones are laid out.
    while (panel->childCount() > 0) {
        hx::destroyImmediate(panel->child(panel->childCount() - 1));
    }
}

std::vector<int> StateShowC::Glossary(const std::string& text) {
    const TalkTables tables = TalkTables::FromGloble();
    // Without the card table there are no terms to look for. Otherwise the result holds indices
    // into SpecialChara, which AddGlossaryRows passes on to the rows.
    if (!tables.Cards) {
        return {};
    }
    return ShieldedWordData::Instance().Search(tables.Cards->SpecialChara, text);
}

void StateShowC::AddGlossaryRows(const std::vector<int>& found) {
    for (int i : found) {
        if (::StateTipsC* row = AddRow(MainPanel)) {
            row->SetSpecialCharaTalkShow(i);
        }
    }
}

void StateShowC::ShowCardSC(const CardDateBase::Card& card) {
    ClearRows(MainPanel);
    ClearRows(StatePanel);
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* table = g ? g->CardRow(card.Number) : nullptr;
    if (table) {
        // The text searched is the table row's, not that of the card passed in. An unknown card
        // number only loses the glossary rows; the fix row below can still appear.
        AddGlossaryRows(Glossary(table->SkillBefore));
    }
    if (card.Fix != 0 && g) {
        if (::StateTipsC* row = AddRow(MainPanel)) {
            row->SetFixCardShow(card.Fix, card.Attack, card.Magic,
                                g->GetLevel(card.Number, card.Rare, card.Fix));
        }
    }
    // Must come before PlaceBesideCard, which measures the panel as laid out here.
    Rebuild();
    PlaceBesideCard();
}

void StateShowC::Rebuild() {
    // An empty column is switched off so that it takes no place or spacing in the row, and comes
    // back once it has rows. This must precede the rebuild, which lays out what is active.
    for (const auto* panel : {&MainPanel, &StatePanel}) {
        if (*panel) {
            (*panel)->setActive((*panel)->childCount() > 0);
        }
    }
    if (auto* rt = getComponent<hx::ui::RectTransform>()) {
        rt->forceRebuild();
    }
}

void StateShowC::AddStateRows(const std::vector<StatesDate::State>& states,
                              const std::vector<std::array<int, 3>>& marks) {
    // States come first, then marks, each in the order given.
    for (const StatesDate::State& state : states) {
        if (::StateTipsC* row = AddRow(StatePanel)) {
            row->SetStateShow(state);
        }
    }
    for (const auto& mark : marks) {
        if (::StateTipsC* row = AddRow(StatePanel)) {
            row->SetMarkShow(mark);
        }
    }
}

void StateShowC::ShowMinion(int PosNumber) {
    ClearRows(MainPanel);
    ClearRows(StatePanel);
    const UnitInfo unit = UnitInfo::Minion(PosNumber);
    if (unit.Present) {
        if (::StateTipsC* skill = AddRow(MainPanel)) {
            // SetSkillShow does two jobs: it fills the skill row and returns the glossary indices
            // for its text. As the skill row already exists by then, the glossary rows land below
            // it. The second argument is 0 for a minion and 1 for an enemy.
            AddGlossaryRows(skill->SetSkillShow(PosNumber, 0));
        }
        const Globle* g = Globle::Ins();
        if (unit.Card.Fix != 0 && g) {
            if (::StateTipsC* row = AddRow(MainPanel)) {
                // Shows the unit's own attack and magic, while the level comes from its card.
                row->SetFixCardShow(unit.Card.Fix, unit.Attack, unit.Magic,
                                    g->GetLevel(unit.Card.Number, unit.Card.Rare, unit.Card.Fix));
            }
        }
        AddStateRows(unit.States, unit.Marks);
    }
    // Runs for an absent unit too, so both cleared columns are hidden.
    Rebuild();
}

void StateShowC::ShowEnemy(int PosNumber) {
    ClearRows(MainPanel);
    ClearRows(StatePanel);
    const UnitInfo unit = UnitInfo::Enemy(PosNumber);
    if (unit.Present) {
        // The action row appears only once IsStart is set. A Spell action is explained by the
        // enemy's skill text with its glossary terms; other actions get an action row.
        if (unit.IsStart) {
            if (::StateTipsC* action = AddRow(MainPanel)) {
                if (unit.NowAction == TableEnums::AtionType::Spell) {
                    AddGlossaryRows(action->SetSkillShow(PosNumber, 1));
                } else {
                    action->SetActionShow(unit.NowAction, PosNumber);
                }
            }
        }
        // Tested apart from the action, so a passive skill is shown even before IsStart is set.
        if (unit.Row.IsPassive) {
            if (::StateTipsC* skill = AddRow(MainPanel)) {
                AddGlossaryRows(skill->SetSkillShow(PosNumber, 1));
            }
        }
        AddStateRows(unit.States, unit.Marks);
    }
    Rebuild();
}

void StateShowC::ShowHero() {
    // Works on StatePanel alone. Rows already in MainPanel stay, and Rebuild keeps that column
    // visible while it has some. The hero is given no mark rows.
    ClearRows(StatePanel);
    const UnitInfo hero = UnitInfo::Hero();
    AddStateRows(hero.States, {});
    Rebuild();
}
