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

bool Orientation::IsSound() const {
    const auto isUnit = [](glm::vec3 direction) { return std::abs(glm::length(direction) - 1) < 0.02f; };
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
    if (files.size() < 2) return;
    std::vector<glm::vec3> positions;
    for (const auto& file : files) positions.push_back(GetImagePosition(*file));

    // Two slices in the same place give no direction.
    const glm::vec3 origin = positions.front();
    const auto other = std::ranges::find_if(positions, [&](glm::vec3 at) { return glm::distance(at, origin) > 0; });
    if (other == positions.end()) return;
    glm::vec3 direction = glm::normalize(*other - origin);
    if (const auto orientation = GetImageOrientation(*files.front());
        orientation && glm::dot(direction, orientation->Normal()) < 0)
        direction = -direction;

    std::multimap<float, DicomFiles::value_type, std::greater<>> ordered;
    for (std::size_t i = 0; i < files.size(); ++i)
        ordered.emplace(glm::dot(positions[i] - origin, direction), files[i]);
    std::ranges::transform(ordered, files.begin(), [](const auto& entry) { return entry.second; });
}

float GetHeight(Slices sortedSeriesFiles) {
    if (sortedSeriesFiles.size() < 2)
        throw DicomError(fmt::format("Failed to calculated height of a slice because there is not sufficient amount "
                                     "of slices '{}'. The expected count is >= 2.",
                                     sortedSeriesFiles.size()));
    return glm::distance(GetImagePosition(*sortedSeriesFiles.front()), GetImagePosition(*sortedSeriesFiles.back()));
}

} // namespace Tarvik::Dicom::Reader::Model::Series
