#pragma once

// The rules of the profile slots, apart from the screen: the name a player typed as it is stored, the
// record of a new profile, what a creation over an old file resets, and the play-time text.

#include "game/data/FileDateNew.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class ProfileRules {
public:
    // At most this many characters are kept of a typed name (the name box stops there too).
    static constexpr int kNameLimit = 12;
    // The name of a profile whose typed name was empty or blank.
    static constexpr std::string_view kDefaultName = "Hero";

    // The typed text as a name: invalid UTF-8, control and formatting characters (line breaks, tabs,
    // direction marks, joiners) and pictographs the game's font cannot draw (emoji, variation selectors,
    // characters outside the basic plane) are dropped, runs of white space become one space, the ends
    // are trimmed and the rest is cut to kNameLimit characters.
    static std::string CleanName(std::string_view typed);
    // True when the text is empty or only white space.
    static bool IsBlank(std::string_view text);
    // The name stored for typed text: the cleaned text, or kDefaultName when nothing of it is left.
    static std::string StoredName(std::string_view typed);

    // A new profile of `slot` named `name`.
    static FileDateNew NewProfile(std::string name, int slot);
    // Creating a profile over a file that was already there keeps its tips seen, the country lists and
    // the difficulty unlock; everything else starts as in a new profile.
    static void ResetForCreation(FileDateNew& record, int slot);

    // "3时20分" for [3, 20] (units from the hero table's TimeStr [3] and [4]); `none` for [0, 0].
    static std::string TimeString(const std::array<int, 2>& time, const std::string& none,
                                  const std::vector<std::string>& timeStr);
};
