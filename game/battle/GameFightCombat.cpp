// Combat resolution and damage routing of the battle controller: mana of cleared pieces, the combo and
// quad chains, the hero's attack, the two damage routes and the field lookups.
//
// Seam: the members below log once and do nothing until the combat code lands in this file.

#include "game/battle/GameFightC.h"
#include "game/battle/NotBuiltYet.h"
#include "game/minions/MinionC.h"

void GameFightC::ManaAddLater(ChessColour, float) {
    NotBuiltYet("GameFightC::ManaAddLater: mana routing");
}

hx::Task GameFightC::ManaAddLaterCor(ChessColour, float) {
    NotBuiltYet("GameFightC::ManaAddLaterCor: mana routing");
    co_return;
}

void GameFightC::ManaAdd(ChessColour) {
    NotBuiltYet("GameFightC::ManaAdd: mana routing");
}

std::vector<int> GameFightC::LetsComBo(ChessColour, bool) {
    NotBuiltYet("GameFightC::LetsComBo: the combo chain");
    return {};
}

hx::Task GameFightC::OnebyoneCombo(CardColour, bool) {
    NotBuiltYet("GameFightC::OnebyoneCombo: the combo chain");
    co_return;
}

hx::Task GameFightC::HandClearEvent(ChessColour, CardColour) {
    NotBuiltYet("GameFightC::HandClearEvent: the per-colour triggers");
    co_return;
}

// Logs every call with its arguments: the board's tests read the order of these lines.
void GameFightC::LetsQuad(ChessColour colour, int number) {
    hx::Log::warning("GameFightC::LetsQuad(%d, %d): the quad effects are not built yet",
                     static_cast<int>(colour), number);
}

hx::Task GameFightC::OnebyoneQuead(int) {
    NotBuiltYet("GameFightC::OnebyoneQuead: the quad chain");
    co_return;
}

void GameFightC::OurAttack(int number) {
    hx::Log::warning("GameFightC::OurAttack(%d): the hero's attack is not built yet", number);
}

int GameFightC::DamageEffects(int, int, bool, bool) {
    NotBuiltYet("GameFightC::DamageEffects: damage to enemies");
    return 0;
}

int GameFightC::HurtEffects(int, int, bool, bool) {
    NotBuiltYet("GameFightC::HurtEffects: damage to our side");
    return 0;
}

void GameFightC::BooldEffects() {
    NotBuiltYet("GameFightC::BooldEffects: black piece damage");
}

void GameFightC::PoisonEffects() {
    NotBuiltYet("GameFightC::PoisonEffects: poison piece damage");
}

int GameFightC::IsOnField(bool IsMinions, int CardNumber) const {
    if (!IsMinions) {
        NotBuiltYet("GameFightC::IsOnField: the enemy side");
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

void GameFightC::ClearCountDown(int, int) {
    NotBuiltYet("GameFightC::ClearCountDown: marks of a unit that left");
}

void GameFightC::ThisTurnMinionAdd(const Card& card) {
    for (const Card& c : ThisTurnMinion) {
        if (c.OnlyNumber == card.OnlyNumber) {
            return;
        }
    }
    ThisTurnMinion.push_back(card);
}

void GameFightC::ShowCardShowEff(int) {
    NotBuiltYet("GameFightC::ShowCardShowEff: the card-skill banner");
}
