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
/// By default the school's services, when they are configured, and otherwise a public web server.
inline constexpr const char* TimeServer = "timeServerUrl";
/// The machine that runs the school's osmira-services; empty when there is none.
inline constexpr const char* ServicesHost = "servicesHost";
/// The PEM file of the authority that the services' certificate must come from.
inline constexpr const char* ServicesAuthority = "servicesAuthority";
inline constexpr const char* ServicesCallPort = "servicesCallPort";
inline constexpr const char* ServicesRelayPort = "servicesRelayPort";
inline constexpr const char* ReachabilityProbe = "reachabilityUrl";
/// How many members a room that this device opens holds, its host among them; by default a class of 30 and its teacher.
inline constexpr const char* RoomSize = "roomSize";
inline constexpr int DefaultRoomSize = 31;
/// The name by which rooms show the user; empty until the user has chosen one.
inline constexpr const char* PlayerName = "playerName";

} // namespace OsmiraSettings::PreferenceKeys
