/*
 * Rescales stored words in place without rounding errors, and stretches a slice to the full 16-bit
 * range. Rescale brings slope and intercept to one power of ten, DivideToEven rounds the integer
 * fraction, and MapWords stores it and checks its range.
 */
#include "dicom/reader/pixel_data.h"

#include "dicom/reader/dicom_error.h"

#include <algorithm>
#include <cmath>

namespace Tarvik::Dicom::Reader::Model {
namespace {

using Wide = __int128;

constexpr const char* Overflow = "A rescaled pixel value does not fit into 16 bits.";

// Needs a scale no smaller than the number's own: 1.5, held as 15 at scale 1, becomes 1500 at
// scale 3.
Wide UnitsAtScale(Decimal number, int scale) {
    Wide units = number.units;
    for (int i = number.scale; i < scale; ++i) units *= 10;
    return units;
}

// The divisor must be positive. With 10, both 25 and 15 give 2, and -7 gives -1: its quotient is
// 0, so the sign has to come from the dividend.
Wide DivideToEven(Wide dividend, Wide divisor) {
    const Wide quotient = dividend / divisor, remainder = dividend - quotient * divisor;
    const Wide twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    const bool away = twice > divisor || (twice == divisor && (quotient & 1));
    return away ? quotient + (dividend < 0 ? -1 : 1) : quotient;
}

// Throws only after the loop, when the words are already overwritten, so a caller must not use
// them after a failure.
template <class Mapping>
void MapWords(std::span<std::uint16_t> words, bool wordsAreSigned, Mapping mapping) {
    bool overflow = false;
    for (auto& word : words) {
        const auto value = mapping(wordsAreSigned ? int(std::int16_t(word)) : int(word));
        overflow |= value != std::int16_t(value);
        word = std::uint16_t(value);
    }
    if (overflow) throw DicomError(Overflow);
}

} // namespace

std::vector<std::uint16_t> PixelData::ApplyWindowing(const Pixels& pixels) {
    const auto stretch = [](const auto& values) {
        std::vector<std::uint16_t> result(values.size());
        if (values.empty()) return result;
        const auto [low, high] = std::ranges::minmax(values);
        // Equal values would divide by zero below, so they give all zeros.
        if (low == high) return result;
        const double factor = 65535.0 / (high - low);
        for (std::size_t i = 0; i < values.size(); ++i) result[i] = std::uint16_t(factor * (values[i] - low));
        return result;
    };
    return std::visit(stretch, pixels);
}

void PixelData::Rescale(std::span<std::uint16_t> words, bool wordsAreSigned, Decimal slope, Decimal intercept) {
    constexpr double Largest = 1e9; // Keeps the products below within 128 bits.
    if (std::abs(slope.ToDouble()) > Largest || std::abs(intercept.ToDouble()) > Largest) throw DicomError(Overflow);

    // Nearly every scanner only shifts its values, which needs no wide arithmetic.
    if (slope == Decimal{1} && intercept.scale == 0) {
        // The limit above keeps the shift and the sum within an int.
        MapWords(words, wordsAreSigned, [shift = int(intercept.units)](int stored) { return stored + shift; });
        return;
    }
    const int scale = std::max(slope.scale, intercept.scale);
    const Wide factor = UnitsAtScale(slope, scale), shift = UnitsAtScale(intercept, scale);
    const Wide one = UnitsAtScale(Decimal{1}, scale);
    // Slope 0.5 and intercept -1 give factor 5, shift -10 and one 10, so a stored 5 becomes 15 /
    // 10 and rounds to 2.
    MapWords(words, wordsAreSigned, [=](int stored) { return DivideToEven(factor * stored + shift, one); });
}

} // namespace Tarvik::Dicom::Reader::Model
