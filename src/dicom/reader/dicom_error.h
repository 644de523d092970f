#pragma once

#include <stdexcept>

namespace Tarvik::Dicom::Reader::Model {

/// DICOM data that is broken or of a kind that is not read. The message says which.
class DicomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why a compressed file is refused, and what to do about it.
inline constexpr const char* CompressedFileMessage =
    "The files are compressed, and compressed DICOM files are not read. Debian's dcmdjpeg, in the dcmtk package, "
    "can decompress them.";

} // namespace Tarvik::Dicom::Reader::Model
