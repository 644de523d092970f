#pragma once

#include "dicom/reader/dicom_file.h"

#include <glm/vec3.hpp>

/// Where the slices of a series lie, in the patient's millimetres. A file without a position gives a `DicomError`.
namespace Tarvik::Dicom::Reader::Model::Series {

using Slices = std::span<const DicomFiles::value_type>;

glm::vec3 GetImagePosition(IDicomFile& file);

/// Which way an image lies in the patient, whose x points to the left, y to the back and z to the head.
struct Orientation {
    glm::vec3 alongRow{1, 0, 0}, downColumn{0, 1, 0};

    glm::vec3 Normal() const { return glm::cross(alongRow, downColumn); }
    /// Two unit vectors at right angles, give or take.
    bool IsSound() const;
    bool operator==(const Orientation&) const = default;
};
/// Nothing if the file has none that makes sense.
std::optional<Orientation> GetImageOrientation(IDicomFile& file);

/// Orders the files against their normal, so axial ones from head to feet, whatever they are named. The opposite order
/// would mirror the volume. Files without an orientation start at the end that the second lies towards from the first.
void SortSlices(DicomFiles& files);

/// The distance between the first and the last of at least two slices.
float GetHeight(Slices sortedSeriesFiles);

} // namespace Tarvik::Dicom::Reader::Model::Series
