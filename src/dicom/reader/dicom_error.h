#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvik::Dicom::Reader::Model {

/// DICOM data that is broken or of a kind that is not read. The message says which, in English for the log; a refusal
/// that a user can understand names its text by a key of the translations too.
class DicomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    DicomError(const std::string& message, std::string key, std::vector<std::string> arguments = {})
        : std::runtime_error(message), key(std::move(key)), arguments(std::move(arguments)) {}

    /// Empty where there is none.
    std::string key;
    std::vector<std::string> arguments;
};

/// Why files in a syntax that is not read are refused: which it is, in words, and what would decompress them.
DicomError CompressedFileError(std::string_view transferSyntaxUid);

} // namespace Tarvik::Dicom::Reader::Model
