#pragma once

// The battlefield environment states (tides) of a fight, with their scene effects and icons, and the
// board content the battle reads: piece templates, combo particle, hover texts, colour names, banner
// pictures, backgrounds and the tutorial board.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Template.h"
#include "game/data/EnvDateBase.h"
#include "game/data/StatesDate.h"

#include <memory>
#include <string>
#include <vector>

class EnvironmentStates : public hx::Component {
    HX_COMPONENT(EnvironmentStates)

public:
    using ChessColourStringDicSt = EnvDateBase::ChessColourStringDicSt;
    using CardShowEffTu = EnvDateBase::CardShowEffTu;
    using TemplateRef = std::shared_ptr<hx::Template>;

    EnvironmentStates() : TeachFightChess(EnvDateBase::teachBoard()) {}

    std::vector<StatesDate::State> states;
    std::vector<hx::Handle<hx::Entity>> statesEff;
    std::vector<hx::Handle<hx::Entity>> statesIcon;
    std::vector<TemplateRef> EffectDate; // by state type
    std::vector<TemplateRef> IconDate;   // by state type
    std::vector<std::string> BGs;        // background sprite names
    TemplateRef ChessBoom;
    TemplateRef ChessPrefab;
    TemplateRef ChessFezze;
    TemplateRef ComboPs;
    std::vector<std::string> ChessTalk; // 0..8 by board colour, 9 a frozen piece
    hx::OrderedMap<TableEnums::ChessColourType, std::string> ChessColourNameDic;
    std::vector<ChessColourStringDicSt> ChessColourStringDicList;
    std::vector<CardShowEffTu> CardShowEffTus;
    EnvDateBase::Board TeachFightChess; // [y][x]
    HX_FIELDS(states, statesEff, statesIcon, EffectDate, IconDate, BGs, ChessBoom, ChessPrefab, ChessFezze,
              ComboPs, ChessTalk, ChessColourNameDic, ChessColourStringDicList, CardShowEffTus,
              TeachFightChess)

    // Takes the table half's texts (hover texts, colour names, banner pictures).
    void TakeTable(const EnvDateBase& table);

    void EnvironmentStatesAdd(int stateType, int stateRank, std::vector<int> date);
    void EnvironmentStatesLogic();
    void EnvironmentStatesTurnAdd();
    void CloseEnvironmentStates(int stateType);
    int GetStateNumber(int statesNumber) const;
    hx::Entity* GetStatesEff(int statesNumber) const;
    int GetStatesEffNumber(int statesNumber) const;
    hx::Entity* GetStatesIcon(int statesNumber) const;
    int GetStatesIconNumber(int statesNumber) const;

private:
    TemplateRef TemplateOf(const std::vector<TemplateRef>& list, int type) const;
    void ShowRank(int stateType, int rank);
};
