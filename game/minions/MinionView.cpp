/*
 * Shows a minion slot's card and live values on its sprites and texts. ShowEmpty and ShowCard
 * switch the slot between bare and filled. ShowCard draws the combo pips dark, so ShowPips has to
 * run after it to light those already done. ShowCharge, ShowNumbers and ShowLaneWarning follow the
 * live values. Nothing here changes those values, and an empty handle is skipped, so a slot may
 * lack some of its parts.
 */
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSlotView.h"
#include "game/minions/StateMarkers.h"

#include <algorithm>
#include <string>

namespace {

using Colour = ::CardDateBase::ColourType;

void SetShown(const hx::Handle<hx::Entity>& e, bool shown) {
    if (e) {
        e->setActive(shown);
    }
}

template <class T> void SetShown(const hx::Handle<T>& c, bool shown) {
    if (c) {
        c->entity()->setActive(shown);
    }
}

const std::string& Pick(const std::vector<std::string>& sprites, Colour colour) {
    // Static because a reference is returned: a local string would be gone by the time the caller
    // reads it.
    static const std::string none;
    const auto i = static_cast<std::size_t>(colour);
    return i < sprites.size() ? sprites[i] : none;
}

const std::string& Pick(const std::vector<std::string>& sprites, std::size_t i) {
    static const std::string none;
    return i < sprites.size() ? sprites[i] : none;
}

void SetSprite(const hx::Handle<hx::SpriteRenderer>& r, const std::string& sprite) {
    if (r) {
        r->spriteName = sprite;
    }
}

// The colour is set on each call, so a text once drawn green or red turns white again when none is
// given.
void SetText(const hx::Handle<hx::TextRenderer>& t, const std::string& text,
             hx::Color colour = hx::Color::white()) {
    if (t) {
        t->text = text;
        t->color = colour;
    }
}

// Green above the card's own value, red below, white when equal.
hx::Color Compare(int live, int base) {
    if (live > base) {
        return {0, 1, 0, 1};
    }
    if (live < base) {
        return {1, 0, 0, 1};
    }
    return hx::Color::white();
}

} // namespace

void MinionC::ShowEmpty() {
    SetShown(FixGo, false);
    SetShown(Power, false);
    SetShown(PowerText, false);
    SetShown(Combo1, false);
    SetShown(Combo2, false);
    SetShown(Combo3, false);
    for (const auto* badge : {&Magic, &Sheild, &Health, &Attack}) {
        SetShown(*badge, false);
    }
    for (const auto* text : {&MagicText, &SheildText, &HealthText, &AttackText}) {
        SetShown(*text, false);
    }
    SetShown(Choice, false);
    MinionSlotView::ShowPicture(*this);
    SetShown(DieIcon, false);
    MinionSlotView::ShowName(*this);
}

void MinionC::ShowCard() {
    for (const auto* badge : {&Magic, &Sheild, &Health, &Attack}) {
        SetShown(*badge, true);
    }
    for (const auto* text : {&MagicText, &SheildText, &HealthText, &AttackText}) {
        SetShown(*text, true);
    }
    SetShown(Choice, false);
    MinionSlotView::ShowPicture(*this);
    MinionSlotView::ShowName(*this);

    // The charge badge: one segment per card colour, laid out by the masks.
    if (TheCard.Power != 0) {
        SetShown(Power, true);
        SetShown(PowerText, true);
        std::size_t first = 4, second = 4;
        // The third colour is tested first, or a card with three colours would be taken for one
        // with two. Three colours use masks 2 and 3, two use 0 and 1, and one keeps index 4 for
        // both; Pick gives an empty name for an index past the end of the list.
        if (TheCard.colour03 != Colour::Empty) {
            first = 2;
            second = 3;
        } else if (TheCard.colour02 != Colour::Empty) {
            first = 0;
            second = 1;
        }
        if (mask1) {
            mask1->spriteName = Pick(Mask, first);
        }
        if (mask2) {
            mask2->spriteName = Pick(Mask, second);
        }
        SetSprite(Power1, Pick(PowerColor, TheCard.colour01));
        SetSprite(Power2, Pick(PowerColor, TheCard.colour02));
        SetSprite(Power3, Pick(PowerColor, TheCard.colour03));
    } else {
        SetShown(Power, false);
        SetShown(PowerText, false);
    }

    SetShown(Combo1, MaxCombo >= 1);
    SetShown(Combo2, MaxCombo >= 2);
    SetShown(Combo3, MaxCombo >= 3);
    SetSprite(Combo1, Pick(ComboDark, TheCard.Combo01));
    SetSprite(Combo2, Pick(ComboDark, TheCard.Combo02));
    SetSprite(Combo3, Pick(ComboDark, TheCard.Combo03));
    SetShown(FixGo, TheCard.Fix != 0);
}

