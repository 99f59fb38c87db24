/*
 * Holds the arithmetic for the end of a fight: recruiting and candidate chances, money, upgrade
 * points and item choices. The functions keep no state and roll nothing themselves; where chance
 * matters, the caller passes the rolled value in. Money leads to a tier through ItemTier,
 * LowerTier can reduce it, and ItemViews turns it into four slots. The two chance functions do not
 * clamp, so results below 0 or above 100 are possible.
 */
#include "game/battle/FightEndRules.h"

#include "engine/platform/Numeric.h"

#include <algorithm>

namespace FightEndRules {

// Rarity is weighed against hero level first, then job, country and deck effects are applied in
// that order. Rarity 1 at level 4 with passive12 gives 40 + 60 = 100, while rarity 3 at level 2
// without it gives -120.
int RecruitChance(const RecruitInput& in) {
    const int R = in.rare;
    const int V = in.heroLevel;
    int a = in.item39 ? 10 : 0;
    if (in.passive12 && R <= 2) {
        a += V <= 2 ? 20 : 20 * V - 40;
    }
    if (R >= V) {
        a -= 60 * (R - V) + 60;
    } else if (R < V - 1) {
        a += 20 * (V - R);
    } else {
        a += 20;
    }
    if (in.sameJob) {
        a += 50;
    }
    if (in.sameCountry) {
        a += 100;
    } else if (in.hasCountry) {
        // A differing country wipes out all that was added or subtracted so far, so this must come
        // after the other terms and before the deck bonuses.
        a = 0;
    }
    using N = CardDateBase::NationType;
    if (in.deck203[0] != 0 && (in.nation == N::Beast || in.nation == N::Orc)) {
        // A negative sum is lifted to 0 before the bonus: -60 with deck203[1] at 2 becomes 30, not
        // -30.
        a = std::max(a, 0) + 10 * in.deck203[1] + 10;
    }
    if (in.deck204[0] != 0 && in.nation == N::Kraken) {
        a = std::max(a, 0) + 10 * in.deck204[1] + 10;
    }
    return a;
}

std::pair<int, int> RecruitMoney(int rare) {
    if (rare >= 3) {
        return {200, 300};
    }
    if (rare == 2) {
        return {100, 150};
    }
    if (rare == 1) {
        return {80, 110};
    }
    return {60, 90};
}

int CandidateChance(const CandidateInput& in) {
    const int R = in.rare;
    const int V = in.heroLevel;
    int d = 0;
    if (R >= V) {
        // Without a bonus, rarity 3 at level 2 gives -140, or -80 with passive12.
        const int k = in.passive12 ? -40 : -70;
        d = k * (R - V + 1) + in.bonus;
    } else if (R < V - 1) {
        d = (V - 1 - R) * 20 + 20 - in.bonus;
    } else {
        d = 20;
    }
    if (in.sameJob) {
        d += 20;
    }
    if (in.sameCountry) {
        d += 10;
    } else if (in.hasCountry) {
        d -= 40;
    }
    if (in.passive31 && in.undead) {
        d += 40;
    }
    return d;
}

std::pair<int, int> CandidateBonus(int kills) {
    // Eight kills still belong to the middle band; the top one starts at nine.
    if (kills > 8) {
        return {20, 40};
    }
    if (kills >= 5) {
        return {10, 20};
    }
    return {0, 0};
}

int TowerKillBonus(int shopOption2) {
    if (shopOption2 > 3) {
        return 40;
    }
    switch (shopOption2) {
    case 3:
        return 30;
    case 2:
        return 20;
    case 1:
        return 10;
    default:
        return 0;
    }
}

// Year 17 gives {1, 5}; item39 raises only the upper end, to 6, and item47 then shifts both to {5,
// 10}.
std::pair<int, int> UpgradePoints(int year, bool item39, bool item47) {
    int lo = hx::truncToInt(0.1f * static_cast<float>(year));
    int hi = hx::truncToInt(0.3f * static_cast<float>(year));
    if (item39) {
        hi += 1;
    }
    if (item47) {
        lo += 4;
        hi += 4;
    }
    return {lo, hi};
}

// The bounds are exclusive and must be tested from the highest down: 400 gives tier 0, 401 gives
// tier 1, and 3000 is still tier 7.
int ItemTier(int money) {
    if (money > 3000) {
        return 8;
    }
    if (money > 2500) {
        return 7;
    }
    if (money > 2100) {
        return 6;
    }
    if (money > 1700) {
        return 5;
    }
    if (money > 1300) {
        return 4;
    }
    if (money > 900) {
        return 3;
    }
    if (money > 600) {
        return 2;
    }
    if (money > 400) {
        return 1;
    }
    return 0;
}

// A low v costs more tiers, and act two is milder: tier 5 with v 0.3 becomes 4 there and 3
// otherwise. The result can fall to -2, which ItemViews treats as tier 0.
int LowerTier(int tier, bool actTwo, float v) {
    if (actTwo) {
        return v < 0.2f ? tier - 2 : v < 0.6f ? tier - 1 : tier;
    }
    return v < 0.4f ? tier - 2 : v < 0.8f ? tier - 1 : tier;
}

std::array<int, 4> ItemViews(int tier) {
    static constexpr std::array<std::array<int, 4>, 9> kRows = {{{0, 0, 0, 0},
                                                                 {1, 0, 0, 0},
                                                                 {1, 1, 0, 0},
                                                                 {1, 1, 1, 0},
                                                                 {1, 2, 0, 0},
                                                                 {1, 1, 2, 0},
                                                                 {2, 2, 0, 0},
                                                                 {1, 2, 2, 0},
                                                                 {1, 1, 2, 2}}};
    if (tier <= 0) {
        return kRows[0];
    }
    return kRows[static_cast<std::size_t>(std::min(tier, 8))];
}

float TowerItemBonus(int shopOption4) {
    if (shopOption4 > 2) {
        return 0.3f;
    }
    if (shopOption4 == 2) {
        return 0.2f;
    }
    return shopOption4 == 1 ? 0.1f : 0.0f;
}

std::array<int, 4> TowerItemViews(int kills, float s, float v) {
    std::array<int, 4> views{};
    if (kills > 8) {
        if (v < s + 0.4f) {
            views[3] = 2;
        } else {
            views[2] = views[3] = 1;
        }
    } else if (kills >= 5) {
        if (v < s) {
            views[2] = views[3] = 1;
        } else {
            views[3] = 1;
        }
    } else if (v < s + 0.2f) {
        views[3] = 1;
    }
    return views;
}

std::vector<Card> FirstFourByRarity(const std::vector<Card>& offers) {
    std::vector<Card> out;
    for (int rare = 3; rare >= 0 && out.size() < 4; --rare) {
        for (const Card& c : offers) {
            // The end bands are open, so each card matches exactly one pass and none is taken
            // twice. Rarities 0, 2, 4, 1, 2 come out as 4, 2, 2, 1, with the offer order kept
            // inside a band.
            const bool ofRarity = rare == 3 ? c.Rare >= 3 : rare == 0 ? c.Rare <= 0 : c.Rare == rare;
            if (ofRarity && out.size() < 4) {
                out.push_back(c);
            }
        }
    }
    return out;
}

int Healed(const Card& card, int n) {
    // A negative n works as damage: 3 health with -5 stops at 0, and 8 of 10 with +5 stops at 10.
    return std::max(0, std::min(card.Health, card.NowHealth + n));
}

} // namespace FightEndRules
