/*
 * Answers HTTP requests over plain TCP with an empty reply whose Date header carries the current
 * time. One thread polls the wake pipe, the listener and the open connections, collects each
 * request until its blank line, sends the answer and closes. The constructor starts that thread
 * once the listener and the pipe exist, and the destructor writes to the pipe and joins it. The
 * connections live in a map local to the thread, so they need no lock.
 */
#include "services/server/time_server.h"

#include "engine/core/log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <map>

namespace Services {
namespace {

using Clock = std::chrono::steady_clock;

// Checked after each read of up to 2048 bytes, so a request can reach 10,240 bytes before it is
// dropped.
constexpr std::size_t MaxRequestSize = 8192;
constexpr int MaxConnections = 256;
// Counted from the accept and not extended by later bytes. poll waits a second at most, so a
// silent client is gone after about 6 s.
constexpr auto ConnectionLifetime = std::chrono::seconds(5);

struct Connection {
    std::string request;
    Clock::time_point until;
};

std::string Answer() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return fmt::format("HTTP/1.1 204 No Content\r\nDate: {}\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n",
                       date);
}

} // namespace

TimeServer::TimeServer(const std::string& address, std::uint16_t port) {
    sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(port)};
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        throw std::runtime_error(fmt::format("The address \"{}\" is not an IPv4 address", address));
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(_listener, 64) != 0) {
        if (_listener >= 0) close(_listener);
        throw std::runtime_error(fmt::format("Cannot serve the time on {}:{}", address, port));
    }
    socklen_t size = sizeof where;
    getsockname(_listener, reinterpret_cast<sockaddr*>(&where), &size);
    _port = ntohs(where.sin_port);
    if (pipe2(_wake, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe");
    _thread = std::thread([this] { Serve(); });
}

TimeServer::~TimeServer() {
    const char stop = 0;
    (void)!write(_wake[1], &stop, 1);
    _thread.join();
    close(_wake[0]);
    close(_wake[1]);
    close(_listener);
}

void TimeServer::Serve() {
    std::map<int, Connection> connections;
    for (;;) {
        std::vector<pollfd> watched{{_wake[0], POLLIN, 0}, {_listener, POLLIN, 0}};
        for (const auto& [socket, connection] : connections) watched.push_back({socket, POLLIN, 0});
        poll(watched.data(), watched.size(), 1000);
        if (watched[0].revents) break;
        const auto now = Clock::now();
        if (watched[1].revents & POLLIN) {
            // The count is tested before accept4, so at 256 the next client stays in the listen
            // queue until a connection closes.
            for (int socket; std::ssize(connections) < MaxConnections &&
                             (socket = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
                connections[socket] = {{}, now + ConnectionLifetime};
        }
        // Entries 0 and 1 are the pipe and the listener. Connections just accepted are not in
        // `watched` yet, and nothing is erased before the sweep below, so `at` finds each
        // descriptor.
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!watched[i].revents) continue;
            Connection& connection = connections.at(watched[i].fd);
            char buffer[2048];
            const ssize_t read = recv(watched[i].fd, buffer, sizeof buffer, 0);
            if (read > 0) connection.request.append(buffer, std::size_t(read));
            const bool complete = connection.request.find("\r\n\r\n") != std::string::npos;
            if (complete) {
                const std::string answer = Answer();
                (void)!send(watched[i].fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            // A request that never ends, or grows without end, gets no answer.
            if (complete || read <= 0 || connection.request.size() > MaxRequestSize) connection.until = now;
        }
        // A deadline set to this round's `now` is already due here, so an answered or failed
        // connection closes in the same round.
        for (auto it = connections.begin(); it != connections.end();) {
            if (it->second.until > now) {
                ++it;
                continue;
            }
            close(it->first);
            it = connections.erase(it);
        }
    }
    for (const auto& [socket, connection] : connections) close(socket);
}

} // namespace Services
