/*
 * Starts a redis-server on loopback that keeps no data on disk. The port is picked first and
 * passed on the command line, and the constructor returns only once the server has printed that it
 * is ready, so a client can connect at once.
 */
#include "support/redis_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace Testing {

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof where;
    // Binding to port 0 makes the kernel pick a port; getsockname then writes the pick into
    // `where`, in network byte order.
    if (bind(probe, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&where), &size) != 0)
        throw std::runtime_error("No free port on loopback");
    close(probe);
    return ntohs(where.sin_port);
}

RedisServer::RedisServer() : _port(FreePort()) {
    _process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"redis-server", "--bind", "127.0.0.1", "--port", std::to_string(_port), "--dir",
                                 _folder.Path().string(), "--save", "", "--appendonly", "no", "--daemonize", "no"},
        ChildProcess::Errors::Dropped);
    for (const auto limit = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < limit;) {
        if (_process->ReadLine().find("Ready to accept connections") != std::string::npos) return;
    }
    throw std::runtime_error("redis-server did not start");
}

} // namespace Testing
