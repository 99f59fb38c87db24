/*
 * Runs a card face: it fills it, shows its info panel and reacts to pointer and long press.
 * InsCard makes an ordinary face, whose hover opens its own panel; InsBlockCard makes a collection
 * face, whose hover goes to the AllCardC it was given. On touch devices both hover handlers step
 * aside and the long press opens the shared preview instead. Create and Template build the same
 * face together with the CardEvents that routes its clicks.
 */
#include "game/views/CardC.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/frontend/AllCardC.h"
#include "game/views/AndroidShowC.h"
#include "game/views/CardEvents.h"
#include "game/views/CardFaceTemplate.h"
#include "game/views/LongTimePressedButtonController.h"
#include "game/views/StateShowC.h"

using ViewBuild::ShowIf;

namespace {

bool OnTouchDevice() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

} // namespace

// The long press is bound here, on each live face, so a copy of a template calls its own face.
void CardC::awake() {
    if (auto* press = getComponent<LongTimePressedButtonController>()) {
        hx::Handle<CardC> self(this);
        press->onLongPress.push_back([self] {
            if (self) {
                self->AndroidShow();
            }
        });
    }
}

void CardC::InsCard(const CardDateBase::Card& ThisCard) {
    TheCard = ThisCard;
    ForgetShown();
    const CardDateBase::Card* table = TableCard(ThisCard.Number);
    // TheCard keeps the card's own values while the table card is passed as the reference; a card
    // the table lacks is its own reference.
    Fill(table ? *table : ThisCard, true);
    if (Globle* g = Globle::Ins()) {
        g->AddAllCardDate(TheCard.Number, false);
    }
}

void CardC::InsBlockCard(int CardNumber, int IsBlock, ::AllCardC* allCardC) {
    IsAllCard = true;
    AllCardC = allCardC;
    FillCollection(CardNumber, IsBlock != 0);
}

void CardC::ShowState() {
    if (StateShowC) {
        StateShowC->entity()->setActive(true);
        StateShowC->ShowCardSC(TheCard);
        // In a list of faces the panel reaches over the faces after this one: draw it above them.
        if (canvas) {
            canvas->overrideSorting = true;
        }
    }
}

void CardC::HidePanel() {
    if (StateShowC) {
        StateShowC->entity()->setActive(false);
    }
    // Undoes the raised drawing of ShowState, so the face falls back into its place in the list.
    if (canvas) {
        canvas->overrideSorting = false;
    }
}

void CardC::SetLayer(int layer) {
    if (canvas) {
        canvas->sortingOrder = layer;
    }
    hx::Vec3 p = transform().position();
    // The division is in floats, so layer 25 gives z 2.5 rather than 2. The z is set even when the
    // face has no canvas.
    p.z = static_cast<float>(layer) / 10.0f;
    transform().setPosition(p);
}

void CardC::SetChoice(int Show) {
    if (Show == 0) {
        ShowIf(Choice, false);
        HidePanel();
        return;
    }
    ShowIf(Choice, true);
    ShowState();
}

void CardC::AndroidShow() {
    if (!OnTouchDevice()) {
        return;
    }
    if (hx::Entity* e = hx::Entity::findWithTag(AndroidShowC::kTag)) {
        if (auto* preview = e->getComponent<AndroidShowC>()) {
            // Event 0 without a router makes the preview look only: its button just closes it.
            preview->InsCardShow(TheCard, 0, nullptr);
        }
    }
}

void CardC::onPointerEnter(const hx::PointerEvent&) {
    if (OnTouchDevice()) {
        return;
    }
    if (IsAllCard) {
        // A locked entry is not enlarged, while leaving a face closes the enlarged card without
        // asking about the lock.
        if (AllCardC && !IsBlockLast) {
            const hx::Vec3 p = transform().position();
            AllCardC->OpenCardBigShow(TheCard.Number, p.x, p.y, p.z);
        }
        return;
    }
    ShowState();
}

void CardC::onPointerExit(const hx::PointerEvent&) {
    if (OnTouchDevice()) {
        return;
    }
    if (IsAllCard) {
        if (AllCardC) {
            AllCardC->CloseCardBigShow();
        }
        return;
    }
    HidePanel();
}

std::shared_ptr<hx::Template> CardC::Template() {
    auto tpl = hx::Template::create("CardC");
    CardC* face = CardFaceTemplate::Build<CardC>(tpl->root(), true);
    tpl->root().addComponent<CardEvents>()->CardC = face;
    return tpl;
}

CardC* CardC::Create(hx::Entity* parent) {
    hx::Entity* e = parent ? parent->createChild("CardC") : hx::Entity::create("CardC");
    // The search starts at the parent and goes up, so a parent that has no canvas above it still
    // gets a face with a world canvas of its own.
    const bool inCanvas = parent && parent->getComponentInParent<hx::ui::Canvas>();
    CardC* face = CardFaceTemplate::Build<CardC>(*e, !inCanvas);
    e->addComponent<CardEvents>()->CardC = face;
    return face;
}
