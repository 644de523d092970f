/*
 * Gets the time of day over the network and keeps its difference from the device's clock in
 * `_offset`. `Start` launches a loop that asks for the time, stores the offset and waits five
 * seconds, until its token is cancelled. Each request goes to the school's services or to a web
 * server, whose "Date" header is then parsed.
 */
#include "foundation/services/network_time.h"

#include "engine/tasks/waits.h"
#include "foundation/services/http_probe.h"
#include "foundation/services/school_services.h"
#include "foundation/settings/preference_keys.h"
#include "services/client/time_client.h"

#include <iomanip>

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {

Task<NetworkTime::TimePoint> NetworkTime::GetNetworkTime() {
    if (const auto school = SchoolServices::Configured())
        return RunDetached([address = school->CallAddress(), credential = school->authority] {
            // The lambda holds its own address and credential, because `school` is gone by the
            // time the detached call runs.
            return Services::AskTime(address, credential, 5s);
        });
    return GetNetworkTime(Prefs().GetString(OsmiraSettings::PreferenceKeys::TimeServer, DefaultProbeAddress));
}

Task<NetworkTime::TimePoint> NetworkTime::GetNetworkTime(std::string url) {
    const auto date = co_await ProbeAsync(url);
    const auto time = ParseHttpDate(date.value_or(""));
    if (!time) throw std::runtime_error(url + ": the answer has no readable date");
    co_return *time;
}

std::optional<NetworkTime::TimePoint> NetworkTime::ParseHttpDate(const std::string& text) {
    std::tm fields{};
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    // `get_time` stops after the seconds and ignores what follows, so the length and the zone are
    // checked separately.
    if (text.size() != 29 || !text.ends_with(" GMT") || !(stream >> std::get_time(&fields, "%a, %d %b %Y %H:%M:%S")))
        return std::nullopt;

    using namespace std::chrono;
    // `tm` counts years from 1900 and months from 0, so November 1994 arrives as 94 and 10. `ok`
    // below turns down days that the month lacks, such as 31 February.
    const year_month_day date = year(fields.tm_year + 1900) / (fields.tm_mon + 1) / fields.tm_mday;
    // The clock cannot count much beyond these.
    if (!date.ok() || date.year() < year(1970) || date.year() > year(2200)) return std::nullopt;
    return sys_days(date) + hours(fields.tm_hour) + minutes(fields.tm_min) + seconds(fields.tm_sec);
}

void NetworkTime::Start() {
    NetworkTime& service = Service<NetworkTime>();
    // A new source gives the loop a token that an earlier `Stop` has not cancelled.
    service._source = {};
    service.RefreshAsync(service._source.Token());
}

Task<> NetworkTime::RefreshAsync(CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        TimePoint::duration offset{};
        try {
            const TimePoint time = co_await GetNetworkTime();
            // Against the device's own clock, which those who add the offset read, not the frames'.
            offset = time - std::chrono::system_clock::now();
        } catch (const std::runtime_error&) {
            // Being offline is ordinary, and then the device's own clock holds.
        }
        // `Stop` may have come during the request, and a late answer must not change `_offset`
        // after it.
        token.ThrowIfCancellationRequested();
        _offset = offset;
        co_await Delay(5s, token, TimeBase::Real);
    }
}

} // namespace Utils
