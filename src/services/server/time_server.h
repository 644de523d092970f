#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace Services {

/// Network time for a classroom without the internet: answers every HTTP request with an empty page and a "Date"
/// header. One thread serves every connection, each for at most a few seconds.
class TimeServer {
public:
    /// Throws `std::runtime_error` if it cannot listen there; port 0 takes a free one.
    TimeServer(const std::string& address, std::uint16_t port);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    std::uint16_t Port() const { return _port; }

private:
    void Serve();

    int _listener = -1, _wake[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::thread _thread;
};

} // namespace Services
