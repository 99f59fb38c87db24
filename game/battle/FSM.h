#pragma once

// The battle's turn state machine: four states, built when the component starts, which then enters
// FightStart. Only the board's end-of-turn task changes the state after that.

#include "engine/core/Component.h"
#include "game/battle/IState.h"
#include "game/battle/Parameter.h"
#include "game/battle/StateType.h"

#include <map>
#include <memory>

class FSM : public hx::Component {
    HX_COMPONENT(FSM)

public:
    FSM() = default;
    // Copies (templates) start without states; they build their own at start.
    FSM(const FSM& other) : hx::Component(other), parameter(other.parameter) {}

    ::Parameter parameter;
    HX_FIELDS(parameter)

    IState* currenState = nullptr;
    std::map<StateType, std::unique_ptr<IState>> States;

    void start() override;
    void update() override;

    // OnExit of the current state, then the new state and its OnEnter.
    void TransitionState(StateType type);
    // The type of the current state; FightStart before the machine has started.
    StateType CurrentType() const { return currentType_; }

private:
    StateType currentType_ = StateType::FightStart;
};
