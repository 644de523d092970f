/*
 * Waits in slices of at most 100 ms, checking givenUp before each.
 */
#include "services/client/channel_wait.h"

#include <grpcpp/grpcpp.h>

namespace Services {

bool WaitForConnected(grpc::Channel& channel, std::chrono::system_clock::time_point deadline,
                      const std::atomic<bool>& givenUp) {
    constexpr std::chrono::milliseconds Look(100);
    while (!givenUp) {
        const auto now = std::chrono::system_clock::now();
        if (now >= deadline) return false;
        // The last slice is cut short: with 30 ms left, it waits 30.
        if (channel.WaitForConnected(std::min(deadline, now + Look))) return true;
    }
    return false;
}

} // namespace Services
