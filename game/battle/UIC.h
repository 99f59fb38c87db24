#pragma once

// The battle's interface (HUD, GameFightC.UIC): the dark overlay, the pile list window opened from the
// piles, and the three streak badges with their records in the profile: the skill streak (minion skills
// since the last end of a player move), the damage streak (damage dealt to enemies, likewise) and the
// clear streak (element pieces cleared since it was last settled; from its 7th piece it is settled 3 s
// after the last one). A streak that beats its record is written to the profile as "SkillCount-n",
// "DamageCount-n" or "ClearCount-n". UICView builds the objects.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIC : public hx::Component {
    HX_COMPONENT(UIC)

public:
    // The full-screen dark overlay (the pile list's backdrop; the aiming of a skill and the tutorial show
    // it too); while it is shown the board shows no hover tips.
    hx::Handle<hx::Entity> BlackDi;
    hx::Handle<hx::Entity> FrameDi; // the pile list's frame
    hx::Handle<hx::Entity> List;    // parent of the list's card faces
    // The list's faces are drawn at this scale in cells of their full size (the grid's negative
    // spacing closes the gaps).
    static constexpr float kListFaceScale = 0.8f;
    std::shared_ptr<hx::Template> Card;
    // The badges: each has an animator and the children "Text", "New" and "Di"; the damage badge also
    // "TextC", the clear badge also "Talk".
    hx::Handle<hx::Entity> SkillCountGo;
    hx::Handle<hx::Entity> DamageCountGo;
    hx::Handle<hx::Entity> ClearCountGo;
    // Animator states played on a badge: [0] it starts, [1] it is already running (the clear badge: its
    // speech changed), [2] before it hides, [3] a new record.
    std::array<std::string, 4> SkillCountAni;
    std::array<std::string, 4> DamageCountAni;
    std::array<std::string, 4> ClearCountAni;
    // Which pile list is open: 0 none, 1 draw pile, 2 discard pile, 3 dead pile.
    int nowShowType = 0;
    std::array<int, 3> AllCount = {0, 0, 0}; // the records: skill, damage, clear
    bool SkillCountSoundSwich = false;       // the record sound was played in this streak
    bool DamageCountSoundSwich = false;
    bool ClearCountSoundSwich = false;
    int NowSkillCountNumber = 0;
    int NowDamageCountNumber = 0;
    int NowClearCountNumber = 0;
    hx::TaskHandle SkillCountCor;
    hx::TaskHandle DamageCountCor;
    hx::TaskHandle ClearCountCor;
    int SkillCountTime = 0; // seconds left on the badge's timer (0: not running)
    int DamageCountTime = 0;
    int ClearCountTime = 0;
    int TempClearCountNumber = 0; // the number the rolling clear badge shows
    HX_FIELDS(BlackDi, FrameDi, List, Card, SkillCountGo, DamageCountGo, ClearCountGo, SkillCountAni,
              DamageCountAni, ClearCountAni, nowShowType, AllCount, SkillCountSoundSwich,
              DamageCountSoundSwich, ClearCountSoundSwich, NowSkillCountNumber, NowDamageCountNumber,
              NowClearCountNumber, SkillCountCor, DamageCountCor, ClearCountCor, SkillCountTime,
              DamageCountTime, ClearCountTime, TempClearCountNumber)

    void start() override;
    void update() override;

    // The pile list window.
    void ShowDeck(std::uint8_t ShowType);
    void HideDeck();
    void ButtonHideDeck();
    // The streaks: a minion skill, damage to an enemy, a cleared element piece, the end of a player move.
    void SkillCountEvent();
    void DamageCountEvent(int damage);
    void ClearCountEvent();
    void AllCountZero();
    // Settles the clear streak; true when it was a new record.
    bool ClearCountZero();
    // The profile's text records with the running streaks folded into the record values (the clear one
    // when IsClearCount, else the skill and damage ones).
    std::vector<std::string> ChangeDate(std::vector<std::string> oldDate, bool IsClearCount) const;
    // AllCount from the records of `date`.
    void ChangeCountDate(const std::vector<std::string>& date, bool isFirst);
    // The clear badge's speech by the streak.
    void ClearCoutTalk();
    hx::Task SkillCountTimeStart();
    hx::Task DamageCountTimeStart();
    hx::Task ClearCountTimeStart();
    hx::Task ClearCountChange();

private:
    // The profile's text records, or the fight's own copy when no profile is chosen.
    std::vector<std::string>& Dates();
    void SaveDates();
    // Shows a badge with its number and, when the streak beats the record, its record marker.
    void ShowBadge(hx::Entity* badge, int streak, int record, bool& soundSwitch, bool withTextC);
    static void Play(hx::Entity* badge, const std::string& state);

    std::vector<std::string> localDates_;
};
