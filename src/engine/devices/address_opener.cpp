#include "engine/devices/address_opener.h"

#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace Engine {

void AddressOpener::Open(const std::string& address) const {
    if (_handler) return _handler(address);
    // The address is one argument of the program, never a line for a shell.
    std::string program = "xdg-open";
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ); error != 0)
        return Log::Error("{} could not be opened, for xdg-open did not start: {}", address, std::strerror(error));
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace Engine
