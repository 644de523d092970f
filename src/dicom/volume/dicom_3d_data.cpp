#include "dicom/volume/dicom_3d_data.h"

#include "engine/core/workers.h"

#include <algorithm>

namespace Dicom::Scene {
namespace {

std::uint16_t EighthToEven(unsigned sum) {
    return std::uint16_t((sum + 3 + (sum / 8) % 2) / 8);
}

void HalveSlice(IDicom3dData& volume, std::size_t index, std::span<std::uint16_t> target) {
    const std::size_t columns = volume.columns, rows = volume.rows, count = volume.count;
    const auto near = volume.Slice(2 * index), far = volume.Slice(std::min(2 * index + 1, count - 1));
    auto next = target.begin();
    for (std::size_t y = 0; y < rows; y += 2) {
        const std::size_t upper = y * columns, lower = std::min(y + 1, rows - 1) * columns;
        const auto columnSum = [&](std::size_t x) {
            return near[upper + x] + near[lower + x] + far[upper + x] + far[lower + x];
        };
        for (std::size_t x = 0; x < columns; x += 2)
            *next++ = EighthToEven(columnSum(x) + columnSum(std::min(x + 1, columns - 1)));
    }
}

} // namespace

Dicom3dData Dicom3dDataExtensions::HalfSize(IDicom3dData& volume) {
    Dicom3dData half{.seriesId = volume.seriesId,
                     .protocolName = volume.protocolName,
                     .dataOffset = volume.dataOffset,
                     .minValue = volume.minValue,
                     .maxValue = volume.maxValue,
                     .columns = (volume.columns + 1) / 2,
                     .rows = (volume.rows + 1) / 2,
                     .count = (volume.count + 1) / 2,
                     .height = volume.height,
                     .pixelSpacing = {volume.pixelSpacing[0].Doubled(), volume.pixelSpacing[1].Doubled()},
                     .modality = volume.modality,
                     .orientation = volume.orientation};
    half.pixelData = VoxelBuffer(half.SliceSize() * half.count);
    Engine::ParallelFor(half.count, [&](std::size_t index) { HalveSlice(volume, index, half.Slice(index)); });
    return half;
}

} // namespace Dicom::Scene
