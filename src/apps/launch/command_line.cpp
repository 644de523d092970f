/*
 * Turns argv into a CommandLine for either program and runs that program's body under one set of
 * exit codes. Describe ties the options to the fields of the CommandLine, directly or through
 * callbacks, and the fields are filled when Main parses. The body runs only after the whole parse
 * has succeeded.
 */
#include "apps/launch/command_line.h"

#include "engine/core/log.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace Launch {
namespace {

using Kind = Engine::Device::Kind;

glm::ivec2 ParseSize(const std::string& text) {
    std::istringstream stream(text);
    glm::ivec2 size;
    char by = 0;
    // The reads come first, so the range is tested only on two numbers that were found. A size
    // equals its clamped self only if both sides are in range: 8x720 clamps to 16x720 and is
    // refused. The end-of-stream test refuses a tail, as in 1280x720p.
    if (!(stream >> size.x >> by >> size.y) || by != 'x' || !stream.eof() || size != glm::clamp(size, 16, 16384))
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 16 to 16384, such as 1280x720");
    return size;
}

// The options made here keep references into line, so it must stay in place until the parse is
// over.
void Describe(CLI::App& app, Program program, CommandLine& line) {
    const bool drives = program == Program::Drive;
    Options& options = line.options;
    app.name(drives ? "osmira-drive" : "osmira");
    app.description(drives ? "Runs Osmira headless, and works it as a user would; docs/journeys.md has the commands."
                           : "Osmira: human anatomy, in a headset or at a desk.");
    app.set_version_flag("--version", "Osmira " OSMIRA_VERSION);

    std::map<std::string, Kind> devices{{"window", Kind::Window}, {"simulated", Kind::Simulated}};
    if (!drives) devices.emplace("openxr", Kind::OpenXr);
    // The callback owns a copy of the map, because it runs during the parse, when Describe has
    // returned. IsMember refuses unknown names before that, so at() finds its key.
    app.add_option_function<std::string>(
           "--device", [&options, devices](const std::string& name) { options.device.kind = devices.at(name); },
           drives ? "By default the window" : "By default OpenXR if a headset answers, else the window")
        ->check(CLI::IsMember(devices).description(""))
        ->type_name(drives ? "window|simulated" : "window|openxr|simulated");
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               options.device.size = ParseSize(text);
               // ApplyEdition asks for this, since the size alone does not tell a default from the
               // same size typed in.
               options.sizeGiven = true;
           },
           "Of the picture, in pixels; by default 1280x720")
        ->type_name("WxH");
    app.add_option("--data-dir", options.dataFolder,
                   drives ? "Preferences and saves; by default an empty folder that is removed afterwards"
                          : "Preferences and saves; by default $XDG_DATA_HOME/osmira")
        ->type_name("FOLDER");
    app.add_option("--content", options.content,
                   "The content pack; by default the atlas if it is built, else the built-in one")
        ->type_name("FOLDER");
    const std::map<std::string, Edition> editions{{"phone", Edition::Phone}, {"tablet", Edition::Tablet}};
    app.add_option_function<std::string>(
           "--edition", [&options, editions](const std::string& name) { options.edition = editions.at(name); },
           "The phone's or the tablet's, in a window of that shape; by default the headset's")
        ->check(CLI::IsMember(editions).description(""))
        ->type_name("phone|tablet");
    app.add_option("--dpi", options.dpi, "Of the phone's or tablet's screen; by default 420 and 320")
        ->check(CLI::Range(48.f, 1200.f).description(""))
        ->type_name("DPI");
    app.add_option("--memory", options.memory, "What the device says it has, which sets how many systems it shows")
        ->check(CLI::Range(256, 65536).description(""))
        ->type_name("MB");
    app.add_flag(
        "--no-ar", [&options](std::int64_t) { options.augmentedReality = false; },
        "The phone or tablet has no augmented reality");
    app.add_flag("--locations", options.locations, "Show the body one region at a time");
    app.add_flag("--observer", options.observer,
                 "Watch a lesson on the internet, on a flat screen, without taking part");
    app.add_flag("--development", options.development, "Switch on the developers' keys and displays");
    app.add_option("--scene", options.scene, "Start in this scene; for development")->type_name("NAME");
    app.add_option("--seed", options.seed, "Fix the draws of chance, so that runs go alike; for development")
        ->type_name("N");
    app.add_flag("--verbose", line.verbose, "Show the whole log, and not only warnings and errors");
    if (drives) {
        app.add_option("script", line.script, "Without one, commands come from standard input")->type_name("FILE");
    } else {
        app.add_flag("--headless", options.device.headless, "Draw into memory, on a fixed clock, until interrupted");
    }
}

} // namespace

int Main(Program program, int argc, char** argv, const std::function<void(const CommandLine&)>& body) {
    CLI::App app;
    CommandLine line;
    Describe(app, program, line);
    // CLI11 answers --help and --version by throwing Success, which is a ParseError, which in turn
    // is a std::exception. The handlers therefore go from the narrowest to the widest; with
    // ParseError first, --help would exit with 2.
    try {
        app.parse(argc, argv);
        // Set before the body, so that messages from its start-up are filtered too.
        if (!line.verbose) Engine::Log::SetConsoleLevel(Engine::Log::Level::Warning);
        body(line);
        return 0;
    } catch (const CLI::Success& answered) {
        return app.exit(answered);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {}. Try --help.\n", app.get_name(), error.what());
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", app.get_name(), error.what());
        return 1;
    }
}

} // namespace Launch
