/*
 * Runs the battle's pile list window and its three streak badges. Each event method adds to a
 * running count and, from a threshold on, shows the badge and restarts a countdown task that later
 * hides it. The skill and damage streaks are settled from outside through AllCountZero, while the
 * clear streak is settled by its own countdown through ClearCountZero. Settling folds the counts
 * into the profile's text records first and resets them afterwards, then reloads AllCount, which
 * the badges compare against.
 */
#include "game/battle/UIC.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/DeckC.h"
#include "game/battle/DeckShow.h"
#include "game/battle/FightStatsRules.h"
#include "game/battle/GameFightC.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/heroDateBase.h"
#include "game/frontend/CancelKey.h"
#include "game/views/CardC.h"

#include <algorithm>

namespace {

// The thresholds are compared with <, so a badge first shows when its count reaches the number
// itself, such as the 3rd skill.
constexpr int kSkillThreshold = 3;
constexpr int kDamageThreshold = 18;
constexpr int kClearThreshold = 7;
constexpr int kTimerSeconds = 3;
constexpr double kHideSeconds = 0.35;
constexpr int kRecordSound = 6;
constexpr int kSpeechSound = 7;

// A null badge or a missing child gives null, so the helpers below simply skip parts that a badge
// does not have.
hx::Entity* Child(hx::Entity* badge, const char* name) {
    return badge ? badge->findChild(name) : nullptr;
}

void SetText(hx::Entity* badge, const char* name, int value) {
    if (hx::Entity* e = Child(badge, name)) {
        if (auto* text = e->getComponent<hx::ui::Text>()) {
            text->text = std::to_string(value);
        }
    }
}

void SetPicture(hx::Entity* badge, const char* name, const std::string& sprite) {
    // An empty sprite name keeps the picture the image already has.
    if (hx::Entity* e = Child(badge, name); e && !sprite.empty()) {
        if (auto* image = e->getComponent<hx::ui::Image>()) {
            image->spriteName = sprite;
        }
    }
}

void ShowChild(hx::Entity* badge, const char* name, bool on) {
    if (hx::Entity* e = Child(badge, name)) {
        e->setActive(on);
    }
}

void Sound(int number) {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(number);
    }
}

const heroDateBase* HeroTable() {
    const Globle* g = Globle::Ins();
    return g && g->HeroDateBase ? g->HeroDateBase.get() : nullptr;
}

} // namespace

void UIC::start() {
    if (const heroDateBase* table = HeroTable()) {
        // The order skill, damage, clear must match the order of CountEff, which is read by the
        // same index.
        hx::Entity* badges[] = {SkillCountGo.get(), DamageCountGo.get(), ClearCountGo.get()};
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < table->CountEff.size()) {
                SetPicture(badges[i], "Di", table->CountEff[i].text());
            }
            SetPicture(badges[i], "New", table->NewlogEff.text());
        }
    }
    // Loads the saved records before any streak is compared with them.
    ChangeCountDate(Dates(), true);
}

void UIC::update() {
    const Globle* g = Globle::Ins();
    const bool guided = g && g->UnBlockTeach[1] == 1;
    // Both objects are checked because the overlay is also up during aiming and the tutorial, when
    // there is no list to close. The key is asked for last, only when the list is shown and the
    // guide flag is not 1.
    const bool listShown = BlackDi && BlackDi->activeSelf() && FrameDi && FrameDi->activeSelf();
    if (!guided && listShown && CancelKey::Take(*FrameDi)) {
        ButtonHideDeck();
    }
}

// ---- The pile list window ----

void UIC::ShowDeck(std::uint8_t ShowType) {
    // Remembered for ButtonHideDeck, which uses it to find the pile that opened the window.
    nowShowType = ShowType;
    if (BlackDi) {
        BlackDi->setActive(true);
    }
    if (FrameDi) {
        FrameDi->setActive(true);
        CancelKey::Opened(FrameDi.get());
    }
    const GameFightC* fight = GameFightC::Ins();
    const DeckC* piles = fight ? fight->DeckC.get() : nullptr;
    const std::vector<::CardDateBase::Card>* pile = nullptr;
    if (piles) {
        pile = ShowType == 1   ? &piles->DrawDeck
               : ShowType == 2 ? &piles->FoldDeck
               : ShowType == 3 ? &piles->DeathDeck
                               : nullptr;
    }
    if (!pile || !List) {
        return; // another value shows the window empty
    }
    // Faces are added to whatever List already holds; only HideDeck empties it, so it has to run
    // before another pile is shown.
    for (const ::CardDateBase::Card& card : *pile) {
        CardC* face = nullptr;
        if (Card) {
            hx::Entity* e = hx::instantiate(*Card, List.get());
            // A world face taken into the list lays out in the list's canvas, at the list's scale.
            e->transform().setLocalScale({kListFaceScale, kListFaceScale, 1});
            face = e->getComponent<CardC>();
        } else {
            face = CardC::Create(List.get());
        }
        if (face) {
            face->InsCard(card);
        }
    }
}

