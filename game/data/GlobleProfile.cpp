// Globle: what the rule operations record in the profile. The lists in memory are kept here; writing
// them into the profile file and the run log of a finished campaign come with the profile code, which
// takes this file over.

#include "engine/platform/Log.h"
#include "game/data/Globle.h"

#include <algorithm>

namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

void Globle::AddAllCardDate(int CardNumber, bool IsGetCard) {
    if (CardNumber == 0) {
        return;
    }
    if (IsGetCard) {
        if (Contains(GetCardList, CardNumber)) {
            return;
        }
        GetCardList.push_back(CardNumber);
        if (!Contains(UnBlockCardList, CardNumber)) {
            UnBlockCardList.push_back(CardNumber);
        }
    } else {
        if (Contains(UnBlockCardList, CardNumber)) {
            return;
        }
        UnBlockCardList.push_back(CardNumber);
    }
}

void Globle::AddAllItemDate(int number) {
    if (number == 0 || Contains(UnBlockItemList, number)) {
        return;
    }
    const ItemDateBase::Item* item = ItemRow(number);
    if (!item || item->EquipType == ItemDateBase::EquipType::Scroll) {
        return;
    }
    UnBlockItemList.push_back(number);
}

void Globle::AddAllJobDate(int number) {
    if (number == 0 || Contains(UnBlockJobList, number)) {
        return;
    }
    UnBlockJobList.push_back(number);
}

void Globle::SaveLog(int EndType, bool IsNewGame) {
    // Logging a campaign needs the run save, which the save code writes; until then there is none to log.
    hx::Log::warning("Globle::SaveLog(%d, %d): the run log is not built yet", EndType, IsNewGame ? 1 : 0);
}
