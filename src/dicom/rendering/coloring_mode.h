#pragma once

namespace Dicom::Modules {

enum class ColoringMode { Greyscale, Color };

/// In colour, a window is a share of this range of Hounsfield units; in grey, of the volume's own range.
inline constexpr float HounsfieldMin = -1000, HounsfieldMax = 1000;

} // namespace Dicom::Modules
