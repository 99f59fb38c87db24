/*
 * Fills the hero stats panel from the run's data in Globle and the skill table that hangs on it.
 * InsStats is the full fill: it writes the jobs and totals, runs ItemRefresh for the equipment and
 * bag, then redraws whichever skill page is up through ShowActive or ShowPassive, which the two
 * tabs call as well. The data is read afresh on each call, so a change in Globle shows only after
 * another fill. A missing view, table or Globle cuts the work short instead of failing.
 */
#include "game/map/BMStatsC.h"

#include "game/data/Globle.h"
#include "game/data/SkillDateBase.h"
#include "game/hero/SkillC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"
#include "game/tower/PataMarketItemC.h"
#include "game/views/ItemC.h"
#include "game/views/ItemTipsC.h"
#include "game/views/TalkHeroValues.h"
#include "game/views/TalkMarkup.h"
#include "game/views/ViewBuild.h"
#include "game/views/ViewScene.h"

namespace {

// Compared with the tower's NowWindow and passed to TowerWindow in Esc, so both uses depend on
// this one number.
constexpr int kTowerMarket = 2;

void Write(const hx::Handle<hx::ui::Text>& text, int value) {
    if (text) {
        text->text = std::to_string(value);
    }
}

// Gives null when the entry is empty, has no child of that name, or the child has no Text; the
// callers then skip that text.
hx::ui::Text* ChildText(const hx::Handle<hx::Entity>& entry, const char* name) {
    hx::Entity* e = entry ? entry->findChild(name) : nullptr;
    return e ? e->getComponent<hx::ui::Text>() : nullptr;
}

// Scans in table order, so with a repeated Number the earliest row wins. The pointer goes into the
// table's own vector and holds only while that vector is unchanged.
template <class Row> const Row* FirstWithNumber(const std::vector<Row>& rows, int number) {
    for (const Row& row : rows) {
        if (row.Number == number) {
            return &row;
        }
    }
    return nullptr;
}

const SkillDateBase* Skills() {
    const Globle* g = Globle::Ins();
    return g ? g->SkillDateBase.get() : nullptr;
}

} // namespace

// The record's values, equipment and statuses add up, then the damage comes off: 30 max + 5 plus +
// 4 equipment + 2 status - 6 damage gives 35 health. Shield has no damage term, and nothing clamps
// the results, so a large loss can give a negative number.
std::array<int, 4> BMStatsC::HeroTotals(const Globle& g) {
    const Globle::TheHero& h = g.NowHero;
    return {h.MaXHealth + h.HealthPlus + g.NowEquip.Health + g.HeroState.Health - h.DamageHealth,
            h.Shield + g.NowEquip.Shield + g.HeroState.Shield,
            h.MaXAttack + h.AttackPlus + g.NowEquip.Attack + g.HeroState.Attack - h.DamageAttack,
            h.MaXMagic + h.MagicPlus + g.NowEquip.Magic + g.HeroState.Magic - h.DamageMagic};
}

std::array<int, 4> BMStatsC::MinionTotals(const Globle& g) {
    return {g.MinionEquip.Health + g.MinionState.Health, g.MinionEquip.Shield + g.MinionState.Shield,
            g.MinionEquip.Attack + g.MinionState.Attack, g.MinionEquip.Magic + g.MinionState.Magic};
}

void BMStatsC::InsStats() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (NowJob) {
        NowJob->text = g->NowHero.HeroJob;
    }
    if (LaskJobs) {
        LaskJobs->text = g->NowHero.LastJob;
    }
    const std::array<int, 4> hero = HeroTotals(*g);
    Write(HeroHealth, hero[0]);
    // Red while the hero carries a health loss, white otherwise (the panel is reused between runs).
    if (HeroHealth) {
        HeroHealth->color = g->NowHero.DamageHealth > 0 ? ViewBuild::kRed : hx::Color::white();
    }
    Write(HeroShield, hero[1]);
    Write(HeroAttack, hero[2]);
    Write(HeroMagic, hero[3]);
    const std::array<int, 4> minion = MinionTotals(*g);
    Write(MinionHealth, minion[0]);
    Write(MinionShield, minion[1]);
    Write(MinionAttack, minion[2]);
    Write(MinionMagic, minion[3]);
    ItemRefresh();
    // Asked before either page call, since both switch the pages; without an ActiveDi the passive
    // page is filled.
    if (ActiveDi && ActiveDi->activeSelf()) {
        ShowActive();
    } else {
        ShowPassive();
    }
}

void BMStatsC::ItemRefresh() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    for (std::size_t i = 0; i < EquipItems.size(); ++i) {
        if (EquipItems[i]) {
            // Views past the end of the list get item number 0, so a list shorter than the views
            // still reaches each of them.
            EquipItems[i]->IntoItem(i < g->EquipItems.size() ? g->EquipItems[i] : 0);
        }
    }
    for (std::size_t i = 0; i < PackItems.size(); ++i) {
        if (PackItems[i]) {
            PackItems[i]->IntoItem(i < g->PackItems.size() ? g->PackItems[i] : 0);
        }
    }
    ItemTipsC* tips = nullptr;
    // Act number 0 picks the tower's tooltip, other acts the map's; if that controller is absent,
    // tips stays null and the hiding is skipped.
    if (g->ActNumber == 0) {
        tips = PataC::Ins() ? PataC::Ins()->ItemTipsC.get() : nullptr;
    } else {
        tips = BMapC::Ins() ? BMapC::Ins()->ItemTipsC.get() : nullptr;
    }
    if (tips) {
        tips->SetShow(0, 0, 0, 0);
    }
    g->SpcScrollNumber();
}

