#pragma once

#include <stdexcept>

namespace Tarvik::Dicom::Reader::Model {

/// DICOM data that is broken or of a kind that is not read. The message says which.
class DicomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tarvik::Dicom::Reader::Model