void UIC::HideDeck() {
    if (List) {
        // Counting down keeps the remaining indexes valid whether or not a destroyed child leaves
        // the list at once.
        for (std::size_t i = List->childCount(); i > 0; --i) {
            hx::destroy(List->child(i - 1));
        }
    }
    nowShowType = 0;
    if (BlackDi) {
        BlackDi->setActive(false);
    }
    if (FrameDi) {
        FrameDi->setActive(false);
    }
}

void UIC::ButtonHideDeck() {
    const GameFightC* fight = GameFightC::Ins();
    const DeckC* piles = fight ? fight->DeckC.get() : nullptr;
    DeckShow* pile = nullptr;
    if (piles) {
        // Must be read before HideDeck runs, since that sets nowShowType back to 0.
        pile = nowShowType == 1   ? piles->DrawDeckShow.get()
               : nowShowType == 2 ? piles->FoldDeckShow.get()
               : nowShowType == 3 ? piles->DeathDeckShow.get()
                                  : nullptr;
    }
    if (pile) {
        pile->HideDeck(); // it calls HideDeck back
    } else {
        HideDeck();
    }
}

// ---- The streak badges ----

void UIC::Play(hx::Entity* badge, const std::string& state) {
    if (auto* animator = badge ? badge->getComponent<hx::Animator>() : nullptr; animator && !state.empty()) {
        animator->play(state);
    }
}

void UIC::ShowBadge(hx::Entity* badge, int streak, int record, bool& soundSwitch, bool withTextC) {
    if (!badge) {
        return;
    }
    badge->setActive(true);
    // Equalling the record does not count. With a record of 5, a streak of 5 shows no marker, 6
    // shows it with the sound, and 7 shows it silently because soundSwitch is already set.
    if (record < streak) {
        ShowChild(badge, "New", true);
        if (!soundSwitch) {
            soundSwitch = true;
            Sound(kRecordSound);
        }
    } else {
        ShowChild(badge, "New", false);
    }
    SetText(badge, "Text", streak);
    if (withTextC) {
        SetText(badge, "TextC", streak);
    }
}

void UIC::SkillCountEvent() {
    NowSkillCountNumber += 1;
    if (NowSkillCountNumber < kSkillThreshold) {
        return;
    }
    ShowBadge(SkillCountGo.get(), NowSkillCountNumber, AllCount[0], SkillCountSoundSwich, false);
    // A countdown still running is stopped before the next one starts; otherwise two tasks would
    // both lower SkillCountTime and the badge would hide early.
    if (SkillCountTime > 0) {
        SkillCountCor.stop();
        Play(SkillCountGo.get(), SkillCountAni[1]);
    } else {
        Play(SkillCountGo.get(), SkillCountAni[0]);
    }
    SkillCountCor = startTask(SkillCountTimeStart());
}

void UIC::DamageCountEvent(int damage) {
    // Adds the damage amount, not the number of hits: 10 and then 9 make 19, so the badge first
    // shows on the second hit.
    NowDamageCountNumber += damage;
    if (NowDamageCountNumber < kDamageThreshold) {
        return;
    }
    ShowBadge(DamageCountGo.get(), NowDamageCountNumber, AllCount[1], DamageCountSoundSwich, true);
    if (DamageCountTime > 0) {
        DamageCountCor.stop();
        Play(DamageCountGo.get(), DamageCountAni[1]);
    } else {
        Play(DamageCountGo.get(), DamageCountAni[0]);
    }
    DamageCountCor = startTask(DamageCountTimeStart());
}

