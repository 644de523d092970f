/*
 * Runs a script, from a file or from standard input, against a driver made from the parsed
 * options.
 */
#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "apps/launch/command_line.h"

#include <iostream>

int main(int argc, char** argv) {
    return Launch::Main(Launch::Program::Drive, argc, argv, [](const Launch::CommandLine& line) {
        Drive::Driver driver(line.options);
        Drive::Script script(driver, std::cout);
        if (line.script.empty())
            script.Run(std::cin, "stdin");
        else
            script.RunFile(line.script);
        // An exception that leaves the script skips this and becomes exit code 1.
        driver.Finish();
    });
}
