/*
 * Starts the product and runs it; Launch::Main supplies the options and exit codes.
 */
#include "apps/launch/command_line.h"

int main(int argc, char** argv) {
    return Launch::Main(Launch::Program::Osmira, argc, argv,
                        [](const Launch::CommandLine& line) { Launch::Start(line.options)->Run(); });
}
