#pragma once

#include "engine/tasks/task.h"

namespace Utils {

/// Where network time and reachability are asked for, unless the preferences name another address.
inline constexpr const char* DefaultProbeAddress = "http://example.com/";

/// Sends a GET, follows redirects, and gives the "Date" header of the answer, or nothing if it has none. No frame waits
/// for it. Fails with `std::runtime_error` on an error status, or without an answer in five seconds.
Engine::Task<std::optional<std::string>> ProbeAsync(std::string url);

} // namespace Utils
