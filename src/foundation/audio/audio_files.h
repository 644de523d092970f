/*
 * Pairs each sound effect with its name by position: the enumerators count up from 0, and each
 * value is the index of its name in the array.
 */
#pragma once

#include <string>

namespace Utils {

/// The application's sound effects.
enum class AudioFiles {
    Error,
    FlySelect,
    LanguageSelect,
    KeyboardClick,
    LayerMinus,
    LayerPlus,
    LayerSelect,
    MenuPopUp,
    ItemDisassembly,
    ItemAssembly,
    ItemReturn1,
    ItemReturn2,
    ItemPick1,
    ItemPick2,
    Beep1,
    Beep2,
    Beep3,
    TeleportStart,
    TeleportLoop,
    TeleportEnd,
    Voice,
    Correct,
};

inline constexpr const char* AudioFileNames[] = {
    "Error",        "FlySelect",   "LanguageSelect",  "KeyboardClick", "LayerMinus",  "LayerPlus",
    "LayerSelect",  "MenuPopUp",   "ItemDisassembly", "ItemAssembly",  "ItemReturn1", "ItemReturn2",
    "ItemPick1",    "ItemPick2",   "Beep1",           "Beep2",         "Beep3",       "TeleportStart",
    "TeleportLoop", "TeleportEnd", "Voice",           "Correct"};
// `Correct` is 21, so there must be 22 names. This catches a missing name but not two in the wrong
// order, and an enumerator added after `Correct` has to take its place here.
static_assert(std::size(AudioFileNames) == std::size_t(AudioFiles::Correct) + 1);

/// The member's name, which is also that of its clip.
inline std::string ToString(AudioFiles id) {
    // A negative value becomes a huge index in the cast, so it too falls through to its number as
    // text.
    return std::size_t(id) < std::size(AudioFileNames) ? AudioFileNames[std::size_t(id)] : std::to_string(int(id));
}

} // namespace Utils
