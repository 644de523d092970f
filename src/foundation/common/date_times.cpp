/*
 * Parses DICOM dates and times by cutting the text into fields of fixed width. The date-time
 * parser works from the end: it takes off the offset, then the fraction, gathers both in one span,
 * and leaves the date to `TryParseDicomDate`. Times alone are read more loosely, with no range
 * checks.
 */
#include "foundation/common/date_times.h"

#include "foundation/common/number_text.h"

#include <algorithm>
#include <cmath>

namespace Tarvik::Common::DateTimes {
namespace {

using namespace std::chrono;
using Numbers::ParseNumber;

// Also true for an empty text, so callers check the length themselves.
bool AllDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// A field of digits; 0 if the text ends before it.
int Field(std::string_view text, std::size_t start, std::size_t length = 2) {
    // The test comes first because `substr` throws if the start lies beyond the end.
    return start < text.size() ? ParseNumber<int>(text.substr(start, length)).value_or(0) : 0;
}

// Rounds to the nearest tick: 0.5 seconds become 5,000,000.
TimeSpan FromSeconds(double count) {
    return TimeSpan(std::llrint(count * TimeSpan::period::den));
}

} // namespace

std::optional<DateTime> DateTimeExt::TryParseDicomDate(std::string_view text) {
    if (text.size() != 8 || !AllDigits(text)) return std::nullopt;
    const year_month_day date = year(Field(text, 0, 4)) / Field(text, 4) / Field(text, 6);
    // `ok` refuses days that do not exist, such as 20230230; the second test refuses the year 0.
    if (!date.ok() || date.year() < year(1)) return std::nullopt;
    return local_days(date);
}

std::optional<DateTime> DateTimeExt::TryParseDicomDateTime(std::string_view text) {
    TimeSpan extra{};
    if (const auto sign = text.find_first_of("+-"); sign != text.npos) {
        const auto zone = text.substr(sign + 1);
        if (zone.size() != 4 || !AllDigits(zone)) return std::nullopt;
        // "+0130" gives 90 minutes and "-0130" gives minus 90.
        extra = (hours(Field(zone, 0)) + minutes(Field(zone, 2))) * (text[sign] == '+' ? 1 : -1);
        text = text.substr(0, sign);
    }
    // YYYYMMDDHHMMSS has 14 characters, so a fraction can only follow the seconds.
    if (text.size() > 14) {
        const auto fraction = text.substr(14);
        // A point and one to six digits.
        if (fraction[0] != '.' || fraction.size() < 2 || fraction.size() > 7 || !AllDigits(fraction.substr(1)))
            return std::nullopt;
        extra += FromSeconds(ParseNumber<double>(fraction).value_or(0));
        text = text.substr(0, 14);
    }
    const auto date = TryParseDicomDate(text.substr(0, 8));
    // An odd length means a field cut in half, as in "202403151". Fields that are left out
    // entirely count as 0.
    if (!date || text.size() % 2 != 0 || !AllDigits(text)) return std::nullopt;
    const int hour = Field(text, 8), minute = Field(text, 10), second = Field(text, 12);
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The sum may cross midnight: 20240315233000+0100 gives 00:30 on 16 March.
    return *date + hours(hour) + minutes(minute) + seconds(second) + extra;
}

std::optional<TimeSpan> TimeSpanExt::TryParseDicomTime(std::string_view text) {
    // 9e11 seconds are 9e18 ticks, just under the 64-bit limit of about 9.22e18.
    constexpr double MostSeconds = 9e11; // What the ticks can count.
    if (text.size() <= 5) return std::nullopt;
    const auto hour = ParseNumber<int>(text.substr(0, 2)), minute = ParseNumber<int>(text.substr(2, 2));
    const auto second = ParseNumber<double>(text.substr(4));
    // Written as a negated "less than" so that a NaN is refused as well.
    if (!hour || !minute || !second || !(std::abs(*second) < MostSeconds)) return std::nullopt;
    return hours(*hour) + minutes(*minute) + FromSeconds(*second);
}

} // namespace Tarvik::Common::DateTimes