void BMStatsC::ShowActive() {
    // The pages are switched before the Globle test, so a tab still flips them when there is no
    // run to read.
    ViewBuild::ShowIf(ActiveDi, true);
    ViewBuild::ShowIf(PassiveDi, false);
    const Globle* g = Globle::Ins();
    const SkillDateBase* table = Skills();
    if (!g) {
        return;
    }
    for (std::size_t i = 0; i < ActiveSkills.size(); ++i) {
        const hx::Handle<hx::Entity>& entry = ActiveSkills[i];
        if (!entry) {
            continue;
        }
        // A list shorter than the entries reads as 0, and 0 means no skill: the entry is hidden
        // and its texts are left unwritten.
        const int s = i < g->NowHero.Actives.size() ? g->NowHero.Actives[i] : 0;
        entry->setActive(s != 0);
        if (s == 0) {
            continue;
        }
        if (hx::Entity* ui = entry->findChild("SkillUi")) {
            if (auto* skill = ui->getComponent<SkillC>()) {
                skill->InsSkill(s, nullptr);
            }
        }
        if (hx::ui::Text* eff = ChildText(entry, "Eff")) {
            eff->text = GetSkillTalk(s);
        }
        // The name is found by the row's Number, while GetSkillTalk takes the same number as a
        // position, so row n has to stand at index n for name and text to agree.
        const SkillDateBase::ActiveSkill* row = table ? FirstWithNumber(table->ActiveSkillDate, s) : nullptr;
        if (hx::ui::Text* name = ChildText(entry, "Name"); name && row) {
            name->text = row->Name;
        }
    }
}

void BMStatsC::ShowPassive() {
    ViewBuild::ShowIf(PassiveDi, true);
    ViewBuild::ShowIf(ActiveDi, false);
    // All entries are hidden first because the loop below only switches entries on. With passives
    // {7, 0, 9}, entries 0 and 2 show and entry 1 stays hidden.
    for (const hx::Handle<hx::Entity>& entry : PassiveSkills) {
        ViewBuild::ShowIf(entry, false);
    }
    const Globle* g = Globle::Ins();
    const SkillDateBase* table = Skills();
    if (!g) {
        return;
    }
    const std::vector<int>& passives = g->NowHero.Passives;
    for (std::size_t k = 0; k < passives.size() && k < PassiveSkills.size(); ++k) {
        const int p = passives[k];
        const hx::Handle<hx::Entity>& entry = PassiveSkills[k];
        if (p == 0 || !entry) {
            continue; // a 0 keeps its place as a gap
        }
        entry->setActive(true);
        if (hx::ui::Text* eff = ChildText(entry, "Eff")) {
            eff->text = GetPassiveTalk(p);
        }
        const SkillDateBase::PassiveSkill* row =
            table ? FirstWithNumber(table->PassiveSkillDate, p) : nullptr;
        if (hx::ui::Text* name = ChildText(entry, "Name"); name && row) {
            name->text = row->Name;
        }
    }
}

std::string BMStatsC::GetSkillTalk(int skillnumber) {
    const SkillDateBase* table = Skills();
    // The number is a row index here; a missing table or an index out of range gives an empty
    // text.
    if (!table || skillnumber < 0 || static_cast<std::size_t>(skillnumber) >= table->ActiveSkillDate.size()) {
        return {};
    }
    return TalkMarkup::HeroActive(table->ActiveSkillDate[static_cast<std::size_t>(skillnumber)],
                                  TalkHeroValues::StatsHero());
}

std::string BMStatsC::GetPassiveTalk(int skillnumber) {
    const SkillDateBase* table = Skills();
    const Globle* g = Globle::Ins();
    // Globle is required here as well, because the act number goes into the passive's text.
    if (!table || !g || skillnumber < 0 ||
        static_cast<std::size_t>(skillnumber) >= table->PassiveSkillDate.size()) {
        return {};
    }
    return TalkMarkup::HeroPassiveMap(table->PassiveSkillDate[static_cast<std::size_t>(skillnumber)],
                                      g->ActNumber, TalkHeroValues::StatsHero());
}

void BMStatsC::Esc() {
    entity()->setActive(false);
    const Globle* g = Globle::Ins();
    PataC* tower = PataC::Ins();
    // Outside the tower, or with another tower window current, closing only hides the panel.
    if (g && g->ActNumber == 0 && tower && tower->NowWindow == kTowerMarket) {
        if (auto* market = ViewScene::TowerWindow<PataMarketItemC>(kTowerMarket)) {
            market->WaitSellRefresh(1);
        }
    }
}
