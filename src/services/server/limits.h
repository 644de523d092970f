#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace Services {

/// What one caller may hold of the service, and the service in all. Each is a setting of the program; the defaults
/// serve a school's devices with room to spare, and keep the process within a few hundred megabytes whatever one
/// device does.
struct Limits {
    /// The remote calls' connections, from one address and in all. The process also keeps a quarter of its open-file
    /// limit for everything else.
    int connectionsPerAddress = 64, connections = 4096;
    /// How long a connection may take to prove the school's credential.
    std::chrono::seconds handshake{10};
    /// Open matchmaking sessions, from one address and under one credential.
    int sessionsPerAddress = 16, sessionsPerCredential = 1024;
    int matchesPerSession = 4;
    /// Of a match's data, so that a page of a hundred matches stays well under `listBytes`.
    int keysPerMatch = 64, bytesPerValue = 4096, bytesPerMatch = 16 << 10;
    /// The most that one answer of the match list carries: under what a client accepts, 4 MiB.
    int listBytes = 3 << 20;
    /// Shared data, per address: groups held at once, and uploads under way at once.
    int groupsPerAddress = 16, uploadsPerAddress = 3;
    std::int64_t bytesPerGroup = std::int64_t(2) << 30, diskBytes = std::int64_t(16) << 30;
};

/// The address part of a remote call's peer, such as "127.0.0.1" of "ipv4:127.0.0.1:5000".
std::string AddressOf(std::string_view peer);

/// Logs each kind of refusal once for each address, so that a caller that keeps trying does not fill the log.
class RefusalLog {
public:
    void Refused(std::string_view address, std::string_view what);

private:
    std::mutex _mutex;
    std::set<std::string, std::less<>> _logged;
};

/// The one that the service's parts share.
RefusalLog& Refusals();

} // namespace Services
