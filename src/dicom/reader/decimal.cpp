/*
 * Parses decimal text into whole units and a power of ten, and brings each result to one normal
 * form, on which the field-by-field comparison relies.
 */
#include "dicom/reader/decimal.h"

#include "dicom/reader/dicom_error.h"
#include "foundation/common/number_text.h"

#include <cmath>

namespace Tarvik::Dicom::Reader::Model {
namespace {

// Units stay below 10^18, so doubling them cannot overflow 64 bits.
constexpr std::int64_t Limit = 1'000'000'000'000'000'000;

// Moves a negative scale into the units (2e3 becomes 2000), then drops trailing zeros and digits
// that do not fit: 1.50 goes from 150 and scale 2 to 15 and scale 1.
std::optional<Decimal> Normalised(std::int64_t units, std::int64_t scale) {
    for (; scale < 0; ++scale, units *= 10)
        if (std::abs(units) >= Limit / 10) return std::nullopt;
    for (; scale > Decimal::MaxDigits || (scale > 0 && (units % 10 == 0 || std::abs(units) >= Limit)); --scale)
        units /= 10;
    if (std::abs(units) >= Limit) return std::nullopt;
    return Decimal{units, int(scale)};
}

} // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text = Common::Numbers::Trim(text);
    std::int64_t units = 0, scale = 0;
    if (const auto mark = text.find_first_of("eE"); mark != text.npos) {
        const auto exponent = Common::Numbers::ParseNumber<std::int8_t>(text.substr(mark + 1));
        if (!exponent) return std::nullopt;
        scale = -*exponent;
        text = text.substr(0, mark);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text == ".") return std::nullopt;

    bool inFraction = false;
    for (const char c : text) {
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        } else if (units < Limit / 10) {
            units = units * 10 + (c - '0');
            if (inFraction) ++scale;
        } else if (!inFraction) {
            // A whole digit that does not fit still counts as a place. A negative exponent may
            // make up for it; otherwise `Normalised` refuses the number.
            --scale;
        }
    }
    return Normalised(negative ? -units : units, scale);
}

double Decimal::ToDouble() const {
    return double(units) / std::pow(10.0, scale);
}

Decimal Decimal::Doubled() const {
    // The result may lose a last fractional digit; only a whole part that is too large throws.
    const auto doubled = std::abs(units) < Limit ? Normalised(units * 2, scale) : std::nullopt;
    if (!doubled) throw DicomError("A decimal number is too large.");
    return *doubled;
}

} // namespace Tarvik::Dicom::Reader::Model
