/*
 * Works out where the slices of a series lie from the positions in their files. SortSlices brings
 * the files into stacking order, which MeasureLayout relies on to get rising depths. Orientation
 * and pixel spacing are read from the first file and taken to hold for the whole series. If they
 * are missing or senseless the work goes on without them, whereas a missing position throws.
 */
#include "dicom/reader/series.h"

#include "dicom/reader/dicom_error.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

namespace Tarvik::Dicom::Reader::Model::Series {

glm::vec3 GetImagePosition(IDicomFile& file) {
    const auto position = file.ImagePositionPatient();
    if (!position) throw DicomError("The mandatory DICOM parameter ImagePosition is not specified.");
    if (position->size() != 3)
        throw DicomError(fmt::format(
            "The DICOM parameter ImagePosition has incorrect length {}. The expected value is 3.", position->size()));
    return {(*position)[0].ToDouble(), (*position)[1].ToDouble(), (*position)[2].ToDouble()};
}

std::optional<std::array<Decimal, 2>> GetPixelSpacing(IDicomFile& file) {
    const auto spacing = file.PixelSpacing();
    if (!spacing || spacing->size() != 2 || (*spacing)[0].units <= 0 || (*spacing)[1].units <= 0) return {};
    return std::array{(*spacing)[0], (*spacing)[1]};
}

bool Orientation::IsSound() const {
    const auto isUnit = [](glm::vec3 direction) { return std::abs(glm::length(direction) - 1) < 0.02f; };
    // The normal's length is the sine of the angle between the two directions, so this third test
    // checks the right angle. At 80 degrees it is 0.985 and passes, at 70 degrees it is 0.940 and
    // fails.
    return isUnit(alongRow) && isUnit(downColumn) && isUnit(Normal());
}

std::optional<Orientation> GetImageOrientation(IDicomFile& file) {
    const auto cosines = file.ImageOrientationPatient();
    if (!cosines || cosines->size() != 6) return {};
    const auto at = [&](std::size_t i) { return (*cosines)[i].ToDouble(); };
    const Orientation orientation{{at(0), at(1), at(2)}, {at(3), at(4), at(5)}};
    return orientation.IsSound() ? std::optional(orientation) : std::nullopt;
}

void SortSlices(DicomFiles& files) {
    // A single file is not asked for its position, so it may lack one.
    if (files.size() < 2) return;
    std::vector<glm::vec3> positions;
    for (const auto& file : files) positions.push_back(GetImagePosition(*file));

    // Two slices in the same place give no direction.
    const glm::vec3 origin = positions.front();
    const auto other = std::ranges::find_if(positions, [&](glm::vec3 at) { return glm::distance(at, origin) > 0; });
    if (other == positions.end()) return;
    glm::vec3 direction = glm::normalize(*other - origin);
    // Turns the direction to the normal's side, so that the result does not depend on which file
    // came first. With the normal along +z, slices at z = 10, 5, 0 get the keys 0, -5, -10, and in
    // reverse order 0, 5, 10; both end up as 10, 5, 0.
    if (const auto orientation = GetImageOrientation(*files.front());
        orientation && glm::dot(direction, orientation->Normal()) < 0)
        direction = -direction;

    // Greatest key first. A multimap, because slices in the same place share a key and a map would
    // drop all but one; equal keys keep their incoming order.
    std::multimap<float, DicomFiles::value_type, std::greater<>> ordered;
    for (std::size_t i = 0; i < files.size(); ++i)
        ordered.emplace(glm::dot(positions[i] - origin, direction), files[i]);
    // The list is overwritten only now, so a position that throws above leaves it as it was.
    std::ranges::transform(ordered, files.begin(), [](const auto& entry) { return entry.second; });
}

float GetHeight(Slices sortedSeriesFiles) {
    if (sortedSeriesFiles.size() < 2)
        throw DicomError(fmt::format("Failed to calculated height of a slice because there is not sufficient amount "
                                     "of slices '{}'. The expected count is >= 2.",
                                     sortedSeriesFiles.size()));
    // The straight distance, which in a tilted series is longer than the depth along the normal.
    return glm::distance(GetImagePosition(*sortedSeriesFiles.front()), GetImagePosition(*sortedSeriesFiles.back()));
}

SliceLayout MeasureLayout(Slices sortedSeriesFiles) {
    const std::size_t count = sortedSeriesFiles.size();
    if (count < 2) throw DicomError(fmt::format("The series has {} slice, and a volume needs two or more.", count));
    std::vector<glm::vec3> positions;
    for (const auto& file : sortedSeriesFiles) positions.push_back(GetImagePosition(*file));

    // Without an orientation, the slices can only be taken to lie straight behind one another.
    const auto orientation = GetImageOrientation(*sortedSeriesFiles.front());
    const glm::vec3 span = positions.back() - positions.front();
    // Positions are written with a few decimals, so distances that differ by less than this are equal.
    constexpr float Tolerance = 0.02f;
    // Must come before the normalizing below, which would divide by zero for a span of no length.
    if (glm::length(span) < Tolerance)
        throw DicomError("All slices of the series lie in the same place, as in a series taken over time, so they "
                         "make no volume.");
    // The normal may be up to 2 percent off unit length, which would distort every depth if it
    // were not normalized.
    glm::vec3 stack = glm::normalize(orientation ? orientation->Normal() : span);
    // Sorted files run against the normal, so it is usually flipped here to make the depths rise.
    if (glm::dot(stack, span) < 0) stack = -stack;

    const auto pixel = GetPixelSpacing(*sortedSeriesFiles.front());
    SliceLayout layout;
    for (const glm::vec3 position : positions) {
        const glm::vec3 offset = position - positions.front();
        const float depth = glm::dot(offset, stack);
        // What remains of the offset within the image plane. With the stack along -z, an offset of
        // (0, 1, -5) has depth 5 and leaves (0, 1, 0), a shift of 1 mm along y.
        const glm::vec3 beside = offset - depth * stack;
        layout.depths.push_back(depth);
        layout.shifts.push_back(orientation && pixel ? glm::vec2(glm::dot(beside, orientation->alongRow),
                                                                 glm::dot(beside, orientation->downColumn))
                                                     : glm::vec2(0));
    }

    std::vector<float> gaps;
    for (std::size_t i = 1; i < count; ++i) gaps.push_back(layout.depths[i] - layout.depths[i - 1]);
    // Gap i lies between slices i and i + 1, so the index of the least gap is that of the pair's
    // first slice. A negative gap, from files that are not sorted, ends here too.
    if (const auto least = std::ranges::min_element(gaps); *least < Tolerance)
        throw DicomError(fmt::format("Two slices of the series lie in the same place, {:.1f} mm from the first, as "
                                     "when a file is there twice or the series was taken over time, so they make no "
                                     "volume.",
                                     layout.depths[std::size_t(least - gaps.begin())]));
    std::vector<float> sorted = gaps;
    // Takes the median, the upper one for an even count, so that a missing slice does not distort
    // it: gaps of 5, 5 and 10 give 5, where the mean would be 6.7. It works on a copy because
    // nth_element reorders.
    std::ranges::nth_element(sorted, sorted.begin() + sorted.size() / 2);
    layout.spacing = sorted[sorted.size() / 2];
    // The allowance grows with the spacing: at 5 mm a gap may be off by 0.07 mm.
    layout.isUneven = std::ranges::any_of(
        gaps, [&](float gap) { return std::abs(gap - layout.spacing) > Tolerance + 0.01f * layout.spacing; });
    // A shift of a tenth of a pixel changes no picture.
    const float smallest = pixel ? float(std::min((*pixel)[0].ToDouble(), (*pixel)[1].ToDouble())) : 0;
    // With pixels of 0.7 mm the limit is 0.07 mm; below 0.2 mm the tolerance takes over. Without a
    // pixel size the shifts are all zero, so the series never counts as tilted.
    layout.isTilted = std::ranges::any_of(layout.shifts, [&](glm::vec2 shift) {
        return std::max(std::abs(shift.x), std::abs(shift.y)) > std::max(Tolerance, 0.1f * smallest);
    });
    return layout;
}

} // namespace Tarvik::Dicom::Reader::Model::Series
