#pragma once

#include <vector>

namespace Dicom::Modules {

enum class QualityMode { Low, Medium, High };

/// How finely a scan's volume is drawn in each mode.
struct QualityModuleSettings {
    struct QualitySetting {
        QualityMode mode;
        int steps; ///< Along a ray.
    };
    std::vector<QualitySetting> desktopQualitySettings, mobileQualitySettings;
};

} // namespace Dicom::Modules

namespace Utilities {

/// The product's presets.
struct QualityModeSettingAsset {
    using enum Dicom::Modules::QualityMode;
    Dicom::Modules::QualityModuleSettings qualitySettings{
        .desktopQualitySettings = {{Low, 128}, {Medium, 256}, {High, 512}},
        .mobileQualitySettings = {{Low, 64}, {Medium, 128}, {High, 256}}};
};

} // namespace Utilities
