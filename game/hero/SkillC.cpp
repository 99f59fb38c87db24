/*
 * Runs one skill button: InsSkill loads a skill's table row and sets its counters, ManaAdd and
 * ComboAdd move them, and SkillRefresh redraws the button from them. The counters run down:
 * NowPower and NowCold are ready below 1, and NowCombo at 0 means every step is done. Call
 * InsSkill first, since the other methods read the row through skillnumber. Once the fight is over
 * the ready look and its tip are held back, whatever the counters say.
 */
#include "game/hero/SkillC.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroVisuals.h"

#include <string>

namespace {

constexpr hx::Color kNotReadyTint{0.7f, 0, 0, 1};
constexpr hx::Color kReadyTint{0.9f, 1, 0, 1};

// The tip that explains a ready skill button.
constexpr int kReadyTip = 3;

// An index past the end gives an empty name instead of a failure. The static string keeps the
// returned reference valid.
const std::string& Pick(const std::vector<std::string>& set, std::size_t index) {
    static const std::string none;
    return index < set.size() ? set[index] : none;
}

const std::string& Pick(const std::vector<std::string>& set, TableEnums::ColourType colour) {
    return Pick(set, static_cast<std::size_t>(colour));
}

// The row a button uses for `number`: its table row, or the empty row 0 when there is none.
const SkillDateBase::ActiveSkill& RowOrEmpty(int number) {
    static const SkillDateBase::ActiveSkill empty;
    const SkillDateBase::ActiveSkill* row = SkillC::Row(number);
    return row ? *row : empty;
}

// Once the fight is won or lost no skill can be used: no button may look ready under the result.
bool FightIsOver() {
    const GameFightC* fight = GameFightC::Ins();
    return fight && fight->IsFightOver;
}

void OpenReadyTip() {
    if (FightIsOver()) {
        return;
    }
    if (Globle* g = Globle::Ins()) {
        g->OpenBigTips(kReadyTip);
    }
}

} // namespace

// Null when the global object or the table is absent or the number is out of range. The result
// points into the table itself.
const SkillDateBase::ActiveSkill* SkillC::Row(int number) {
    const Globle* g = Globle::Ins();
    const ::SkillDateBase* table = g ? g->SkillDateBase.get() : nullptr;
    if (!table || number < 0 || static_cast<std::size_t>(number) >= table->ActiveSkillDate.size()) {
        return nullptr;
    }
    return &table->ActiveSkillDate[static_cast<std::size_t>(number)];
}

// Depends on the hero handle alone, so a button hidden for skill 0 still counts as live if
// InsSkill gave it a hero.
bool SkillC::IsLive() const {
    return static_cast<bool>(HeroC);
}

void SkillC::InsSkill(int SkillNumber, ::HeroC* heroC) {
    HeroC = heroC;
    skillnumber = SkillNumber;
    if (SkillNumber != 0 && !Row(SkillNumber)) {
        hx::Log::error("SkillC::InsSkill: no active skill %d in the skill table", SkillNumber);
    }
    // Skill 0 hides the button, which also makes the SkillRefresh at the end return at once. An
    // unknown number is logged but leaves the button active on the empty row.
    entity()->setActive(SkillNumber != 0);
    const SkillDateBase::ActiveSkill& row = RowOrEmpty(SkillNumber);

    HeroVisuals::SetPicture(tu.get(), row.Tu.text());
    HeroVisuals::SetTint(tu.get(), kNotReadyTint);

    // A counter the row does not use keeps its old value; that does no harm in SkillRefresh, which
    // reads NowCold and NowPower only while their badges are shown.
    const bool cools = row.ColdNumber != 0;
    HeroVisuals::Show(Cold.get(), cools);
    HeroVisuals::Show(ColdText.get(), cools);
    if (cools) {
        NowCold = row.ColdNumber;
    }

    const bool charges = row.PowerNumber != 0;
    HeroVisuals::Show(Power.get(), charges);
    HeroVisuals::Show(PowerText.get(), charges);
    if (charges) {
        NowPower = row.PowerNumber;
        // The ring: three, two or one colour segments, cut apart by the matching mask pictures.
        const int colours = row.Power03 != ColourType::Empty ? 3 : row.Power02 != ColourType::Empty ? 2 : 1;
        // Two colours take masks 0 and 1, three take 2 and 3, and a single colour takes 4 in both.
        // A row with Power01 and Power02 set and Power03 Empty therefore shows two segments cut by
        // masks 0 and 1.
        HeroVisuals::SetPicture(mask1.get(), Pick(Mask, colours == 3 ? 2 : colours == 2 ? 0 : 4));
        HeroVisuals::SetPicture(mask2.get(), Pick(Mask, colours == 3 ? 3 : colours == 2 ? 1 : 4));
        const std::array<ColourType, 3> ring = {row.Power01, row.Power02, row.Power03};
        const std::array<hx::Entity*, 3> segments = {Power1.get(), Power2.get(), Power3.get()};
        for (int i = 0; i < 3; ++i) {
            HeroVisuals::Show(segments[i], i < colours);
            HeroVisuals::SetPicture(segments[i], Pick(PowerColor, ring[i]));
        }
    }

    const std::array<ColourType, 3> combo = {row.Combo01, row.Combo02, row.Combo03};
    // The last filled step gives the length. The -1 for no combo hides all pips and fails the
    // MaxCombo > 0 tests elsewhere, so NowCombo is never taken for a finished combo.
    MaxCombo = row.Combo03 != ColourType::Empty   ? 3
               : row.Combo02 != ColourType::Empty ? 2
               : row.Combo01 != ColourType::Empty ? 1
                                                  : -1;
    NowCombo = MaxCombo;
    const std::array<hx::Entity*, 3> pips = {Combo1.get(), Combo2.get(), Combo3.get()};
    for (int i = 0; i < 3; ++i) {
        HeroVisuals::Show(pips[i], i < MaxCombo);
        HeroVisuals::SetPicture(pips[i], Pick(ComboDark, combo[i]));
    }
    SkillRefresh();
}

