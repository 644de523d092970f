/*
 * Sends each message to standard error and then to the registered listeners, all under one lock,
 * so messages from different threads do not mix.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace Engine::Log {
namespace {

struct State {
    State() { console.set_pattern("%T.%e %^%l%$: %v"); }

    // Recursive, so that a listener may itself write to the log on the same thread without
    // deadlock.
    std::recursive_mutex mutex;
    // This sink does no locking of its own and relies on the mutex above.
    spdlog::logger console{"osmira", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const Listener::Callback*> listeners;
};

/// Never destroyed: an abandoned worker may still write while the process exits.
State& TheState() {
    static State* state = new State;
    return *state;
}

spdlog::level::level_enum ConsoleLevel(Level level) {
    // In the order of `Level`, whose value is the index.
    constexpr spdlog::level::level_enum Levels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return Levels[int(level)];
}

} // namespace

void Write(Level level, std::string_view message) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    state.console.log(ConsoleLevel(level), spdlog::string_view_t(message.data(), message.size()));
    for (const Listener::Callback* listener : state.listeners) (*listener)(level, message);
}

void CurrentException(std::string_view where) {
    try {
        // Throws the current exception again to learn its type, which is why one must be in
        // flight.
        throw;
    } catch (const std::exception& error) {
        Error("Exception in {}: {}", where, error.what());
    } catch (...) {
        Error("Unknown exception in {}", where);
    }
}

void SetConsoleLevel(Level level) {
    TheState().console.set_level(ConsoleLevel(level));
}

Listener::Listener(Callback callback) : _callback(std::move(callback)) {
    const std::scoped_lock lock(TheState().mutex);
    // Registers the member's address, which must stay put until the destructor removes it.
    TheState().listeners.push_back(&_callback);
}

Listener::~Listener() {
    // Waits for a message being delivered on another thread, so the callback is not destroyed
    // while it runs there.
    const std::scoped_lock lock(TheState().mutex);
    std::erase(TheState().listeners, &_callback);
}

} // namespace Engine::Log
