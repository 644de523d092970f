/*
 * Accepts TCP connections on one IPv4 address and passes their descriptors to a callback, within a
 * limit for each address and one in all. The constructor binds and listens, `Start` begins the one
 * thread that runs `Run`, and the destructor ends it through a pipe that the thread polls beside
 * the listener. The server closes a connection without telling the gate, so `Run` finds out by
 * comparing a descriptor's present inode with the one it noted. The tables belong to that thread
 * alone, and the open count is published as an atomic.
 */
#include "services/server/connection_gate.h"

#include "engine/core/log.h"
#include "services/server/limits.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>

namespace Services {
namespace {

using Clock = std::chrono::steady_clock;

/// How long it waits before it accepts again once the system has run out of descriptors.
constexpr auto ExhaustedPause = std::chrono::milliseconds(100);
/// How often it counts again which connections the server has closed, also when nobody connects.
constexpr auto CountPeriod = std::chrono::seconds(1);

// Tells one socket from another under the same descriptor number. It gives 0 for a closed number
// or one that is now a file or pipe, which does not match the inode noted for a live socket.
std::uint64_t InodeOf(int socket) {
    struct stat status{};
    return fstat(socket, &status) == 0 && S_ISSOCK(status.st_mode) ? status.st_ino : 0;
}

} // namespace

int RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    }
    // The cap keeps an unlimited value within int and leaves callers room to multiply: 16,777,216
    // times 3 still fits.
    return int(std::min<rlim_t>(limit.rlim_cur, 1 << 24));
}

ConnectionGate::ConnectionGate(Setup setup) : _setup(std::move(setup)) {
    sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(_setup.port)};
    if (inet_pton(AF_INET, _setup.address.c_str(), &where.sin_addr) != 1)
        throw std::runtime_error(fmt::format("The address \"{}\" is not an IPv4 address", _setup.address));
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    if (_listener >= 0) setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(_listener, 1024) != 0 || pipe2(_wake, O_CLOEXEC) != 0) {
        if (_listener >= 0) close(_listener);
        throw std::runtime_error(fmt::format("Cannot serve the remote calls on {}:{}", _setup.address, _setup.port));
    }
    socklen_t size = sizeof where;
    getsockname(_listener, reinterpret_cast<sockaddr*>(&where), &size);
    _port = ntohs(where.sin_port);
}

ConnectionGate::~ConnectionGate() {
    // Without `Start` there is no thread to wake or join. Otherwise the join comes before the
    // closes, since `Run` polls these descriptors until it returns.
    if (_thread.joinable()) {
        const char stop = 0;
        (void)!write(_wake[1], &stop, 1);
        _thread.join();
    }
    close(_wake[0]);
    close(_wake[1]);
    close(_listener);
}

void ConnectionGate::Start(Handoff handoff) {
    _handoff = std::move(handoff);
    _thread = std::thread([this] { Run(); });
}

void ConnectionGate::Run() {
    // The connections handed on, by their descriptors: one that the server has closed has gone from its descriptor,
    // or another socket has taken the number.
    std::map<int, Handed> handed;
    std::map<std::string, int> perAddress;
    const auto forget = [&](std::map<int, Handed>::iterator it) {
        if (--perAddress[it->second.address] == 0) perAddress.erase(it->second.address);
        return handed.erase(it);
    };
    const auto count = [&] {
        for (auto it = handed.begin(); it != handed.end();)
            it = InodeOf(it->first) == it->second.inode ? std::next(it) : forget(it);
        _open = int(handed.size());
    };
    // Kept to be let go when the system has no other, so that a waiting connection can be taken and closed.
    int spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
    auto counted = Clock::now();
    auto pausedUntil = Clock::time_point();
    for (;;) {
        const auto now = Clock::now();
        const bool paused = now < pausedUntil;
        // poll skips an entry whose descriptor is -1, so a pause leaves only the wake pipe
        // watched.
        pollfd watched[] = {{_wake[0], POLLIN, 0}, {paused ? -1 : _listener, POLLIN, 0}};
        const auto wait = paused ? pausedUntil - now : std::chrono::duration_cast<Clock::duration>(CountPeriod);
        // Rounded up, because a remainder of 0.4 ms cut to 0 would make poll return at once, over
        // and over, until the pause ended.
        poll(watched, 2, int(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
        if (watched[0].revents) break;
        if (Clock::now() - counted >= CountPeriod) {
            count();
            counted = Clock::now();
        }
        if (!(watched[1].revents & POLLIN)) continue;
        // Takes what waits until accept4 fails with nothing left. `recounted` lasts for the whole
        // batch, so a flood over the limit costs one pass of fstat calls and not one for each
        // connection.
        for (bool recounted = false;;) {
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const int connection =
                accept4(_listener, reinterpret_cast<sockaddr*>(&from), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (connection < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    Engine::Log::Warning("Out of descriptors: refusing new connections for a moment");
                    if (spare >= 0) {
                        // Frees one number, enough to accept one waiting connection and close it,
                        // so that its client is refused rather than left hanging.
                        close(spare);
                        if (const int refused = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC); refused >= 0)
                            close(refused);
                        spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
                    }
                    pausedUntil = Clock::now() + ExhaustedPause;
                }
                break;
            }
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            const std::string address = text;
            // The number may be one that the server has let go since the last count.
            if (const auto old = handed.find(connection); old != handed.end()) forget(old);
            const auto full = [&] {
                return std::ssize(handed) >= _setup.total ||
                       (perAddress.contains(address) && perAddress[address] >= _setup.perAddress);
            };
            // The tables may still hold closed connections. With 64 noted for an address and one
            // of them closed since, the recount brings it to 63 and the new one is let in.
            if (full() && !recounted) {
                count();
                recounted = true;
            }
            if (full()) {
                Refusals().Refused(address, std::ssize(handed) >= _setup.total ? "a connection, with the service full"
                                                                               : "more connections");
                close(connection);
                continue;
            }
            // Noted before the handoff, as afterwards the server may close the descriptor at any
            // moment and its inode could no longer be read.
            handed[connection] = {InodeOf(connection), address};
            ++perAddress[address];
            _open = int(handed.size());
            _handoff(_listener, connection);
        }
    }
    if (spare >= 0) close(spare);
}

} // namespace Services
