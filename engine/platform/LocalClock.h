#pragma once

namespace hx {

// Calendar time in the player's time zone (file stamps, dates shown in game).
struct LocalTime {
    int year;   // e.g. 2024
    int month;  // 1..12
    int day;    // 1..31
    int hour;   // 0..23
    int minute; // 0..59
    int second; // 0..60 (leap second)
};

class LocalClock {
public:
    static LocalTime now();
};

} // namespace hx
