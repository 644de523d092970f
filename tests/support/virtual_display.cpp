#include "support/virtual_display.h"

#include <stdexcept>

namespace Testing {

// The server picks a free number, and prints it when it is ready.
VirtualDisplay::VirtualDisplay()
    : _server({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"},
              ChildProcess::Errors::Dropped),
      _display("DISPLAY", ":" + _server.ReadLine()) {}

std::string VirtualDisplay::Xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    const ChildProcess::Result result = ChildProcess(arguments).Finish();
    if (result.status != 0) throw std::runtime_error("xdotool failed: " + result.output);
    return result.output;
}

} // namespace Testing
