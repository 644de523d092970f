#pragma once

#include <string>

// What sets one build of the product apart from another. Each is a service, which the start-up may change.

namespace UtilSettings {

struct ProductSettings {
    enum class Edition { Headset, Desktop };
    enum class PlatformType { MobileOnly, DesktopOnly };

    Edition application = Edition::Headset;
    PlatformType platform = PlatformType::DesktopOnly;
};

} // namespace UtilSettings

namespace VR::Utils {

struct BuildConfiguration {
    /// Whether the body is always shown by regions, with no choice offered.
    bool locationsEnabled = false;
};

} // namespace VR::Utils

namespace Utilities::RuntimeBuildInfo {

/// Such as "1.2.3".
std::string Version();
/// The same as one rising number: "10203".
std::string BuildCode();

} // namespace Utilities::RuntimeBuildInfo
