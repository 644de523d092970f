#pragma once

#include "dicom/reader/dicom_file.h"

#include <glm/vec3.hpp>

/// Where the slices of a series lie, in the patient's millimetres. A file without a position gives a `DicomError`.
namespace Tarvik::Dicom::Reader::Model::Series {

using Slices = std::span<const DicomFiles::value_type>;

glm::vec3 GetImagePosition(IDicomFile& file);

/// Orders the files along the line through the first two, starting at the end that the second lies towards.
void SortSlices(DicomFiles& files);

/// The distance between the first and the last of at least two slices.
float GetHeight(Slices sortedSeriesFiles);

} // namespace Tarvik::Dicom::Reader::Model::Series
