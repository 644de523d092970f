/*
 * Formats the three version numbers for display, and packs them into one integer.
 */
#include "foundation/services/build_settings.h"

#include "foundation/services/version.h"

namespace Utilities::RuntimeBuildInfo {

std::string Version() {
    return fmt::format("{}.{}.{}", VersionMajor, VersionMinor, VersionPatch);
}

std::string BuildCode() {
    // Minor and patch have two decimal digits each, so versions keep their order only while both
    // stay below 100.
    return std::to_string(VersionMajor * 10'000 + VersionMinor * 100 + VersionPatch);
}

} // namespace Utilities::RuntimeBuildInfo