// Without another event the badge stays for three one-second steps, plays its closing state, and
// is switched off 0.35 s later.
hx::Task UIC::SkillCountTimeStart() {
    SkillCountTime = kTimerSeconds;
    while (SkillCountTime > 0) {
        co_await hx::seconds(1);
        SkillCountTime -= 1;
    }
    Play(SkillCountGo.get(), SkillCountAni[2]);
    co_await hx::seconds(kHideSeconds);
    // The handle is checked again because the badge may have gone during the wait.
    if (SkillCountGo) {
        SkillCountGo->setActive(false);
    }
}

hx::Task UIC::DamageCountTimeStart() {
    DamageCountTime = kTimerSeconds;
    while (DamageCountTime > 0) {
        co_await hx::seconds(1);
        DamageCountTime -= 1;
    }
    if (DamageCountGo && DamageCountGo->activeSelf()) {
        Play(DamageCountGo.get(), DamageCountAni[2]);
    }
    co_await hx::seconds(kHideSeconds);
    if (DamageCountGo) {
        DamageCountGo->setActive(false);
    }
}

void UIC::ClearCountEvent() {
    NowClearCountNumber += 1;
    if (NowClearCountNumber < kClearThreshold) {
        return;
    }
    hx::Entity* badge = ClearCountGo.get();
    ShowBadge(badge, NowClearCountNumber, AllCount[2], ClearCountSoundSwich, false);
    // Hidden on every event; ClearCoutTalk below shows it again from a streak of 10.
    ShowChild(badge, "Talk", false);
    if (ClearCountTime <= 0) {
        Play(badge, ClearCountAni[0]);
    } else {
        ClearCountCor.stop();
        // The roll is not kept in ClearCountCor, so the next event's stop ends the countdown but
        // not a roll in progress.
        startTask(ClearCountChange());
    }
    ClearCountCor = startTask(ClearCountTimeStart());
    if (NowClearCountNumber >= 10) {
        ClearCoutTalk();
    }
}

hx::Task UIC::ClearCountChange() {
    for (int i = 0; i < 6; ++i) {
        if (TempClearCountNumber != NowClearCountNumber) {
            // Each step covers 40% of the gap and drops the fraction. From 10 to 20 it shows 14,
            // 16, 17, 18, 18, 18: a rising number stalls once the gap is 2 or less.
            TempClearCountNumber =
                static_cast<int>(0.4f * static_cast<float>(NowClearCountNumber - TempClearCountNumber) +
                                 static_cast<float>(TempClearCountNumber));
            SetText(ClearCountGo.get(), "Text", TempClearCountNumber);
        }
        co_await hx::seconds(0.05);
    }
    // Sets the exact number after about 0.3 s, which the truncated steps may not reach.
    TempClearCountNumber = NowClearCountNumber;
    SetText(ClearCountGo.get(), "Text", TempClearCountNumber);
}

void UIC::ClearCoutTalk() {
    hx::Entity* talk = Child(ClearCountGo.get(), "Talk");
    auto* image = talk ? talk->getComponent<hx::ui::Image>() : nullptr;
    if (!image) {
        return;
    }
    // Kept to tell whether the speech changes: going from 19 to 20 picks the next picture and
    // plays the state and sound, while 21 picks the same one and stays silent.
    const std::string before = image->spriteName;
    const int n = NowClearCountNumber;
    const int pick = n >= 70 ? 4 : n >= 50 ? 3 : n >= 35 ? 2 : n >= 20 ? 1 : n >= 10 ? 0 : -1;
    const heroDateBase* table = HeroTable();
    if (pick >= 0 && table && static_cast<std::size_t>(pick) < table->ClearCountTalkEff.size()) {
        image->spriteName = table->ClearCountTalkEff[static_cast<std::size_t>(pick)].text();
    }
    talk->setActive(true);
    if (image->spriteName != before) {
        Play(ClearCountGo.get(), ClearCountAni[1]);
        Sound(kSpeechSound);
    }
}

hx::Task UIC::ClearCountTimeStart() {
    ClearCountTime = kTimerSeconds;
    while (ClearCountTime > 0) {
        co_await hx::seconds(1);
        ClearCountTime -= 1;
    }
    // Settling happens inside the countdown, before the badge hides, so the next cleared piece
    // counts from 1 again.
    if (ClearCountZero()) {
        co_await hx::seconds(2); // a new record stays in view
    }
    Play(ClearCountGo.get(), ClearCountAni[2]);
    co_await hx::seconds(kHideSeconds);
    if (ClearCountGo) {
        ClearCountGo->setActive(false);
    }
}

