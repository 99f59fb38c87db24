#include "game/views/StateTipsC.h"

#include "game/data/Globle.h"
#include "game/views/TalkMarkup.h"
#include "game/views/TalkTables.h"
#include "game/views/ViewBuild.h"

#include <cstddef>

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
