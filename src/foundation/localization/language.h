#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Localization {

/// The numbers are stored in the preferences.
enum class LocalizationLanguage : std::int32_t { Unknown = -1, EN, SK, CZ, DE, ES };

inline constexpr std::array AllLanguages{LocalizationLanguage::EN, LocalizationLanguage::SK, LocalizationLanguage::CZ,
                                         LocalizationLanguage::DE, LocalizationLanguage::ES};

/// The language of a stored number.
LocalizationLanguage LanguageOrEnglish(int number);
/// "EN", "SK" and so on.
std::string ToString(LocalizationLanguage language);
/// The ISO 639 code, such as "cs", for sorting and for speech.
std::string LanguageCode(LocalizationLanguage language);

} // namespace Localization
