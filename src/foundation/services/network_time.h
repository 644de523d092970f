#pragma once

#include "engine/scene/world.h"

namespace Utils {

/// The time of day by the school's services' clock, or a web server's, on which devices can agree where their own
/// clocks do not. The world has one, as a service, on which the static members work.
class NetworkTime final : public Engine::Object {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// From the school's services when they are configured, and from them alone; otherwise from the address in the
    /// preference "timeServerUrl". Any failure fails the task with `std::runtime_error`.
    static Engine::Task<TimePoint> GetNetworkTime();
    static Engine::Task<TimePoint> GetNetworkTime(std::string url);
    /// Exactly the form "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::optional<TimePoint> ParseHttpDate(const std::string& text);

    /// Keeps `Offset` current, every five seconds, until `Stop`.
    static void Start();
    static void Stop() { Engine::Service<NetworkTime>()._source.Cancel(); }
    /// Network time minus the device's clock (`std::chrono::system_clock`); zero after a failure.
    static TimePoint::duration Offset() { return Engine::Service<NetworkTime>()._offset; }

private:
    Engine::Task<> RefreshAsync(Engine::CancellationToken token);

    TimePoint::duration _offset{};
    Engine::CancellationSource _source;
};

} // namespace Utils