void SkillC::SetReadyLook(bool ready) {
    // Checked here so that every path to the ready look respects the end of the fight.
    ready = ready && !FightIsOver();
    HeroVisuals::SetTint(tu.get(), ready ? kReadyTint : kNotReadyTint);
    HeroVisuals::Show(DiReady.get(), ready);
}

void SkillC::SkillRefresh() {
    if (!entity()->activeSelf()) {
        return;
    }
    const SkillDateBase::ActiveSkill& row = RowOrEmpty(skillnumber);
    if (HeroVisuals::Shown(Power.get())) {
        // ManaAdd can overshoot: with 2 left and 5 added the counter is -3, and it is set back to
        // 0 here.
        if (NowPower < 1) {
            NowPower = 0;
            HeroVisuals::SetLabel(PowerText.get(), "");
            HeroVisuals::SetPicture(Button.get(), Pick(Di, 1));
            SetReadyLook(true);
            OpenReadyTip();
        } else {
            HeroVisuals::SetLabel(PowerText.get(), std::to_string(NowPower));
            HeroVisuals::SetPicture(Button.get(), Pick(Di, 0));
            SetReadyLook(false);
        }
    }
    if (MaxCombo > 0) {
        // With three steps and NowCombo at 1, progress is 2: the first two pips are lit and the
        // third stays dark.
        const int progress = MaxCombo - NowCombo;
        const std::array<ColourType, 3> combo = {row.Combo01, row.Combo02, row.Combo03};
        const std::array<hx::Entity*, 3> pips = {Combo1.get(), Combo2.get(), Combo3.get()};
        for (int i = 0; i < 3; ++i) {
            HeroVisuals::SetPicture(pips[i], Pick(progress > i ? ComboLight : ComboDark, combo[i]));
        }
        SetReadyLook(NowCombo == 0);
    }
    // Charge, combo and cooldown are drawn in this order and each sets the ready look, so for a
    // row with several of them the last block decides it.
    if (HeroVisuals::Shown(Cold.get())) {
        if (NowCold < 1) {
            HeroVisuals::SetLabel(ColdText.get(), "");
            SetReadyLook(true);
            OpenReadyTip();
        } else {
            HeroVisuals::SetLabel(ColdText.get(), std::to_string(NowCold));
            SetReadyLook(false);
        }
    }
    // The hint is only switched on here; BuildSkillButton creates it hidden.
    if (hx::Settings::getInt("ShowKey") == 1 && Globle::ActiveScene() == SceneNames::SampleScene) {
        HeroVisuals::Show(KeyDi.get(), true);
        HeroVisuals::Show(KeyText.get(), true);
    }
}

void SkillC::ManaAdd(ColourType colour, int number) {
    const SkillDateBase::ActiveSkill& row = RowOrEmpty(skillnumber);
    if (row.PowerNumber <= 0) {
        return;
    }
    // Colour All fits any skill, and a first segment of All accepts any colour. A match subtracts
    // the number once, even when two segments share the colour.
    if (colour == ColourType::All || colour == row.Power01 || colour == row.Power02 ||
        colour == row.Power03 || row.Power01 == ColourType::All) {
        NowPower -= number;
    }
    SkillRefresh();
}

// The steps already made select the next colour. After a finished two-step combo the progress is 2
// and Combo03 is returned, which is Empty there, so nothing more is expected.
SkillC::ColourType SkillC::ExpectedCombo() const {
    if (MaxCombo < 1) {
        return ColourType::Empty;
    }
    const SkillDateBase::ActiveSkill& row = RowOrEmpty(skillnumber);
    switch (MaxCombo - NowCombo) {
    case 0:
        return row.Combo01;
    case 1:
        return row.Combo02;
    case 2:
        return row.Combo03;
    default:
        return ColourType::Empty;
    }
}

// Moves the combo on by one played colour and runs the skill when the last step is made. For Fire
// then Water, Fire takes NowCombo from 2 to 1 and Water takes it to 0.
hx::Task SkillC::ComboAdd(ColourType colour) {
    const ColourType expected = ExpectedCombo();
    const bool hasExpected = expected != ColourType::Empty;
    if (hasExpected && colour == expected) {
        NowCombo -= 1;
    }
    if (colour == ColourType::All) {
        if (hasExpected) {
            NowCombo -= 1;
        }
    } else if (colour != expected) {
        // A wrong colour drops all progress and does not count as a new first step: in Fire then
        // Water, a second Fire puts NowCombo back to 2.
        NowCombo = MaxCombo;
    }
    // `All` played on an expected `All` takes two steps: at the last step that passes the end, and the
    // combo still completes there.
    if (MaxCombo > 0 && NowCombo < 0) {
        NowCombo = 0;
    }
    // Redrawn before the skill runs, so the last pip is already lit when ComboSkill begins.
    SkillRefresh();
    if (NowCombo == 0 && MaxCombo > 0) {
        co_await ComboSkill();
    }
}
