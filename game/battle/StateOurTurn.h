#pragma once

#include "game/battle/IState.h"

class FSM;

class StateOurTurn : public IState {
public:
    explicit StateOurTurn(FSM& machine);
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    FSM* manager; // the machine owns its states, so the pointer lives as long as the state
    Parameter parameter;
};
