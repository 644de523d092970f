#pragma once

#include "engine/core/files.h"

#include <chrono>

namespace Services {

/// Asks the services at "host:port" for their clock, over TLS with the school's file for its devices, waiting at most
/// `timeout`; it blocks, so it belongs on a thread of its own. Throws `std::runtime_error` on any failure.
std::chrono::system_clock::time_point AskTime(const std::string& address, const Engine::Path& credential,
                                              std::chrono::milliseconds timeout);

} // namespace Services
