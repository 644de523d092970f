#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvik::Dicom::Reader::Model {

/// An exact decimal number of up to 18 digits: `units` / 10^`scale`. Kept without trailing zeros, so that equal
/// numbers have equal fields.
struct Decimal {
    static constexpr int MaxDigits = 18;

    std::int64_t units = 0;
    int scale = 0;

    /// Accepts white space around the number, a sign, a point and an exponent. Fractional digits that do not fit are
    /// dropped; a whole part that does not fit gives nothing.
    static std::optional<Decimal> Parse(std::string_view text);

    double ToDouble() const;
    Decimal Doubled() const;
    bool operator==(const Decimal&) const = default;
};

} // namespace Tarvik::Dicom::Reader::Model
