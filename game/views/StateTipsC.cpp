/*
 * Fills one info-panel row per call: a setter looks its entry up in the tables, has TalkMarkup
 * expand the text and passes title and body to SetRow, which writes the three handles. SetRow
 * hides the header for an empty title, so setters whose row must keep its header switch Name and
 * Line back on afterwards, and that order matters. Unit rows take their numbers from a UnitInfo
 * built during the call, so a row has to be filled again to show changed values.
 */
#include "game/views/StateTipsC.h"

#include "game/data/Globle.h"
#include "game/views/StateShowC.h"
#include "game/views/TalkMarkup.h"
#include "game/views/TalkTables.h"
#include "game/views/UnitInfo.h"
#include "game/views/ViewBuild.h"

#include <charconv>
#include <cstddef>

// Each handle is tested, so a template lacking a title, line or body can still be filled. Title
// text and colour are written even while hidden, and the white default clears a red left by an
// earlier state.
void StateTipsC::SetRow(const std::string& title, const std::string& body, hx::Color titleColour) {
    const bool titled = !title.empty();
    if (Name) {
        Name->entity()->setActive(titled);
        Name->text = title;
        Name->color = titleColour;
    }
    if (Line) {
        Line->setActive(titled);
    }
    if (talk) {
        talk->text = body;
    }
}

void StateTipsC::SetSpecialCharaTalkShow(int number) {
    const TalkTables tables = TalkTables::FromGloble();
    std::string body;
    if (tables.Cards && number >= 0 &&
        static_cast<std::size_t>(number) < tables.Cards->SpecialCharaTalk.size()) {
        body = tables.Cards->SpecialCharaTalk[static_cast<std::size_t>(number)];
    }
    SetRow("", body);
}

void StateTipsC::SetFixCardShow(int Cardnumber, int NowAttack, int NowMagic, int Level) {
    const Globle* g = Globle::Ins();
    // A card found here implies that g is set, which is why g->ActNumber below needs no test of
    // its own. Without a game state or such a card the row is blanked and its header hidden.
    const CardDateBase::Card* carried = g ? g->CardRow(Cardnumber) : nullptr;
    if (!carried) {
        SetRow("", "");
        return;
    }
    SetRow(carried->Name, TalkMarkup::FusedCardRow(*carried, g->ActNumber, NowAttack, NowMagic, Level));
    // The fused row always has its title, even for a card whose name is empty in the table.
    if (Name) {
        Name->entity()->setActive(true);
    }
    if (Line) {
        Line->setActive(true);
    }
}

void StateTipsC::SetStateShow(const StatesDate::State& state) {
    const TalkTables tables = TalkTables::FromGloble();
    std::string title;
    bool dreaded = false;
    // A type outside the table leaves the title empty and white, and StateText returns an empty
    // body for it; the header is switched on all the same.
    if (tables.States && state.type >= 0 &&
        static_cast<std::size_t>(state.type) < tables.States->Statetalks.size()) {
        const StatesDate::StateTalk& row = tables.States->Statetalks[static_cast<std::size_t>(state.type)];
        title = row.Name;
        dreaded = row.IsBadass;
    }
    SetRow(title, TalkMarkup::StateText(state, tables), dreaded ? ViewBuild::kRed : hx::Color::white());
    if (Name) {
        Name->entity()->setActive(true);
    }
    if (Line) {
        Line->setActive(true);
    }
}

