#include "anatomy_data/database/anatomy_database_helpers.h"
#include "app/lesson.h"
#include "apps/drive/user.h"
#include "engine/devices/touch.h"
#include "engine/render/graphics.h"
#include "mobile/modules/mobile_module_provider.h"
#include "mobile/views/mobile_anatomy_item_instance.h"
#include "suite.h"

#include <unistd.h>

#include <fstream>
#include <iostream>

using namespace Engine;
using namespace std::chrono_literals;

// docs/performance.md says what each figure means.
namespace Bench {
namespace {

constexpr int BodyFrames = 150, Taps = 9;

Modules::ModuleProvider& PhoneModules() {
    const auto provider = Find<Mobile::Modules::MobileModuleProvider>();
    if (!provider) throw std::runtime_error("The phone's scene has no module provider");
    return provider->Provider();
}

/// The whole male body in a phone's window with a cap of 15, orbited by one finger; and how long a tap on a structure
/// takes to light it.
void MeasurePhone() {
    Drive::Driver driver({.edition = Launch::Edition::Phone, .memory = 8000, .scene = "Main_AR"});
    Drive::User user{driver};
    Drive::Script script(driver, std::cerr);
    script.RunLine(R"(wait until active structure "Left femur")");
    auto& modules = PhoneModules();
    const auto systems = modules.GetModule<::Modules::ISystemsModule>();
    ::Modules::SystemList others;
    for (const Database::SystemType system : Database::AnatomyDatabaseHelpers::AnatomySystemTypes)
        if (!systems->ActiveSystems().contains(system) &&
            modules.GetModule<::Modules::IAnatomyDatabaseModule>()->IsSystemAvailable(system,
                                                                                      Database::DatabaseType::Male))
            others.push_back(system);
    // The screen offers five systems; the rest are switched on as a room's snapshot would.
    const Task<> all =
        systems->SetSystemsActiveAsync(others, Database::DatabaseType::Male, Database::LocationType::None, true);
    if (!driver.RunUntil([&] { return all.IsCompleted(); }, 60s)) throw std::runtime_error("the body did not load");
    all.Result();
    driver.RunUntil([] { return Service<Graphics>().Statistics().waitingRenderers == 0; }, 10s);

    FrameLog body;
    driver.SetFrameRunner(
        [&](Application& application) { body.frames.push_back(FrameCost::OfNextFrame(application)); });
    const Vec2 middle = Vec2(Service<Graphics>().ScreenSize()) / 2.f;
    user.Swipe({middle}, {300, 0}, Seconds(BodyFrames * 0.02f / 2));
    user.Swipe({middle}, {-300, 0}, Seconds(BodyFrames * 0.02f / 2));
    driver.SetFrameRunner({});

    // From the frame that lifts the finger to the one whose picture shows the pulse begun, in their processor time.
    const auto selection = modules.GetModule<::Modules::ISelectionModule<Mobile::Modules::Item>>();
    FrameLog taps;
    for (int tap = 0; tap < Taps; ++tap) {
        selection->SetSelectedObject(nullptr);
        driver.RunFor(0.4s);
        Touchscreen& screen = Service<Touchscreen>();
        const Vec2 at = middle + Vec2(float(tap % 3 - 1) * 30, 100);
        screen.PressFinger(0, at);
        driver.RunFor(40ms);
        double spent = 0;
        driver.SetFrameRunner([&](Application& application) { spent += FrameCost::OfNextFrame(application).cpuMs; });
        screen.LiftFinger(0, at);
        if (!driver.RunUntil([&] { return bool(selection->SelectedObject()); }, 1s))
            throw std::runtime_error("a tap on the body selected nothing");
        driver.RunFrames();
        driver.SetFrameRunner({});
        taps.frames.push_back({.cpuMs = spent});
    }
    Report("phone.frame_cpu_ms", body.Median(&FrameCost::cpuMs));
    Report("phone.tap_ms", taps.Median(&FrameCost::cpuMs));
}

/// Of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / double(1 << 20);
}

/// On a phone below 3,000 MB: what showing the muscles beside the skeleton adds to the resident memory, and how much of
/// it switching them off gives back. The first round loads what any system needs once.
void MeasureRelease() {
    Drive::Driver driver({.edition = Launch::Edition::Phone, .memory = 2800, .scene = "Main_AR"});
    Drive::Script script(driver, std::cerr);
    script.RunLine(R"(wait until active structure "Left femur")");
    const auto systems = PhoneModules().GetModule<::Modules::ISystemsModule>();
    const auto settle = [&] {
        driver.RunUntil([] { return Service<Graphics>().Statistics().waitingRenderers == 0; }, 10s);
        driver.RunFor(1s);
    };
    const auto muscles = [&](bool on) {
        const Task<> done = systems->SetSystemActiveAsync(Database::SystemType::Muscular, on);
        if (!driver.RunUntil([&] { return done.IsCompleted(); }, 60s))
            throw std::runtime_error("the muscles did not load");
        done.Result();
        settle();
    };
    settle();
    muscles(true);
    muscles(false);
    const double skeleton = ResidentMegabytes();
    muscles(true);
    const double both = ResidentMegabytes();
    muscles(false);
    Report("phone.muscles_mb", both - skeleton);
    Report("phone.freed_mb", both - ResidentMegabytes());
}

/// The headset's figure of the same run, to compare with.
void MeasureHeadset() {
    Lesson lesson;
    lesson.RaiseMenu();
    lesson.SwitchOnEverySystem();
    lesson.PointBothHands();
    const FrameLog body = lesson.Record([&] { lesson.Sweep(BodyFrames); });
    Report("frame.cpu_ms", body.Median(&FrameCost::cpuMs));
}

const Suite Phone("phone", [](Suite::Arguments arguments) {
    if (!arguments.empty()) throw std::invalid_argument("the phone's suite takes no arguments");
    MeasurePhone();
    MeasureRelease();
    MeasureHeadset();
});

} // namespace
} // namespace Bench
