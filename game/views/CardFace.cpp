/*
 * Draws one card onto a set of widgets, with TheCard giving the values and the table row giving
 * what they are measured against. Fill is the full draw and hands the charge badge and the combo
 * icons to FillPower and FillCombos; FillCollection picks between Fill and FillLocked and skips a
 * repeat. TheCard must hold the card before Fill runs, because its steps read that field and not a
 * parameter. One face is filled many times, so a fill also undoes what an earlier one may have
 * left, such as a grey picture or a hidden stat.
 */
#include "game/views/CardFace.h"

#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/views/CardPortrait.h"
#include "game/views/TalkMarkup.h"
#include "game/views/TalkTables.h"
#include "game/views/ViewBuild.h"

#include <cstddef>

using ViewBuild::ShowIf;

namespace {

using Colour = CardDateBase::ColourType;

// An unset handle is skipped here and in the two setters below, so a face may lack some of the
// widgets.
void SetText(const hx::Handle<hx::ui::Text>& t, const std::string& s) {
    if (t) {
        t->text = s;
    }
}

void SetColour(const hx::Handle<hx::ui::Text>& t, hx::Color c) {
    if (t) {
        t->color = c;
    }
}

void SetPicture(const hx::Handle<hx::ui::Image>& img, const std::string& sprite) {
    if (img) {
        img->spriteName = sprite;
    }
}

// Only a raised value is marked: 5 against a table value of 3 is green, while 3 or 2 against 3
// stays white.
hx::Color Versus(int copy, int table) {
    return copy > table ? ViewBuild::kGreen : hx::Color::white();
}

} // namespace

// Null when there is no Globle instance, so callers test the result before using it.
const CardDateBase::Card* CardFace::TableCard(int number) {
    const Globle* g = Globle::Ins();
    return g ? g->CardRow(number) : nullptr;
}

std::string CardFace::Portrait(const CardDateBase::Card& card) {
    return CardPortrait::Of(card);
}

std::string CardFace::SmallPortrait(const CardDateBase::Card& card) {
    return card.Tus.empty() ? Portrait(card) : card.Tus.text();
}

std::string CardFace::Origin(const CardDateBase::Card& card) {
    const TalkTables tables = TalkTables::FromGloble();
    const std::string nation = tables.NationName(static_cast<int>(card.nationType));
    const std::string country = tables.CountryName(card.countryType);
    const std::string job = tables.JobName(static_cast<int>(card.JobType));
    // Nation and country get a dot between them only when both are set; otherwise the two names
    // are joined directly, so an empty name leaves no stray dot at the front.
    if (card.nationType != CardDateBase::NationType::No &&
        card.countryType != CardDateBase::CountryType::Empty) {
        return nation + "·" + country + "·" + job;
    }
    return nation + country + "·" + job;
}

std::string CardFace::GetSkillNeiRong() const {
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* table = TableCard(TheCard.Number);
    // Without game data or a table row there is nothing to build the markup from, so the copy's
    // own SkillBefore is shown as it is.
    if (!g || !table) {
        return TheCard.SkillBefore;
    }
    return TalkMarkup::CardFace(TheCard, *table, g->ActNumber);
}

const std::string& CardFace::RarityFrame(int rare) const {
    switch (rare) {
    case 1:
        return Bule;
    case 2:
        return Purple;
    case 3:
        return Gold;
    // Takes rarity 0 and also a value outside 1..3, so an odd rarity still gets a frame.
    default:
        return White;
    }
}

const std::string& CardFace::Pick(const std::vector<std::string>& pictures, Colour colour) const {
    // The result is a reference, so the empty fallback has to outlive the call. It is used when
    // the list is shorter than the colour's value.
    static const std::string none;
    const auto i = static_cast<std::size_t>(colour);
    return i < pictures.size() ? pictures[i] : none;
}

