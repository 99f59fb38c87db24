/*
 * Turns typed bytes into a storable profile name, and fills, resets and words profile records.
 * StoredName runs CleanName, which decodes one character at a time, filters it and encodes it
 * again, then falls back to the default if nothing is left. The functions share no state, and the
 * helpers work on code points, so limits count characters and not bytes.
 */
#include "game/frontend/ProfileRules.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 character at `at`; false (and one byte consumed) for a malformed sequence.
bool NextCodePoint(std::string_view s, std::size_t& at, char32_t& cp) {
    // The caller must ensure that `at` is below s.size(), because the lead byte is read unchecked.
    // Each path moves `at` forward by at least one, which is what ends the callers' loops.
    const auto b0 = static_cast<unsigned char>(s[at]);
    int extra = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++at;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        extra = 1;
        // `min` is the smallest value that needs this length. It catches overlong forms: C0 80
        // decodes to 0, which is below 0x80, and is refused.
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        extra = 3;
        min = 0x10000;
    } else {
        ++at;
        return false;
    }
    // The last continuation byte must lie inside the text. For a lone E4 BD, extra is 2 and 0 + 2
    // >= 2, so only E4 is skipped and BD is then refused as a lead byte.
    if (at + static_cast<std::size_t>(extra) >= s.size()) {
        ++at;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // From here the sequence is complete, so an overlong, surrogate or too large value is skipped
    // whole, unlike the one-byte steps above.
    at += static_cast<std::size_t>(extra) + 1;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return false;
    }
    return true;
}

// Writes at most three bytes, so cp must be below 0x10000; CleanName ensures this by dropping
// higher values first. U+00E9 becomes C3 A9.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Tab and line breaks are not listed: CleanName has already dropped them as controls, so "a<tab>b"
// becomes "ab", and IsBlank tests for them itself.
bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == 0x00A0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F;
}

// Characters a name never keeps: controls, invisible formatting, and pictographs outside the font.
bool IsDropped(char32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        return true; // controls, line breaks and tabs among them
    }
    if ((cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
        cp == 0xFEFF || cp == 0x00AD || cp == 0x034F || cp == 0x061C) {
        return true; // zero-width, joiners, direction marks, separators, soft hyphen
    }
    if ((cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x20E3 || (cp >= 0xFFF0 && cp <= 0xFFFF)) {
        return true; // variation selectors, the keycap, specials
    }
    if ((cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) || (cp >= 0xE000 && cp <= 0xF8FF)) {
        return true; // symbols drawn as emoji, private use
    }
    return cp >= 0x10000; // emoji and everything else outside the basic plane
}

} // namespace

std::string ProfileRules::CleanName(std::string_view typed) {
    std::string out;
    int count = 0;
    bool pendingSpace = false;
    std::size_t at = 0;
    while (at < typed.size() && count < kNameLimit) {
        char32_t cp = 0;
        if (!NextCodePoint(typed, at, cp) || IsDropped(cp)) {
            continue;
        }
        if (IsSpace(cp)) {
            // A space is only remembered here and written before the next kept character. Leading
            // spaces find count at 0 and trailing ones are never written, which trims both ends.
            pendingSpace = count > 0;
            continue;
        }
        if (pendingSpace) {
            // A space needs room for a character after it. With 11 kept, the space would be the
            // twelfth and end the name, so the name stops at 11.
            if (count + 1 >= kNameLimit) {
                break;
            }
            out.push_back(' ');
            ++count;
            pendingSpace = false;
        }
        Append(out, cp);
        ++count;
    }
    return out;
}

bool ProfileRules::IsBlank(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        // Malformed bytes count as blank, but an invisible character such as U+200B does not.
        // StoredName therefore cleans first and tests the result.
        if (NextCodePoint(text, at, cp) && !IsSpace(cp) && cp != '\t' && cp != '\n' && cp != '\r') {
            return false;
        }
    }
    return true;
}

std::string ProfileRules::StoredName(std::string_view typed) {
    std::string name = CleanName(typed);
    return IsBlank(name) ? std::string(kDefaultName) : name;
}

FileDateNew ProfileRules::NewProfile(std::string name, int slot) {
    FileDateNew p; // the record's own defaults are a new profile's
    p.FileName = std::move(name);
    p.FileNumber = slot;
    return p;
}

void ProfileRules::ResetForCreation(FileDateNew& record, int slot) {
    // The fields to reset are copied one by one from a fresh record, and whatever is not listed
    // survives, FileName included. A field added to the record is kept over a creation unless it
    // is also added here.
    const FileDateNew fresh = NewProfile("", slot);
    record.FileNumber = slot;
    record.TeachList = fresh.TeachList;
    record.GetCards = fresh.GetCards;
    record.UnBlockCards = fresh.UnBlockCards;
    record.UnBlockItem = fresh.UnBlockItem;
    record.UnBlockJob = fresh.UnBlockJob;
    record.AllTime = fresh.AllTime;
    record.fileLogs = fresh.fileLogs;
    record.AllClearCount = fresh.AllClearCount;
    record.MostClearCount = fresh.MostClearCount;
    record.ShortAllTime = fresh.ShortAllTime;
    record.ShortFightRound = fresh.ShortFightRound;
    record.MostCountryEnemy = fresh.MostCountryEnemy;
    record.MostNationEnemy = fresh.MostNationEnemy;
    record.MostHeroDamage = fresh.MostHeroDamage;
    record.MostHeroAttack = fresh.MostHeroAttack;
    record.Dates = fresh.Dates;
}

std::string ProfileRules::TimeString(const std::array<int, 2>& time, const std::string& none,
                                     const std::vector<std::string>& timeStr) {
    // Only a time with both parts zero gives `none`; [0, 20] still prints its zero hours.
    if (time[0] == 0 && time[1] == 0) {
        return none;
    }
    // A unit table with fewer than five entries gives empty units instead of an out-of-range read.
    const std::string hours = timeStr.size() > 3 ? timeStr[3] : "";
    const std::string minutes = timeStr.size() > 4 ? timeStr[4] : "";
    return std::to_string(time[0]) + hours + std::to_string(time[1]) + minutes;
}
