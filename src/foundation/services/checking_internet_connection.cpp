/*
 * Probes a web address at a fixed real-time interval and publishes the outcome in `_isOnline`.
 */
#include "foundation/services/checking_internet_connection.h"

#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"
#include "foundation/services/http_probe.h"
#include "foundation/settings/preference_keys.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace OsmiraUser {

void CheckingInternetConnection::StartCkeckInternetConnection() {
    // Ends an earlier subscription first, so that a second call restarts the polling instead of
    // doubling it.
    Dispose();
    Interval(5s, TimeBase::Real).StartWith(0).Subscribe([this] { CheckAsync(); }).AddTo(Disposable());
}

Task<> CheckingInternetConnection::CheckAsync() {
    using namespace OsmiraSettings::PreferenceKeys;
    try {
        co_await Utils::ProbeAsync(Prefs().GetString(ReachabilityProbe, Utils::DefaultProbeAddress));
        // The result of the probe is ignored: an answer without a "Date" header still counts as
        // online, while an error status throws and counts as offline.
        _isOnline.SetValue(true);
    } catch (const std::runtime_error&) {
        _isOnline.SetValue(false);
    }
}

} // namespace OsmiraUser
