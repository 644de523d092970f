/*
 * Turns languages into names and codes, and stored numbers into languages. Both tables are indexed
 * by the enum's number and must keep its order, with EN at 0.
 */
#include "foundation/localization/language.h"

namespace Localization {

LocalizationLanguage LanguageOrEnglish(int number) {
    return number >= 0 && number < std::ssize(AllLanguages) ? LocalizationLanguage(number) : LocalizationLanguage::EN;
}

std::string ToString(LocalizationLanguage language) {
    constexpr std::array names{"EN", "SK", "CZ", "DE", "ES"};
    // `Unknown` is -1, which becomes a huge `std::size_t`, fails the test and gives "Unknown".
    return std::size_t(language) < names.size() ? names[std::size_t(language)] : "Unknown";
}

std::string LanguageCode(LocalizationLanguage language) {
    constexpr std::array codes{"en", "sk", "cs", "de", "es"};
    // `LanguageOrEnglish` keeps the index in range: -1 becomes EN and gives "en".
    return codes[std::size_t(LanguageOrEnglish(int(language)))];
}

} // namespace Localization
