#pragma once

#include <atomic>
#include <chrono>

namespace grpc { // NOLINT(readability-identifier-naming): the library's
class Channel;
}

namespace Services {

/// Waits for the channel to connect, until `deadline` or until `givenUp` is set; whether it connected. A session's
/// thread waits so, and not for the whole deadline, so that a client that goes, as when the application quits, does
/// not leave it waiting behind.
bool WaitForConnected(grpc::Channel& channel, std::chrono::system_clock::time_point deadline,
                      const std::atomic<bool>& givenUp);

} // namespace Services
