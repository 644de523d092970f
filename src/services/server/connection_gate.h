#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace Services {

/// Takes the remote calls' connections itself and hands each to the server, so that no flood of them can take the
/// process's last descriptors. It takes no more from one address, nor in all, than its limits allow, and closes the
/// rest at once; when the system has no descriptor left, it refuses what waits and tries again a moment later, while
/// the connections that it handed on are served as before. It counts a connection until the server closes it.
class ConnectionGate {
public:
    struct Setup {
        std::string address;
        /// 0 takes a free one.
        std::uint16_t port = 0;
        int perAddress = 64, total = 4096;
    };
    /// Takes over the socket of a new connection.
    using Handoff = std::function<void(int listener, int socket)>;

    /// Listens at once, and hands connections on from `Start`. Throws `std::runtime_error` if it cannot listen.
    explicit ConnectionGate(Setup setup);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    void Start(Handoff handoff);
    std::uint16_t Port() const { return _port; }
    /// The connections handed on that are still open, as last counted.
    int Open() const { return _open; }

private:
    struct Handed {
        std::uint64_t inode;
        std::string address;
    };

    void Run();

    Setup _setup;
    Handoff _handoff;
    int _listener = -1, _wake[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::atomic<int> _open = 0;
    std::thread _thread;
};

/// Raises this process's limit of open files to the most that the system lets it have, and gives that limit.
int RaiseOpenFileLimit();

} // namespace Services
