#pragma once

#include "support/child_process.h"

#include <optional>

namespace Testing {

/// An X server of the test's own (Xvfb). DISPLAY names it for as long as this lives.
class VirtualDisplay {
public:
    VirtualDisplay();

    /// Runs xdotool with these arguments, and returns what it printed.
    std::string Xdotool(std::vector<std::string> arguments) const;

private:
    ChildProcess _server;
    ScopedVariable _display;
};

} // namespace Testing
