#pragma once

/// The keys of the stored preferences that the foundation reads.
namespace OsmiraSettings::PreferenceKeys {

inline constexpr const char* Language = "uiLang";
inline constexpr const char* MusicVolume = "musicSettings";
inline constexpr const char* SoundVolume = "soundsSettings";
inline constexpr const char* MusicMuted = "musicMuted";
inline constexpr const char* SoundsMuted = "soundsMuted";
/// 1 for walking, 0 for teleporting.
inline constexpr const char* MovementType = "movementType";
/// 0 for university, 1 for high school.
inline constexpr const char* EducationLevel = "educationLevel";
inline constexpr const char* TimeServer = "timeServerUrl";
inline constexpr const char* ReachabilityProbe = "reachabilityUrl";

} // namespace OsmiraSettings::PreferenceKeys
