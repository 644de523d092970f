#pragma once

#include "dicom/reader/decimal.h"
#include "dicom/reader/series.h"
#include "dicom/volume/voxel_buffer.h"

#include <array>
#include <optional>
#include <string>

namespace Dicom::Scene {

/// A scan as a stack of 16-bit slices. It is moved, never copied; share it as a `std::shared_ptr<IDicom3dData>`.
struct Dicom3dData {
    std::string seriesId;
    std::optional<std::string> protocolName;
    /// `count` slices of `rows` rows of `columns` words.
    VoxelBuffer pixelData;
    /// Added to a word, it gives the scanner's value. Never positive.
    std::int16_t dataOffset = 0;
    /// The range of the words.
    std::uint16_t minValue = 0, maxValue = 0;
    int columns = 0, rows = 0, count = 0;
    /// Millimetres from the first slice to the last; of a single slice, which only halving leaves, its depth.
    float height = 0;
    /// Millimetres between rows, then between columns; both zero where the files do not say.
    std::array<Tarvik::Dicom::Reader::Model::Decimal, 2> pixelSpacing;
    std::optional<std::string> modality;
    /// Of each slice; they follow one another against its normal.
    Tarvik::Dicom::Reader::Model::Series::Orientation orientation;

    std::size_t SliceSize() const { return std::size_t(columns) * rows; }
    /// Millimetres from one slice to the next.
    float Pitch() const { return count > 1 ? height / float(count - 1) : height; }
    /// Millimetres that the slices fill, each of them a voxel deep.
    float Depth() const { return Pitch() * float(count); }
    std::span<std::uint16_t> Slice(std::size_t index) {
        return pixelData.Words().subspan(index * SliceSize(), SliceSize());
    }
    std::span<const std::uint16_t> Slice(std::size_t index) const {
        return pixelData.Words().subspan(index * SliceSize(), SliceSize());
    }
};

using IDicom3dData = const Dicom3dData;

namespace Dicom3dDataExtensions {
/// Averages blocks of 2 x 2 x 2. An odd last column, row or slice is paired with itself; the range is kept.
Dicom3dData HalfSize(IDicom3dData& volume);

/// The volume of slices that lie unevenly or sheared (`layout` tells where), on an even grid in the patient's space:
/// slices `layout.spacing` apart along the normal, wide enough for every shifted slice, each value interpolated
/// between its neighbours. What no slice covers takes the lowest value. Slices that lie on the grid keep their values.
Dicom3dData ResampleEvenly(IDicom3dData& volume, const Tarvik::Dicom::Reader::Model::Series::SliceLayout& layout);

/// Halves the volume until no side holds more than `largest` voxels; nothing if it fits as it is.
std::optional<Dicom3dData> HalveToFit(IDicom3dData& volume, int largest);
} // namespace Dicom3dDataExtensions

} // namespace Dicom::Scene