// Makes the pip a radial pie. Two pips with fill 0.5, one clockwise and one not, start from the
// same line and cover opposite halves.
void CardFace::Cut(hx::ui::Image* pip, const PipMask& mask) {
    if (!pip) {
        return;
    }
    pip->type = hx::ui::ImageType::Filled;
    pip->fillMethod = hx::ui::FillMethod::Radial360;
    pip->fillAmount = mask.fill;
    pip->fillClockwise = mask.clockwise;
}

// The number of colours is read from the last slot backwards: colour03 set means three, else
// colour02 set means two, else one. The pips behind the badge are switched on first and the
// unneeded ones off again, so a one-colour card shown after a three-colour one leaves no old pip.
void CardFace::FillPower() {
    const bool charged = TheCard.Power != 0;
    ShowIf(Power, charged);
    ShowIf(PowerText, charged);
    if (!charged) {
        return;
    }
    SetText(PowerText, std::to_string(TheCard.Power));
    ShowIf(Power2, true);
    ShowIf(Power3, true);
    // A Mask list that is too short yields the default PipMask, a whole disc, instead of a read
    // past its end.
    auto mask = [this](std::size_t i) { return i < Mask.size() ? Mask[i] : PipMask{}; };
    if (TheCard.colour03 != Colour::Empty) {
        // Masks 2 and 3 cut a third each; Power3 stays whole and shows through the remaining
        // third.
        Cut(mask1.get(), mask(2));
        Cut(mask2.get(), mask(3));
    } else if (TheCard.colour02 != Colour::Empty) {
        Cut(mask1.get(), mask(0));
        Cut(mask2.get(), mask(1));
        ShowIf(Power3, false);
    } else {
        // Mask 4 is the whole disc. Power1 must be cut again here, or it would keep the half or
        // third of the previous card.
        Cut(mask1.get(), mask(4));
        Cut(mask2.get(), mask(4));
        ShowIf(Power2, false);
        ShowIf(Power3, false);
    }
    SetPicture(Power1, Pick(PowerColor, TheCard.colour01));
    SetPicture(Power2, Pick(PowerColor, TheCard.colour02));
    SetPicture(Power3, Pick(PowerColor, TheCard.colour03));
}

// A later slot forces the earlier ones on, so the row has no gap: with Combo03 set and Combo02
// Empty, three icons show and the middle one has the Empty picture.
void CardFace::FillCombos() {
    const bool three = TheCard.Combo03 != Colour::Empty;
    const bool two = three || TheCard.Combo02 != Colour::Empty;
    const bool one = two || TheCard.Combo01 != Colour::Empty;
    ShowIf(Combo3, three);
    ShowIf(Combo2, two);
    ShowIf(Combo1, one);
    SetPicture(Combo3, Pick(ComboDark, TheCard.Combo03));
    SetPicture(Combo2, Pick(ComboDark, TheCard.Combo02));
    SetPicture(Combo1, Pick(ComboDark, TheCard.Combo01));
}

