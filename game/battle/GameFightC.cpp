#include "game/battle/GameFightC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"
#include "game/minions/MinionC.h"

hx::Handle<GameFightC> GameFightC::ins_;

GameFightC* GameFightC::Ins() {
    return ins_.get();
}

void GameFightC::awake() {
    hx::setStaticInstance(ins_, this);
}

void GameFightC::onDestroy() {
    if (ins_.get() == this) {
        ins_.reset();
    }
}

int GameFightC::IsOnField(bool IsMinions, int CardNumber) const {
    if (!IsMinions) {
        // The enemy slots come with the battle.
        hx::Log::warning("GameFightC::IsOnField: the enemy side is not built yet");
        return -1;
    }
    for (int i = 0; i < 4; ++i) {
        const MinionC* m = Minions[static_cast<std::size_t>(i)].get();
        if (m && (m->TheCard.Number == CardNumber || m->TheCard.Fix == CardNumber)) {
            return i;
        }
    }
    return -1;
}

// The combat and turn members below are reached from the board; their work lands with the combat
// resolution and the turn flow of the battle controller.
void GameFightC::LetsQuad(TableEnums::ChessColourType colour, int number) {
    hx::Log::warning("GameFightC::LetsQuad(%d, %d): combat resolution is not built yet",
                     static_cast<int>(colour), number);
}

void GameFightC::OurAttack(int number) {
    hx::Log::warning("GameFightC::OurAttack(%d): combat resolution is not built yet", number);
}

std::vector<int> GameFightC::LetsComBo(TableEnums::ChessColourType colour, bool IsEnd) {
    hx::Log::warning("GameFightC::LetsComBo(%d, %d): the combo chain is not built yet",
                     static_cast<int>(colour), IsEnd ? 1 : 0);
    return {};
}

hx::Task GameFightC::TrunChangeAni(bool IsEnemy) {
    hx::Log::warning("GameFightC::TrunChangeAni(%d): the turn banner is not built yet", IsEnemy ? 1 : 0);
    co_return;
}

void GameFightC::ManaAddLater(TableEnums::ChessColourType colour, float delay) {
    hx::Log::warning("GameFightC::ManaAddLater(%d, %g): mana routing is not built yet",
                     static_cast<int>(colour), static_cast<double>(delay));
}
