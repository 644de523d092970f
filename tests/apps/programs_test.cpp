/*
 * Runs the built programs as a user would and checks their exit status, what they print and, for
 * the window, the pixels on an X display. The fixture first takes away the displays and the OpenXR
 * runtime and moves the data and cache folders, so that the outcome does not depend on the
 * machine. Child processes inherit these variables, and each test then changes only what it needs.
 */
#include "support/test_support.h"
#include "support/virtual_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace {

using Testing::ChildProcess, Testing::ScopedVariable;
using testing::HasSubstr;

class ProgramsTest : public testing::Test {
protected:
    std::vector<std::string> Command(const std::string& program, std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), Engine::Folders::Share() / "../../bin" / program);
        return arguments;
    }
    /// What it said before.
    static std::string AwaitStart(ChildProcess& process) {
        // The lines before the one that reports the start, without that line itself.
        std::string said;
        for (std::string line; (line = process.ReadLine()).find("Started in the scene") == std::string::npos;)
            said += line + '\n';
        return said;
    }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // variables below take their paths from it.
    Testing::TemporaryFolder folder;
    ScopedVariable data{"XDG_DATA_HOME", folder.Path()}, cache{"XDG_CACHE_HOME", folder.Path()};
    ScopedVariable noX{"DISPLAY", std::nullopt}, noWayland{"WAYLAND_DISPLAY", std::nullopt};
    ScopedVariable noRuntime{"XR_RUNTIME_JSON", folder / "none.json"};
    // A leak sanitizer's list of suppressions would add lines to the output, which must be exactly
    // one line long below.
    ScopedVariable quietLeakCheck{"LSAN_OPTIONS", "print_suppressions=0"};
};

TEST_F(ProgramsTest, SayWhatToDoInOneLine) {
    // A plain file, so that no data folder can be made at "file/below".
    Engine::ReplaceFile(folder / "file", "");
    // The failing command is on the third line: the blank one counts, hence "bad.drive:3" below.
    Engine::ReplaceFile(folder / "bad.drive", "scene Playground\n\nexpect active Unicorn\n");
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {"osmira", {"--version"}, 0, "Osmira 0."},
        {"osmira", {}, 1, "no display"},
        {"osmira", {"--device", "openxr"}, 1, "No OpenXR runtime"},
        {"osmira", {"--content", folder / "nothing"}, 1, "no content pack"},
        {"osmira", {"--data-dir", folder / "file/below"}, 1, "Name another with --data-dir"},
        {"osmira", {"--headless", "--scene", "Moon"}, 1, "no scene \"Moon\""},
        {"osmira", {"--size", "12x"}, 2, "WIDTHxHEIGHT"},
        {"osmira", {"--device", "phone"}, 2, "--device"},
        {"osmira-drive", {folder / "missing.drive"}, 1, "missing.drive"},
        {"osmira-drive", {folder / "bad.drive"}, 1, "bad.drive:3: expect active Unicorn: there is no such node"},
    };
    for (const auto& [program, arguments, status, says] : cases) {
        const auto result = ChildProcess(Command(program, arguments)).Finish();
        EXPECT_EQ(result.status, status) << says;
        EXPECT_THAT(result.output, HasSubstr(says));
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }
}

TEST_F(ProgramsTest, SaysWhatToInstallWithoutOpenGl) {
    // The EGL loader takes its drivers from the files named here; as this one does not exist, it
    // finds none, even on a machine that has OpenGL.
    const ScopedVariable noEgl("__EGL_VENDOR_LIBRARY_FILENAMES", folder / "none.json");
    const auto result = ChildProcess(Command("osmira", {"--headless"})).Finish();
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, testing::StartsWith("osmira: OpenGL is not available"));
}

TEST_F(ProgramsTest, TheWindowShowsAPictureTheRightWayRoundAndQuitsCleanly) {
    const Testing::VirtualDisplay server;
    // With the sound library's own choice of backends: without a sound device, one line says so.
    const ScopedVariable anySound("ALSOFT_DRIVERS", std::nullopt);
    ChildProcess osmira(Command("osmira", {"--scene", "Playground", "--size", "320x180", "--verbose"}));
    const std::string said = AwaitStart(osmira);
    EXPECT_THAT(said, testing::Not(testing::ContainsRegex("AL(SA)? lib"))) << said;
    const Window window = std::stoul(server.Xdotool({"search", "--sync", "--onlyvisible", "--name", "Osmira"}));

    // The red box is on the left and the blue ball in the middle, a little below the horizon.
    Display* display = XOpenDisplay(nullptr);
    // Red less blue of one pixel, from -255 to 255, read as 0xRRGGBB: 0xC83214 gives 200 - 20 =
    // 180, and any grey gives 0.
    const auto redness = [&](int x, int y) {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return int(pixel >> 16 & 255) - int(pixel & 255);
    };
    // Polls for about 30 s at most; a window still black gives 0 and is asked again.
    for (int attempt = 0; attempt < 3000 && redness(105, 105) <= 0; ++attempt) // Another process draws it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(redness(105, 105), 30);
    EXPECT_LT(redness(160, 105), -50);
    // The window is 180 high, so row 75 mirrors row 105: upside down, the blue ball would be here.
    // Mirrored sideways, the red box would be near column 215 instead of 105.
    EXPECT_NEAR(redness(160, 75), 0, 35);
    XCloseDisplay(display);

    osmira.Terminate();
    const auto result = osmira.Finish();
    EXPECT_EQ(result.status, 0) << result.output;
}

} // namespace
