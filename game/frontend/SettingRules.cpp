/*
 * Holds the fixed tables and conversions behind the stored settings; it reads and writes no
 * settings itself. Resolution and DpiOf work on the same table in opposite directions, and the
 * remaining functions turn one value into a name, a level or a scale.
 */
#include "game/frontend/SettingRules.h"

#include "engine/audio/AudioMixer.h"

const std::array<SettingRules::Key, 14>& SettingRules::Keys() {
    static const std::array<Key, 14> keys = {{
        {"Dpi", 0, false},
        {"FullScreen", 1, false},
        {"Music", 50, false},
        {"Sound", 50, false},
        {"WinBig", 1, false},
        {"Fps", 2, false},
        {"ScreenSpeed", 1.0f, true},
        {"VSync", 1, false},
        {"MinionCard", 1, false},
        {"EnemyCard", 1, false},
        {"ShowButton", 1, false},
        {"ShowGrid", 1, false},
        {"ShowKey", 0, false},
        {"AndroidQuickChoiceItem", 0, false},
    }};
    return keys;
}

// Compares whole names, case included. The result points into the static table, so it stays valid,
// and is null for an unknown key.
const SettingRules::Key* SettingRules::Find(std::string_view name) {
    for (const Key& k : Keys()) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

std::array<int, 2> SettingRules::Resolution(int dpi) {
    static constexpr std::array<std::array<int, 2>, kResolutionCount> table = {{
        {1920, 1080},
        {1600, 1200},
        {1600, 1024},
        {1600, 900},
        {1440, 1024},
        {1280, 960},
        {1280, 800},
        {1280, 768},
        {1280, 720},
        {1024, 720},
        {1024, 768},
        {1024, 640},
        {1024, 576},
    }};
    // This also catches the -1 that DpiOf returns for an unlisted size, which therefore becomes
    // 1920 x 1080.
    if (dpi < 0 || dpi >= kResolutionCount) {
        return table[0];
    }
    return table[static_cast<std::size_t>(dpi)];
}

int SettingRules::DpiOf(int width, int height) {
    for (int i = 0; i < kResolutionCount; ++i) {
        if (Resolution(i) == std::array<int, 2>{width, height}) {
            return i;
        }
    }
    return -1;
}

std::string SettingRules::SizeName(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

float SettingRules::VolumeDb(int value) {
    if (value <= 0) {
        return hx::AudioMixer::kSilentDb;
    }
    // The default 50 gives -15 dB and 100 gives +10 dB. The lowest audible step, 1, gives -39.5
    // dB.
    return static_cast<float>(value) * 0.5f - 40.0f;
}

std::optional<float> SettingRules::PanelScale(int winBig) {
    switch (winBig) {
    case 0:
        return 1.0f;
    case 1:
        return 1.2f;
    case 2:
        return 1.3f;
    default:
        return std::nullopt;
    }
}
