#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

/// The one log. Safe on any thread.
namespace Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Logs the exception being handled as an error. Call it inside a catch block.
void CurrentException(std::string_view where);

/// Runs a callback whose failure must not stop its caller.
template <class F>
void Guarded(std::string_view where, F&& callback) {
    try {
        callback();
    } catch (...) {
        CurrentException(where);
    }
}

/// Messages below this level reach listeners only, and not standard error.
void SetConsoleLevel(Level level);

/// Hears every message for as long as it lives, on the thread that wrote it and under the log's lock.
class Listener {
public:
    using Callback = std::function<void(Level, std::string_view)>;
    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Callback _callback;
};

} // namespace Engine::Log
