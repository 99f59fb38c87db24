#include "game/hero/HeroEvents.h"

#include "game/battle/GameFightC.h"

void HeroEvents::AddHeroScollNumber(int pos, int addnumber) {
    GameFightC* fight = GameFightC::Ins();
    if (!fight || pos < 0 || static_cast<std::size_t>(pos) >= fight->ActionScrollList.size()) {
        return;
    }
    std::vector<int>& counter = fight->ActionScrollList[static_cast<std::size_t>(pos)];
    if (counter.empty()) {
        counter.push_back(0);
    }
    counter[0] += addnumber;
}
