/*
 * Derives new volumes from a finished one, either by resampling uneven or sheared slices onto an
 * even grid or by averaging it down to half size. The source is read only, and the result gets its
 * own buffer. Target slices are filled in parallel without locks, since no two tasks write to the
 * same one. The range and offset of the words are carried over, as averaging and interpolation
 * can't leave that range.
 */
#include "dicom/volume/dicom_3d_data.h"

#include "engine/core/workers.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Dicom::Scene {
namespace {

namespace Series = Tarvik::Dicom::Reader::Model::Series;

// Divides by 8 and rounds halves to the even neighbour, so averaging has no upward drift: 4 (0.5)
// gives 0, 12 (1.5) gives 2, 20 (2.5) gives 2. Eight words of 65535 sum to 524280, which fits
// easily.
std::uint16_t EighthToEven(unsigned sum) {
    return std::uint16_t((sum + 3 + (sum / 8) % 2) / 8);
}

void HalveSlice(IDicom3dData& volume, std::size_t index, std::span<std::uint16_t> target) {
    const std::size_t columns = volume.columns, rows = volume.rows, count = volume.count;
    // Of 5 slices, index 2 pairs slice 4 with itself, as there is no slice 5.
    const auto near = volume.Slice(2 * index), far = volume.Slice(std::min(2 * index + 1, count - 1));
    auto next = target.begin();
    for (std::size_t y = 0; y < rows; y += 2) {
        const std::size_t upper = y * columns, lower = std::min(y + 1, rows - 1) * columns;
        const auto columnSum = [&](std::size_t x) {
            return near[upper + x] + near[lower + x] + far[upper + x] + far[lower + x];
        };
        // Steps by two and pairs an odd last column with itself, which writes exactly as many
        // words as the rounded-up target slice holds.
        for (std::size_t x = 0; x < columns; x += 2)
            *next++ = EighthToEven(columnSum(x) + columnSum(std::min(x + 1, columns - 1)));
    }
}

/// Bilinear, in pixels of the slice; outside it, `outside`.
float Sample(std::span<const std::uint16_t> slice, int columns, int rows, glm::vec2 at, float outside) {
    // Floor, not truncation, keeps the share within 0 to 1 left of the slice too: -0.25 gives
    // pixel -1 and share 0.75, a blend into the first column.
    const glm::vec2 low = glm::floor(at), share = at - low;
    const auto word = [&](int x, int y) {
        return x < 0 || y < 0 || x >= columns || y >= rows ? outside
                                                           : float(slice[std::size_t(y) * columns + std::size_t(x)]);
    };
    const int x = int(low.x), y = int(low.y);
    // A position right on a pixel returns its word untouched, so slices that already lie on the
    // grid keep their values.
    if (share == glm::vec2(0)) return word(x, y);
    const float upper = glm::mix(word(x, y), word(x + 1, y), share.x);
    const float lower = glm::mix(word(x, y + 1), word(x + 1, y + 1), share.x);
    return glm::mix(upper, lower, share.y);
}

} // namespace

