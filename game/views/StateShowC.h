#pragma once

// The info panel of a unit or a card: skill, next action, glossary, fused-passive rows (MainPanel) and
// state and mark rows (StatePanel). Every Show... call removes the rows of the containers it fills,
// adds new ones from the row template and lays the panel out at once. Its owner shows and hides it.
//
// Placing one: StateShowC::Create(parent) adds a panel as a child of an interface object (a card face
// puts it beside itself); StateShowC::CreateWorld() makes a panel with a world canvas of its own (the
// battle's unit slots).

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/data/CardDateBase.h"
#include "game/data/StatesDate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class StateTipsC;

class StateShowC : public hx::Component {
    HX_COMPONENT(StateShowC)

public:
    hx::Handle<hx::Entity> MainPanel;
    hx::Handle<hx::Entity> StatePanel;
    std::shared_ptr<hx::Template> StateTipsC; // the row template
    HX_FIELDS(MainPanel, StatePanel, StateTipsC)

    // A card: the glossary rows of its table text (before expansion), then its fused passive. The state
    // area stays empty.
    void ShowCardSC(const ::CardDateBase::Card& card);

    // A minion slot: its skill with the glossary rows of the shown text, its fused passive; its states,
    // then its marks.
    void ShowMinion(int PosNumber);
    // An enemy slot: its next action once it has prepared one (a spell with glossary rows), then its
    // skill with glossary rows when its row is passive; its states, then its marks.
    void ShowEnemy(int PosNumber);
    // The battle hero: its states (the main rows stay as they are).
    void ShowHero();

    // The glossary entries whose terms `text` contains, in entry order (one per entry).
    static std::vector<int> Glossary(const std::string& text);

    // A panel as a child of `parent` (an interface object), its top left corner at its own position.
    static StateShowC* Create(hx::Entity& parent);
    // A panel on a world canvas of its own (sorting layer "UI", order `order`), hidden.
    static StateShowC* CreateWorld(hx::Entity* parent, int order);
    // Width of a row and the body text size, in canvas units.
    static constexpr float kRowWidth = 400;
    static constexpr int kBodySize = 24;

    // ---- Building rows (for the Show... calls) ----
    ::StateTipsC* AddRow(const hx::Handle<hx::Entity>& panel);
    void ClearRows(const hx::Handle<hx::Entity>& panel);
    void AddGlossaryRows(const std::vector<int>& found);
    void AddStateRows(const std::vector<StatesDate::State>& states,
                      const std::vector<std::array<int, 3>>& marks);
    // Hides an empty container and lays the panel out now.
    void Rebuild();
    // A card's panel: beside the card's right edge, or its left edge when the right side has no room on
    // screen, and slid up (or down) so that it stays inside the view.
    void PlaceBesideCard();
    static constexpr float kCardGap = 14;
};
