#pragma once

#include "dicom/reader/dicom_file.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

/// Where the slices of a series lie, in the patient's millimetres. A file without a position gives a `DicomError`.
namespace Tarvik::Dicom::Reader::Model::Series {

using Slices = std::span<const DicomFiles::value_type>;

glm::vec3 GetImagePosition(IDicomFile& file);

/// Millimetres between rows, then between columns. Nothing if the file gives no two positive ones, as a secondary
/// capture often does: its images are then of unknown size.
std::optional<std::array<Decimal, 2>> GetPixelSpacing(IDicomFile& file);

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

/// Where the slices of a sorted series truly lie, measured from the first one.
struct SliceLayout {
    /// Millimetres along the stack's direction (the normal, where the files give an orientation): 0, then rising.
    std::vector<float> depths;
    /// Millimetres that each slice's first pixel lies beside the first slice's, along a row and down a column. Not all
    /// zero only for a tilted gantry, and all zero where the pixels' size is unknown, as then nothing can be moved by
    /// millimetres.
    std::vector<glm::vec2> shifts;
    /// The most common distance between slices.
    float spacing = 0;
    bool isUneven = false, isTilted = false;

    /// Whether a stack of the slices as they stand is true to the patient.
    bool IsEven() const { return !isUneven && !isTilted; }
};
/// Throws `DicomError` for fewer than two slices, or for two that lie in the same place: a file there twice, or a
/// series taken over time. Neither gives a volume.
SliceLayout MeasureLayout(Slices sortedSeriesFiles);

} // namespace Tarvik::Dicom::Reader::Model::Series
