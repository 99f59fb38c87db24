/*
 * Owns one object for each battle state and passes every frame's update to the current one.
 */
#include "game/battle/FSM.h"

#include "game/battle/StateEnemyTurn.h"
#include "game/battle/StateFightEnd.h"
#include "game/battle/StateFightStart.h"
#include "game/battle/StateOurTurn.h"

void FSM::start() {
    States[StateType::FightStart] = std::make_unique<StateFightStart>(*this);
    States[StateType::OurTurn] = std::make_unique<StateOurTurn>(*this);
    States[StateType::EnemyTurn] = std::make_unique<StateEnemyTurn>(*this);
    States[StateType::FightEnd] = std::make_unique<StateFightEnd>(*this);
    TransitionState(StateType::FightStart);
}

void FSM::update() {
    if (currenState) {
        currenState->OnUpdate();
    }
}

void FSM::TransitionState(StateType type) {
    // Before start the map is empty, so a request is ignored and the current state stays.
    auto it = States.find(type);
    if (it == States.end()) {
        return;
    }
    if (currenState) {
        currenState->OnExit();
    }
    // Re-entering the same state is allowed (an enemy effect may end a turn twice): exit, then enter.
    currenState = it->second.get();
    // Pointer and type are both set before OnEnter, so a state that asks for CurrentType while
    // entering already sees itself.
    currentType_ = type;
    currenState->OnEnter();
}
