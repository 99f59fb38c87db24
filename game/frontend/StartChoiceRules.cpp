/*
 * Answers the new-game panel's questions as plain functions without state. The lists from
 * CampaignCountries and TowerCountries have the form FirstCountry and ShowsLockMarker take, and 0
 * stands for no country throughout.
 */
#include "game/frontend/StartChoiceRules.h"

#include <algorithm>

// Returns a reference into the profile, so the profile must outlive the result.
const std::vector<int>& StartChoiceRules::CampaignCountries(const FileDateNew& profile, JobType job) {
    switch (job) {
    case JobType::fighter:
        return profile.UnBlockFightCountryChoice;
    case JobType::Wizard:
        return profile.UnBlockWizardCountryChoice;
    case JobType::Pastor:
        return profile.UnBlockPastorCountryChoice;
    case JobType::Archers:
        return profile.UnBlockArchersCountryChoice;
    case JobType::Thief:
        return profile.UnBlockThiefCountryChoice;
    }
    return profile.UnBlockThiefCountryChoice;
}

std::vector<int> StartChoiceRules::TowerCountries(JobType job, const std::array<int, 2>& jobLock) {
    switch (job) {
    case JobType::fighter: {
        // With the unlock bought the list becomes {3, 6, 1}, unsorted.
        std::vector<int> list = {3, 6};
        if (jobLock[0] > 0) {
            list.push_back(1);
        }
        return list;
    }
    case JobType::Wizard: {
        std::vector<int> list = {1, 7};
        if (jobLock[1] > 0) {
            list.push_back(2);
        }
        return list;
    }
    default:
        return {};
    }
}

int StartChoiceRules::FirstCountry(const std::vector<int>& countries) {
    int best = 0;
    for (int c : countries) {
        // Zero in best means nothing found yet; {3, 6, 1} goes 3, 3, 1.
        if (c >= 1 && (best == 0 || c < best)) {
            best = c;
        }
    }
    return best;
}

int StartChoiceRules::LockableCountry(JobType job) {
    switch (job) {
    case JobType::fighter:
        return 1;
    case JobType::Wizard:
        return 2;
    default:
        return 0;
    }
}

bool StartChoiceRules::ShowsLockMarker(JobType job, const std::vector<int>& countries) {
    const int lockable = LockableCountry(job);
    // Without the zero test, jobs that have no lockable country would show the marker.
    return lockable != 0 && std::find(countries.begin(), countries.end(), lockable) == countries.end();
}

int StartChoiceRules::DifficultyEntry(int stored, int offered) {
    // std::clamp needs its lower bound not above its upper one, which offered = 0 would break.
    // With 3 offered, 5 becomes 2.
    if (offered <= 0) {
        return 0;
    }
    return std::clamp(stored, 0, offered - 1);
}