// Expects at least two ascending depths that start at 0, and one shift for each source slice.
Dicom3dData Dicom3dDataExtensions::ResampleEvenly(IDicom3dData& volume, const Series::SliceLayout& layout) {
    // Where the pixels' size is unknown, no slice is shifted, so any size serves.
    const glm::vec2 pixel = volume.pixelSpacing[0].units > 0 && volume.pixelSpacing[1].units > 0
                                ? glm::vec2(volume.pixelSpacing[1].ToDouble(), volume.pixelSpacing[0].ToDouble())
                                : glm::vec2(1);
    // Starting from zero keeps the unshifted position inside the grid. Shifts from -3 to 5 mm with
    // pixels of 0.5 mm add 16 columns or rows.
    glm::vec2 low(0), high(0);
    for (const glm::vec2 shift : layout.shifts) {
        low = glm::min(low, shift);
        high = glm::max(high, shift);
    }
    // A grid no finer than the usual spacing, and at most four times as many slices as there were.
    const glm::ivec2 margin(glm::ceil((high - low) / pixel - 0.01f));
    const float depth = layout.depths.back();
    // A depth of 100 mm at 2.5 mm spacing gives 41 slices and a step of 2.5. The lower bound of 2
    // keeps the division below from being one by zero.
    const int count = std::clamp(int(std::lround(depth / layout.spacing)) + 1, 2, 4 * volume.count);
    const float step = depth / float(count - 1);

    Dicom3dData even{.seriesId = volume.seriesId,
                     .protocolName = volume.protocolName,
                     .dataOffset = volume.dataOffset,
                     .minValue = volume.minValue,
                     .maxValue = volume.maxValue,
                     .columns = volume.columns + margin.x,
                     .rows = volume.rows + margin.y,
                     .count = count,
                     .height = depth,
                     .pixelSpacing = volume.pixelSpacing,
                     .modality = volume.modality,
                     .orientation = volume.orientation};
    // Allocated after the sides are set, because SliceSize() is computed from them.
    even.pixelData = VoxelBuffer(even.SliceSize() * std::size_t(count));
    const float outside = volume.minValue;
    Engine::ParallelFor(std::size_t(count), [&](std::size_t k) {
        const float at = float(k) * step;
        const auto next = std::ranges::upper_bound(layout.depths, at) - layout.depths.begin();
        // Finds the source slice at or before this depth, with one left after it: for depths 0, 2
        // and 5, a depth of 2 gives slice 1, and 5 also gives 1, with a share of 1.
        const std::size_t before =
            std::clamp<std::size_t>(std::size_t(std::max<std::ptrdiff_t>(next, 1)) - 1, 0, layout.depths.size() - 2);
        const float share =
            std::clamp((at - layout.depths[before]) / (layout.depths[before + 1] - layout.depths[before]), 0.f, 1.f);
        const auto target = even.Slice(k);
        for (int y = 0; y < even.rows; ++y) {
            for (int x = 0; x < even.columns; ++x) {
                const glm::vec2 millimetres = low + glm::vec2(x, y) * pixel;
                // Takes off the slice's own shift, so a point of the patient is read at the same
                // grid position in both neighbours.
                const auto sample = [&](std::size_t i) {
                    return Sample(volume.Slice(i), volume.columns, volume.rows,
                                  (millimetres - layout.shifts[i]) / pixel, outside);
                };
                const float near = sample(before);
                const float value = share == 0 ? near : glm::mix(near, sample(before + 1), share);
                target[std::size_t(y) * even.columns + std::size_t(x)] = std::uint16_t(std::lround(value));
            }
        }
    });
    return even;
}

std::optional<Dicom3dData> Dicom3dDataExtensions::HalveToFit(IDicom3dData& volume, int largest) {
    const auto fits = [largest](IDicom3dData& each) {
        // The limit is at least 1, since a side of 1 halves to 1 again and a limit of 0 would loop
        // for ever.
        return std::max({each.columns, each.rows, each.count}) <= std::max(largest, 1);
    };
    if (fits(volume)) return std::nullopt;
    // For a limit of 256, 600 x 600 x 100 becomes 300 x 300 x 50 and then 150 x 150 x 25.
    Dicom3dData half = HalfSize(volume);
    while (!fits(half)) half = HalfSize(half);
    return half;
}

// Sides round up, so 5 slices become 3. At 2 mm apart they spanned 8 mm, and 3 slices 4 mm apart
// still do; 2 slices 3 mm apart leave one that is 6 mm deep.
Dicom3dData Dicom3dDataExtensions::HalfSize(IDicom3dData& volume) {
    Dicom3dData half{.seriesId = volume.seriesId,
                     .protocolName = volume.protocolName,
                     .dataOffset = volume.dataOffset,
                     .minValue = volume.minValue,
                     .maxValue = volume.maxValue,
                     .columns = (volume.columns + 1) / 2,
                     .rows = (volume.rows + 1) / 2,
                     .count = (volume.count + 1) / 2,
                     .pixelSpacing = {volume.pixelSpacing[0].Doubled(), volume.pixelSpacing[1].Doubled()},
                     .modality = volume.modality,
                     .orientation = volume.orientation};
    // Twice as far apart, as the pixels are twice as large.
    half.height = 2 * volume.Pitch() * float(std::max(half.count - 1, 1));
    half.pixelData = VoxelBuffer(half.SliceSize() * half.count);
    Engine::ParallelFor(half.count, [&](std::size_t index) { HalveSlice(volume, index, half.Slice(index)); });
    return half;
}

} // namespace Dicom::Scene
