/*
 * Shows a saved card as a small row and, while the pointer is on it, as a full card on the face
 * owned by the run log. InsCard keeps the saved copy, and the pointer handlers expand it when
 * needed.
 */
#include "game/views/CardSC.h"

#include "engine/ui/RectTransform.h"
#include "game/frontend/AllLogC.h"
#include "game/views/CardC.h"
#include "game/views/ViewBuild.h"

#include <cstddef>

void CardSC::InsCard(const Globle::CardForSaveNew& CardDate) {
    // Kept before the lookup: without a table row the widgets stay as they were, but hovering
    // still uses the new card.
    TheCard = CardDate;
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* table = g ? g->CardRow(CardDate.Number) : nullptr;
    if (!table) {
        return;
    }
    if (Tu) {
        Tu->spriteName = CardFace::SmallPortrait(*table);
    }
    if (Name) {
        Name->text = table->Name;
    }
    if (Di && g->CardDateBase) {
        const auto& frames = g->CardDateBase->RareS;
        // The rarity is the saved copy's, not the table's. A negative or too large one clears the
        // background.
        const auto r = static_cast<std::size_t>(CardDate.Rare);
        Di->spriteName = CardDate.Rare >= 0 && r < frames.size() ? frames[r].text() : std::string();
    }
}

void CardSC::onPointerEnter(const hx::PointerEvent&) {
    const Globle* g = Globle::Ins();
    if (!AllLogC || !AllLogC->CardShow || !g) {
        return;
    }
    CardC& face = *AllLogC->CardShow;
    face.entity()->setActive(true);
    face.InsCard(g->TransSaveToCard(TheCard));
    // Only the height follows the row; the face keeps its own x.
    const hx::Vec3 at = face.transform().position();
    face.transform().setPosition({at.x, transform().position().y, 0});
}

void CardSC::onPointerExit(const hx::PointerEvent&) {
    if (AllLogC && AllLogC->CardShow) {
        AllLogC->CardShow->entity()->setActive(false);
    }
}

// Leaves AllLogC unset, and hovering does nothing until the caller sets it.
CardSC* CardSC::Create(hx::Entity& parent) {
    hx::Entity* e = ViewBuild::Child(parent, "CardSC", 0, 0, 240, 56);
    auto* di = ViewBuild::Picture(*e, "Di", "", 0, 0, 240, 56);
    di->type = hx::ui::ImageType::Sliced;
    di->raycastTarget = true;
    auto* tu = ViewBuild::Picture(*e, "Tu", "", 6, 6, 60, 44);
    auto* name = ViewBuild::Label(*e, "Name", 76, 0, 158, 56, 22, ViewBuild::kParchment,
                                  hx::ui::TextAnchor::MiddleLeft);
    name->bestFit = true;
    name->bestFitMinSize = 14;
    name->bestFitMaxSize = 22;
    auto* row = e->addComponent<CardSC>();
    row->Tu = tu;
    row->Name = name;
    row->Di = di;
    return row;
}
