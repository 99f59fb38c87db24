#pragma once

// The rules of the stored settings, apart from the panel that shows them: the keys with their defaults
// in the order the panel takes them, the resolution table, the volume mapping and the panel scale.
// The frame rates by "Fps" are FrameRate's (the frame pacing reads the same setting from the start).

#include <array>
#include <optional>
#include <string>
#include <string_view>

class SettingRules {
public:
    struct Key {
        std::string_view name;
        float def;    // the default; a whole number for the integer keys
        bool decimal; // stored as a decimal ("ScreenSpeed"), else as an integer
    };

    // "Dpi" .. "AndroidQuickChoiceItem", in the panel's order.
    static const std::array<Key, 14>& Keys();
    static const Key* Find(std::string_view name);

    // Width and height for a "Dpi" value; 1920 x 1080 for a value outside the table.
    static constexpr int kResolutionCount = 13;
    static std::array<int, 2> Resolution(int dpi);
    // The "Dpi" value of a size, or -1 when the table has no such size.
    static int DpiOf(int width, int height);
    // How the resolution list writes a size: "1280 × 720".
    static std::string SizeName(int width, int height);

    // Mixer decibels for a volume slider value: value x 0.5 - 40, and silence (-80) at 0 or below.
    static float VolumeDb(int value);

    // The panel scale for a "WinBig" value: 1.0, 1.2, 1.3; none for any other value (the scale stays).
    static std::optional<float> PanelScale(int winBig);

    // The scroll-speed slider runs at ten times the stored decimal.
    static float ScreenSpeedOfSlider(float slider) { return slider * 0.1f; }
    static float SliderOfScreenSpeed(float speed) { return speed * 10.0f; }
};
