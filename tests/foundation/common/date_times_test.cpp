/*
 * Pins down which DICOM texts are parsed and which give an empty optional, comparing results with
 * LeapDay or a plain duration.
 */
#include "foundation/common/date_times.h"
#include "support/test_support.h"

namespace {

using namespace Tarvik::Common::DateTimes;
using namespace std::chrono;

const DateTime LeapDay = local_days(2024y / 2 / 29);

TEST(DicomDates, ADateIsEightDigitsOfARealDay) {
    EXPECT_TRUE(DateTimeExt::TryParseDicomDate("20240229") == LeapDay);
    for (const char* text : {"20230229", "2024-02-29", "2024022", " 2024022", "00000101", ""})
        EXPECT_FALSE(DateTimeExt::TryParseDicomDate(text).has_value()) << text;
}

TEST(DicomDates, ADateTimeMayEndEarlyAndAddsItsOffset) {
    // The signed offset is added to the time: 12:00 with -0130 gives 10:30.
    const std::pair<const char*, TimeSpan> cases[] = {{"20240229", 0h},
                                                      {"2024022907", 7h},
                                                      {"20240229235959.5", 24h - 500ms},
                                                      {"20240229120000-0130", 10h + 30min},
                                                      {"20240229120000.000001+0130", 13h + 30min + 1us}};
    for (const auto& [text, time] : cases)
        EXPECT_TRUE(DateTimeExt::TryParseDicomDateTime(text) == LeapDay + time) << text;
    // A date must be complete, each further part needs both digits, and a fraction needs seconds
    // before it and one to six digits.
    for (const char* text : {"2024", "20241301", "2024022924", "202402291", "20240229120060", "202402291200.5",
                             "20240229120000.", "20240229120000.1234567", "20240229+01"})
        EXPECT_FALSE(DateTimeExt::TryParseDicomDateTime(text).has_value()) << text;
}

TEST(DicomDates, ATimeNeedsSecondsButNoRange) {
    EXPECT_TRUE(TimeSpanExt::TryParseDicomTime("123456.789") == 12h + 34min + 56789ms);
    // Values beyond a clock's range simply add up: 25 h and 75 min are accepted.
    EXPECT_TRUE(TimeSpanExt::TryParseDicomTime("257500") == 25h + 75min);
    // The last two would pass a general number parser, which reads nan and 1e300.
    for (const char* text : {"1234", "12:34:56", "1234nan", "12341e300"})
        EXPECT_FALSE(TimeSpanExt::TryParseDicomTime(text).has_value()) << text;
}

} // namespace