bool UIC::ClearCountZero() {
    // A streak that only equals the record ends here, with nothing written.
    if (AllCount[2] >= NowClearCountNumber) {
        NowClearCountNumber = 0;
        ClearCountSoundSwich = false;
        return false;
    }
    // A record below the threshold is still saved, just without badge or sound: a streak of 6 over
    // a record of 4 skips this block and returns true.
    if (NowClearCountNumber >= kClearThreshold) {
        Sound(kRecordSound);
        if (ClearCountGo) {
            ClearCountGo->setActive(true);
            ShowChild(ClearCountGo.get(), "New", true);
            SetText(ClearCountGo.get(), "Text", NowClearCountNumber);
            Play(ClearCountGo.get(), ClearCountAni[3]);
        }
    }
    // Has to come before the reset below, because ChangeDate reads NowClearCountNumber.
    Dates() = ChangeDate(Dates(), true);
    SaveDates();
    NowClearCountNumber = 0;
    ClearCountSoundSwich = false;
    ChangeCountDate(Dates(), true);
    return true;
}

void UIC::AllCountZero() {
    if (AllCount[0] < NowSkillCountNumber && NowSkillCountNumber >= kSkillThreshold && SkillCountGo) {
        Sound(kRecordSound);
        SkillCountGo->setActive(true);
        ShowChild(SkillCountGo.get(), "New", true);
        SetText(SkillCountGo.get(), "Text", NowSkillCountNumber);
        // The old countdown is stopped so that the record display gets its full time from the new
        // one.
        SkillCountCor.stop();
        Play(SkillCountGo.get(), SkillCountAni[3]);
        SkillCountCor = startTask(SkillCountTimeStart());
    }
    if (AllCount[1] < NowDamageCountNumber && NowDamageCountNumber >= kDamageThreshold && DamageCountGo) {
        Sound(kRecordSound);
        DamageCountGo->setActive(true);
        ShowChild(DamageCountGo.get(), "New", true);
        SetText(DamageCountGo.get(), "Text", NowDamageCountNumber);
        SetText(DamageCountGo.get(), "TextC", NowDamageCountNumber);
        DamageCountCor.stop();
        Play(DamageCountGo.get(), DamageCountAni[3]);
        DamageCountCor = startTask(DamageCountTimeStart());
    }
    // Written whether or not a record fell; ChangeDate takes the larger value, so a short streak
    // cannot lower a record. The counters are reset only after this.
    Dates() = ChangeDate(Dates(), false);
    SaveDates();
    NowSkillCountNumber = 0;
    NowDamageCountNumber = 0;
    SkillCountSoundSwich = false;
    DamageCountSoundSwich = false;
    ChangeCountDate(Dates(), false);
}

std::vector<std::string> UIC::ChangeDate(std::vector<std::string> oldDate, bool IsClearCount) const {
    // The records are read before oldDate is moved into WriteRecords.
    FightStatsRules::Records r = FightStatsRules::ReadRecords(oldDate);
    if (IsClearCount) {
        // With 12 stored and a streak of 9, 12 stays.
        r.clear = std::max(r.clear, NowClearCountNumber);
    } else {
        r.skill = std::max(r.skill, NowSkillCountNumber);
        r.damage = std::max(r.damage, NowDamageCountNumber);
    }
    return FightStatsRules::WriteRecords(std::move(oldDate), r);
}

void UIC::ChangeCountDate(const std::vector<std::string>& date, bool isFirst) {
    const FightStatsRules::Records r = FightStatsRules::ReadRecords(date);
    const std::array<int, 3> before = AllCount;
    AllCount = {r.skill, r.damage, r.clear};
    // The skill record in memory survives only when isFirst is set, the clear record always, and
    // damage is taken from the date as it is. From {5, 20, 9} in memory and {4, 18, 7} in the
    // date, isFirst gives {5, 18, 9}.
    if (isFirst) {
        AllCount[0] = std::max(AllCount[0], before[0]);
    }
    AllCount[2] = std::max(AllCount[2], before[2]);
}

// Returns a reference, so assigning to the result changes the profile itself. Without a profile
// the records live only as long as this component, and SaveDates does nothing.
std::vector<std::string>& UIC::Dates() {
    Globle* g = Globle::Ins();
    if (FileDateNew* p = g ? g->NowProfile() : nullptr) {
        return p->Dates;
    }
    return localDates_;
}

void UIC::SaveDates() {
    Globle* g = Globle::Ins();
    if (g && g->NowProfile()) {
        g->SaveNowProfile();
    }
}