void CardFace::Fill(const CardDateBase::Card& table, bool coloured) {
    ShowIf(Choice, false);
    SetText(NameText, TheCard.Name);
    SetPicture(Tu, Portrait(TheCard));
    if (Tu) {
        Tu->color = hx::Color::white(); // a locked fill greyed it
    }
    SetPicture(Rare, RarityFrame(TheCard.Rare));

    // A card without a named skill (most enemy cards offered as recruits) wears the plain box: no skill
    // strip and no charge; with no text either, the box says it has no skill instead of standing empty.
    const std::string skillText = GetSkillNeiRong();
    const bool plain = !TheCard.IsPassive && TheCard.SkillName.empty();
    // The plain test comes first, but it already excludes passive cards, so a passive card without
    // a skill name still gets the passive box.
    SetPicture(NeiRong, plain ? Plain : TheCard.IsPassive ? BeiDong : ZhuDong);
    ShowIf(Power, !TheCard.IsPassive && !plain);
    ShowIf(SkillName, !TheCard.IsPassive && !plain);
    if (!TheCard.IsPassive && !plain) {
        SetText(SkillName, TheCard.SkillName);
    }
    FillPower();
    FillCombos();
    ShowIf(FixGo, TheCard.Fix != 0);

    // Magic and shield gems vanish at zero, while attack and health show even a 0. The latter two
    // are switched on explicitly because FillLocked hides them.
    ShowIf(Magic, TheCard.Magic > 0);
    SetText(MagicText, std::to_string(TheCard.Magic));
    ShowIf(Sheild, TheCard.Shield > 0);
    SetText(SheildText, std::to_string(TheCard.Shield));
    ShowIf(Attack, true);
    SetText(AttackText, std::to_string(TheCard.Attack));
    ShowIf(Health, true);
    SetText(HealthText, std::to_string(TheCard.NowHealth));
    if (coloured) {
        SetColour(MagicText, Versus(TheCard.Magic, table.Magic));
        SetColour(SheildText, Versus(TheCard.Shield, table.Shield));
        SetColour(AttackText, Versus(TheCard.Attack, table.Attack));
    } else {
        // White is set again because the same widgets may carry green from an earlier coloured
        // fill.
        SetColour(MagicText, hx::Color::white());
        SetColour(SheildText, hx::Color::white());
        SetColour(AttackText, hx::Color::white());
    }
    // Above the table's health green, below the copy's own red, white otherwise (a copy healed above its
    // own Health but not above the table's is white too, never the colour of the previous fill).
    const int above = coloured ? table.Health : TheCard.Health;
    // Green is tested before red. With table Health 10 and a copy's Health 12, NowHealth 11 is
    // green although it is below the copy's own 12, and NowHealth 9 is red.
    hx::Color health = hx::Color::white();
    if (TheCard.NowHealth > above) {
        health = ViewBuild::kGreen;
    } else if (TheCard.NowHealth < TheCard.Health) {
        health = ViewBuild::kRed;
    }
    SetColour(HealthText, health);

    SetText(Skill, plain && skillText.empty() ? kNoSkill : skillText);
    ShowIf(ZhongZu, true);
    SetText(ZhongZu, Origin(TheCard));
}

void CardFace::FillLocked(const CardDateBase::Card& table) {
    ShowIf(Choice, false);
    SetText(NameText, "");
    if (Tu) {
        Tu->spriteName.clear();
        Tu->color = ViewBuild::kLockedGrey;
    }
    // The rarity comes from the table row because a locked fill leaves TheCard on the card shown
    // before.
    SetPicture(Rare, RarityFrame(table.Rare));
    SetPicture(NeiRong, BeiDong);
    ShowIf(Power, false);
    ShowIf(SkillName, false);
    for (auto* pip : {&Combo1, &Combo2, &Combo3}) {
        ShowIf(*pip, false);
    }
    ShowIf(Magic, false);
    ShowIf(Sheild, false);
    ShowIf(Health, false);
    ShowIf(Attack, false);
    ShowIf(ZhongZu, false);
    ShowIf(FixGo, false);
    SetText(Skill, ""); // the text of the entry shown before must not stay on a locked face
}

// Number and lock state together identify what is shown, so unlocking the same entry redraws it.
// False also comes back when the number has no table row.
bool CardFace::FillCollection(int number, bool locked) {
    if (number == lastShownNumber_ && locked == IsBlockLast) {
        return false;
    }
    const CardDateBase::Card* table = TableCard(number);
    if (!table) {
        return false;
    }
    // Recorded only after the row is found, so a failed lookup leaves both the face and its record
    // untouched.
    IsBlockLast = locked;
    lastShownNumber_ = number;
    if (locked) {
        FillLocked(*table);
    } else {
        TheCard = *table;
        Fill(*table, false);
    }
    return true;
}
