#pragma once

#include "support/child_process.h"
#include "support/test_support.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace Testing {

/// A Redis server of a test's own, on a free loopback port, with its files in a temporary folder.
class RedisServer {
public:
    RedisServer();
    std::string Address() const { return fmt::format("redis://127.0.0.1:{}", _port); }
    /// As a crash would end it.
    void Kill() const { _process->Kill(); }

private:
    TemporaryFolder _folder;
    int _port;
    std::unique_ptr<ChildProcess> _process;
};

/// A free TCP port on loopback, for a program that cannot take port 0.
int FreePort();

} // namespace Testing
