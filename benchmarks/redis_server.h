#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace Bench {

/// A free TCP port on loopback, for a program that cannot take port 0.
int FreePort();

/// A Redis server of the bench's own, in a folder of its own, for as long as this lives.
class RedisServer {
public:
    RedisServer();
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;
    std::string Address() const;

private:
    std::filesystem::path _folder;
    int _port;
    pid_t _process = 0;
};

} // namespace Bench
