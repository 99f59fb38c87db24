#pragma once

// The rules of the new-game panel, apart from the panel: which home countries each job is offered on
// the campaign and tower tabs, which one is chosen first, the lock marker, the difficulty entry.

#include "game/data/FileDateNew.h"
#include "game/data/TableEnums.h"

#include <array>
#include <vector>

class StartChoiceRules {
public:
    using JobType = TableEnums::JobType;

    // Campaign countries by job, from the profile's unlock lists.
    static const std::vector<int>& CampaignCountries(const FileDateNew& profile, JobType job);
    // Tower countries by job: fighter 3 and 6, plus 1 once the meta shop's first job unlock is bought;
    // Wizard 1 and 7, plus 2 with the second; the other jobs none.
    static std::vector<int> TowerCountries(JobType job, const std::array<int, 2>& jobLock);
    // The lowest country number from 1 upward in the list; 0 for an empty list.
    static int FirstCountry(const std::vector<int>& countries);
    // The one country of a job that can be locked (fighter 1, Wizard 2); 0 for the other jobs.
    static int LockableCountry(JobType job);
    // The lock marker shows while the job's lockable country is missing from its list.
    static bool ShowsLockMarker(JobType job, const std::vector<int>& countries);
    // The difficulty entry for a stored value when `offered` entries are offered: the last one for a
    // value beyond them, the first for a negative one.
    static int DifficultyEntry(int stored, int offered);
};