std::string StateTipsC::GetSkillTalk(int PosNumber, int IsEnemy) const {
    const Globle* g = Globle::Ins();
    const UnitInfo unit = UnitInfo::Of(IsEnemy != 0, PosNumber);
    if (!g || !unit.Present) {
        return {};
    }
    TalkMarkup::UnitSkillInput in;
    in.IsEnemy = unit.IsEnemy;
    // Copy points into the local unit, and Enemy may do so too. UnitSkillRow returns a finished
    // string, so neither pointer is needed after this call.
    in.Copy = &unit.Card;
    in.Table = g->CardRow(unit.Card.Number);
    const EnemyDateBase::Enemy* row = nullptr;
    // An enemy's card number is also its index in EnemyDate. When the table is absent or the
    // number out of range, the row held in the unit itself is used. A minion gets that pointer as
    // well, but UnitSkillRow ignores it while IsEnemy is false.
    if (unit.IsEnemy && g->EnemyDateBase && unit.Card.Number >= 0 &&
        static_cast<std::size_t>(unit.Card.Number) < g->EnemyDateBase->EnemyDate.size()) {
        row = &g->EnemyDateBase->EnemyDate[static_cast<std::size_t>(unit.Card.Number)];
    }
    in.Enemy = row ? row : &unit.Row;
    in.Attack = unit.Attack;
    in.Magic = unit.Magic;
    in.Level = unit.Card.Level;
    return TalkMarkup::UnitSkillRow(in, g->ActNumber);
}

std::vector<int> StateTipsC::SetSkillShow(int PosNumber, int IsEnemy) {
    const UnitInfo unit = UnitInfo::Of(IsEnemy != 0, PosNumber);
    const std::string body = GetSkillTalk(PosNumber, IsEnemy);
    // A passive card passes an empty title, so SetRow hides the header. Other cards get the header
    // back below even when SkillName is empty.
    SetRow(unit.Card.IsPassive ? std::string() : unit.Card.SkillName, body);
    if (!unit.Card.IsPassive) {
        if (Name) {
            Name->entity()->setActive(true);
        }
        if (Line) {
            Line->setActive(true);
        }
    }
    return StateShowC::Glossary(body);
}

std::string StateTipsC::GetActionTalk(TableEnums::AtionType ationType, int EnenyPos) const {
    const UnitInfo unit = UnitInfo::Enemy(EnenyPos);
    TalkMarkup::ActionInput in;
    in.Action = ationType;
    in.EnemyAttack = unit.Attack;
    in.DefenceNumber = unit.Row.DefenceNumber;
    return TalkMarkup::ActionText(in, TalkTables::FromGloble());
}

void StateTipsC::SetActionShow(TableEnums::AtionType ationType, int EnenyPos) {
    if (ationType == TableEnums::AtionType::Spell) {
        // The glossary indices SetSkillShow returns are dropped here, so a caller that wants
        // glossary rows has to obtain them itself.
        SetSkillShow(EnenyPos, 1);
        return;
    }
    const TalkTables tables = TalkTables::FromGloble();
    // This mapping must stay equal to the one in TalkMarkup::ActionText, because title and body
    // have to come from the same ActionTalks row.
    const std::size_t index = ationType == TableEnums::AtionType::Attack  ? 0
                              : ationType == TableEnums::AtionType::Heavy ? 1
                                                                          : 2;
    std::string title;
    if (tables.States && index < tables.States->ActionTalks.size()) {
        title = tables.States->ActionTalks[index].Name;
    }
    SetRow(title, GetActionTalk(ationType, EnenyPos));
    if (Name) {
        Name->entity()->setActive(true);
    }
    if (Line) {
        Line->setActive(true);
    }
}

void StateTipsC::SetMarkShow(const std::array<int, 3>& date) {
    const TalkTables tables = TalkTables::FromGloble();
    std::string title;
    if (tables.States && date[0] >= 0 &&
        static_cast<std::size_t>(date[0]) < tables.States->Marktalks.size()) {
        // The text row names the card whose skill the mark comes from, by number.
        const std::string& number = tables.States->Marktalks[static_cast<std::size_t>(date[0])].Name;
        int card = 0;
        const auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), card);
        // The whole name has to be a number: "12" picks card 12, while "12a", " 12" or an empty
        // name leaves the title empty.
        if (err == std::errc{} && end == number.data() + number.size() && tables.Cards && card >= 0 &&
            static_cast<std::size_t>(card) < tables.Cards->CardDate.size()) {
            title = tables.Cards->CardDate[static_cast<std::size_t>(card)].SkillName;
        }
    }
    SetRow(title, TalkMarkup::MarkText(UnitInfo::MarkOf(date), tables));
    if (Name) {
        Name->entity()->setActive(true);
    }
    if (Line) {
        Line->setActive(true);
    }
}
