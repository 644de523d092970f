/*
 * Runs a redis-server child on loopback for as long as one object lives. The constructor chooses a
 * port, makes a folder, spawns the child and returns once a TCP connection to it succeeds. The
 * destructor ends the child and then deletes the folder, and the address it hands out names the
 * same port that the child was given.
 */
#include "redis_server.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace Bench {

using namespace std::chrono_literals;

// Binding to port 0 makes the kernel choose a port, which getsockname reads back. The probe closes
// before the return, so that the caller's own program can bind the number.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof where;
    const bool found = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&where), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&where), &size) == 0;
    if (probe >= 0) close(probe);
    if (!found) throw std::runtime_error(fmt::format("No free port on the loopback: {}", std::strerror(errno)));
    return ntohs(where.sin_port);
}

RedisServer::RedisServer()
    : _folder(std::filesystem::temp_directory_path() / fmt::format("osmira-bench-redis-{}-{}", getpid(), FreePort())),
      _port(FreePort()) {
    std::filesystem::create_directories(_folder);
    const std::vector<std::string> words{"redis-server", "--bind",         "127.0.0.1", "--port", std::to_string(_port),
                                         "--dir",        _folder.string(), "--save",    "",       "--appendonly",
                                         "no",           "--loglevel",     "warning"};
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    // posix_spawnp reads the arguments up to a null pointer. The pointers lead into `words`, which
    // must stay unchanged until the call is over.
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions run in the order they were added: standard error copies standard output, so
    // that must already lead to /dev/null.
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    const int status = posix_spawnp(&_process, "redis-server", &quiet, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (status != 0) throw std::runtime_error("redis-server cannot be started");
    // The child accepts connections some time after the spawn returns, so this tries up to 100
    // times, 50 ms apart, or about 5 seconds. Each try has a new socket, as one whose connect
    // failed cannot be relied on for another.
    for (int attempt = 0; attempt < 100; ++attempt, std::this_thread::sleep_for(50ms)) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{
            .sin_family = AF_INET, .sin_port = htons(std::uint16_t(_port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const bool up = connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
        close(socket);
        if (up) return;
    }
    throw std::runtime_error("redis-server did not start");
}

RedisServer::~RedisServer() {
    kill(_process, SIGTERM);
    // Waiting reaps the child, and keeps the folder in place until the server has stopped using
    // it.
    waitpid(_process, nullptr, 0);
    std::filesystem::remove_all(_folder);
}

std::string RedisServer::Address() const {
    return fmt::format("redis://127.0.0.1:{}", _port);
}

} // namespace Bench
