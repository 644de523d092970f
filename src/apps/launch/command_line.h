#pragma once

#include "apps/launch/launch.h"

namespace Launch {

enum class Program { Osmira, Drive };

struct CommandLine {
    Options options;
    Engine::Path script; ///< For `osmira-drive`; empty for standard input.
    bool verbose = false;
};

/// All that a main() has to do: reads the arguments, runs `body`, and gives the exit code. That is 2 for wrong
/// arguments and 1 for an exception, each with one line on standard error.
int Main(Program program, int argc, char** argv, const std::function<void(const CommandLine&)>& body);

} // namespace Launch
