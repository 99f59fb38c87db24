#include "game/battle/UIC.h"

#include "game/battle/NotBuiltYet.h"

void UIC::ShowDeck(std::uint8_t ShowType) {
    // Remembered so the piles know a list is open; the window itself is not drawn yet.
    nowShowType = ShowType;
    NotBuiltYet("UIC::ShowDeck: the pile list window");
}

void UIC::HideDeck() {
    nowShowType = 0;
    NotBuiltYet("UIC::HideDeck: the pile list window");
}

void UIC::ButtonHideDeck() {
    NotBuiltYet("UIC::ButtonHideDeck: the pile list window");
    HideDeck();
}

void UIC::SkillCountEvent() {
    NotBuiltYet("UIC::SkillCountEvent: the skill streak");
}

void UIC::DamageCountEvent(int) {
    NotBuiltYet("UIC::DamageCountEvent: the damage streak");
}

void UIC::ClearCountEvent() {
    NotBuiltYet("UIC::ClearCountEvent: the clear streak");
}

void UIC::AllCountZero() {
    NotBuiltYet("UIC::AllCountZero: the streaks' records");
}