void MinionC::ShowCharge() {
    // NowPower at 0 or below means ready. Power is tested too, because a card without a charge may
    // also stand at 0 and must not look ready.
    if (TheCard.Power != 0 && NowPower <= 0) {
        SetText(PowerText, "");
        SetSprite(Button, Pick(Di, std::size_t{1}));
        // A won or lost fight leaves no skill to use: the ready mark goes out under the result.
        const GameFightC* fight = FightQuery::Fight();
        SetShown(Choice, !(fight && fight->IsFightOver));
    } else if (TheCard.Power != 0) {
        SetShown(Power, true);
        SetShown(PowerText, true);
        SetText(PowerText, std::to_string(NowPower));
        SetSprite(Button, Pick(Di, std::size_t{0}));
        SetShown(Choice, false);
    } else {
        SetShown(Power, false);
        SetShown(PowerText, false);
    }
}

void MinionC::ShowLaneWarning() {
    if (!NoLaneTarget) {
        return;
    }
    const GameFightC* fight = FightQuery::Fight();
    bool back = false;
    // A negative slot means no target in the lane. LaneTarget is asked last, and only with a card
    // in the slot and a fight still going.
    const bool warn =
        TheCard.Number != 0 && fight && !fight->IsFightOver && FightQuery::LaneTarget(PosNumber, back) < 0;
    // Touched only on a change, so calling this often does not switch the entity again and again.
    if (NoLaneTarget->entity()->activeSelf() != warn) {
        NoLaneTarget->entity()->setActive(warn);
    }
}

void MinionC::ShowPips(bool) {
    if (MaxCombo <= 0) {
        SetShown(Combo1, false);
        SetShown(Combo2, false);
        SetShown(Combo3, false);
        return;
    }
    // NowCombo counts down from MaxCombo: 3 with 1 left makes 2 done, so the first two pips light
    // up.
    const int done = MaxCombo - NowCombo;
    if (done >= 1) {
        SetSprite(Combo1, Pick(ComboLight, TheCard.Combo01));
    }
    if (done >= 2) {
        SetSprite(Combo2, Pick(ComboLight, TheCard.Combo02));
    }
    if (done >= 3) {
        SetSprite(Combo3, Pick(ComboLight, TheCard.Combo03));
    }
    if (NowCombo == MaxCombo) {
        SetSprite(Combo1, Pick(ComboDark, TheCard.Combo01));
        SetSprite(Combo2, Pick(ComboDark, TheCard.Combo02));
        SetSprite(Combo3, Pick(ComboDark, TheCard.Combo03));
    }
}

void MinionC::ShowNumbers() {
    // Magic and shield vanish at 0, whereas health and attack stay and show 0.
    const bool magic = NowMagic > 0;
    SetShown(Magic, magic);
    SetShown(MagicText, magic);
    SetText(MagicText, std::to_string(NowMagic), Compare(NowMagic, TheCard.Magic));
    const bool shield = NowShield > 0;
    SetShown(Sheild, shield);
    SetShown(SheildText, shield);
    SetText(SheildText, std::to_string(NowShield));
    // Only the shown figure is raised to 0; the colour still compares the real value, so health -3
    // on a card with 10 reads 0 in red.
    SetText(HealthText, std::to_string(std::max(NowHealth, 0)), Compare(NowHealth, TheCard.Health));
    // States can take the live attack below 0; the badge reads 0 then (red: lowered).
    SetText(AttackText, std::to_string(std::max(NowAttack, 0)), Compare(NowAttack, TheCard.Attack));
}

void MinionC::LayoutStateIcons() {
    MinionSlotView::LayoutMarkers(*this);
}
