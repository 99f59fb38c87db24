#include "game/minions/MinionScripts.h"

const MinionCardScripts* MinionScripts::Find(int number) {
    const Table& t = table();
    auto it = t.find(number);
    return it == t.end() ? nullptr : &it->second;
}

// Built once on first use and never changed: code, not game state.
const MinionScripts::Table& MinionScripts::table() {
    static const Table t = [] {
        Table built;
        RegisterMinionTriggerScripts(built);
        return built;
    }();
    return t;
}
