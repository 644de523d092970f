#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

/// The DICOM date (DA), date-time (DT) and time (TM) texts. Unreadable text gives nothing, never an error.
namespace Tarvik::Common::DateTimes {

/// Counts ticks of 100 nanoseconds.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::local_time<TimeSpan>;

namespace DateTimeExt {
/// Exactly YYYYMMDD.
std::optional<DateTime> TryParseDicomDate(std::string_view text);
/// YYYYMMDD[HH[MM[SS[.FFFFFF]]]][+HHMM or -HHMM]. The offset is added to the written time.
std::optional<DateTime> TryParseDicomDateTime(std::string_view text);
} // namespace DateTimeExt

namespace TimeSpanExt {
/// HHMMSS[.FFFFFF], without a check of the ranges.
std::optional<TimeSpan> TryParseDicomTime(std::string_view text);
} // namespace TimeSpanExt

} // namespace Tarvik::Common::DateTimes
