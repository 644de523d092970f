#pragma once

#include "dicom/reader/decimal.h"

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace Tarvik::Dicom::Reader::Model {

/// The values of one slice, row by row.
using Pixels = std::variant<std::vector<std::int16_t>, std::vector<std::uint16_t>>;

/// Arithmetic on the values of a slice.
namespace PixelData {

/// Stretches the values between their minimum and maximum to 0 to 65535, for a thumbnail.
std::vector<std::uint16_t> ApplyWindowing(const Pixels& pixels);

/// Turns each stored word into the signed value slope * word + intercept, exactly and with ties to even.
/// Throws `DicomError` if one does not fit into 16 bits.
void Rescale(std::span<std::uint16_t> words, bool wordsAreSigned, Decimal slope, Decimal intercept);

} // namespace PixelData
} // namespace Tarvik::Dicom::Reader::Model
