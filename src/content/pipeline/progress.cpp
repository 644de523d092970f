/*
 * Keeps one terminal line current by writing over it after a carriage return whenever the whole
 * percentage changes; the counts change under the mutex, and `Draw` relies on its caller to hold
 * it.
 */
#include "content/pipeline/progress.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

namespace Content {

Progress::Progress(std::FILE* stream) : _stream(stream), _isTerminal(stream && isatty(fileno(stream))) {}

Progress::~Progress() {
    End();
}

void Progress::Begin(std::string stage, std::size_t total) {
    // `End` takes the same mutex, which is not recursive, so it has to return before the lock
    // below.
    End();
    const std::scoped_lock lock(_mutex);
    _stage = std::move(stage);
    _done = 0;
    _total = total;
    if (_stream && !_isTerminal) std::fputs((_stage + '\n').c_str(), _stream);
    Draw();
}

void Progress::Step() {
    const std::scoped_lock lock(_mutex);
    ++_done;
    Draw();
}

void Progress::Set(std::size_t done, std::size_t total) {
    const std::scoped_lock lock(_mutex);
    _done = done;
    _total = total;
    Draw();
}

void Progress::End() {
    const std::scoped_lock lock(_mutex);
    // Only drawing on a terminal sets this to 0 or more, so a null stream is not written to.
    if (_drawnPercent >= 0) std::fputc('\n', _stream);
    _drawnPercent = -1;
}

void Progress::Draw() {
    const int percent = _total == 0 ? 0 : int(100 * std::min(_done, _total) / _total);
    if (!_isTerminal || percent == _drawnPercent) return;
    _drawnPercent = percent;
    constexpr int width = 30;
    const auto bar =
        _total == 0 ? "" : fmt::format("[{:<{}}] {:3}%", std::string(percent * width / 100, '#'), width, percent);
    std::fputs(fmt::format("\r{:<36} {}", _stage, bar).c_str(), _stream);
    std::fflush(_stream);
}

} // namespace Content
