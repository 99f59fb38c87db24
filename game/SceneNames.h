#pragma once

// The game's scenes by name, as the scene manager, the saves' scene tests and the tests open them.
// Spell a scene through these, never as a literal, so a renamed scene is one edit.

namespace SceneNames {

inline constexpr const char* Loading = "Loading";         // build index 0: archives, upgrade
inline constexpr const char* Start = "Start";             // build index 1: the start menu
inline constexpr const char* BigMap = "BigMap";           // build index 2: the campaign map
inline constexpr const char* SampleScene = "SampleScene"; // build index 3: the battle
inline constexpr const char* Tower = "tower";             // build index 4: the tower run

} // namespace SceneNames
