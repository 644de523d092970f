/*
 * Measures a start from outside the process: TimeStartUp runs this same executable again, and the
 * child's StartUp walks to the drawn skeleton and prints a line. The first byte of it stops the
 * parent's clock.
 */
#include "app/start_up.h"

#include "apps/drive/driver.h"
#include "apps/drive/script.h"
#include "engine/engine.h"
#include "engine/render/graphics.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

using namespace Engine;

namespace Bench {

void StartUp() {
    // The clock is fixed, so a fade or a wait costs only the work that is done during it.
    Drive::Driver driver({.device = {.kind = Device::Kind::Simulated}});
    Drive::Script script(driver, std::cerr);
    script.RunLine(R"(wait until reachable "Single user")");
    script.RunLine("wait 2");
    driver.Application().Draw();
    script.RunLine(R"(click "Single user")");
    script.RunLine(R"(wait until active structure "Left femur")");
    // Tests after drawing, so at least one frame is drawn even if no renderer waits.
    do {
        driver.RunFrames();
        driver.Application().Draw();
    } while (Service<Graphics>().Statistics().waitingRenderers > 0);
    // The flush matters: in a pipe the line could otherwise stay buffered until the child exits.
    std::cout << "started" << std::endl;
}

double TimeStartUp() {
    // Names this process by number, as /proc/self would be the shell's.
    const std::string command = fmt::format("exec /proc/{}/exe app start", ::getpid());
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<FILE, int (*)(FILE*)> child(::popen(command.c_str(), "r"), ::pclose);
    if (!child || std::fgetc(child.get()) == EOF) throw std::runtime_error("the application did not start");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Bench
