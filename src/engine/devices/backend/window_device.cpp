/*
 * Runs an SDL window with an OpenGL context and feeds its events to the engine. Construction
 * starts SDL, then opens the window and context, trying a second kind of OpenGL if the first
 * fails. After that, `Poll` drains the event queue into `Input` and the touchscreen service, and
 * `Present` paints into the window and swaps. Positions are passed on in drawable pixels counted
 * from the bottom left, whereas SDL counts from the top left.
 */
#include "engine/devices/backend/window_device.h"

#include "engine/devices/backend/sdl_keys.h"
#include "engine/devices/device_error.h"
#include "engine/devices/input.h"
#include "engine/devices/system_info.h"
#include "engine/devices/touch.h"
#include "engine/scene/world.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

namespace Engine {
namespace {

/// A stick at rest is rarely at zero, and the smallest value would make the user drift.
float Deflection(Sint16 raw, float deadZone) {
    const float value = float(raw) / SDL_JOYSTICK_AXIS_MAX;
    return std::copysign(InverseLerp(deadZone, 1, std::abs(value)), value);
}

// SDL's vertical stick axes grow downwards, hence the minus signs: up is positive here. Triggers
// get a smaller dead zone than sticks.
void HandleAxis(const SDL_ControllerAxisEvent& event, Input& input) {
    const float stick = Deflection(event.value, 0.2f), trigger = Deflection(event.value, 0.05f);
    switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return input.SetGamepadAxis(GamepadAxis::LeftStickX, stick);
    case SDL_CONTROLLER_AXIS_LEFTY: return input.SetGamepadAxis(GamepadAxis::LeftStickY, -stick);
    case SDL_CONTROLLER_AXIS_RIGHTX: return input.SetGamepadAxis(GamepadAxis::RightStickX, stick);
    case SDL_CONTROLLER_AXIS_RIGHTY: return input.SetGamepadAxis(GamepadAxis::RightStickY, -stick);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return input.SetGamepadAxis(GamepadAxis::LeftTrigger, trigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return input.SetGamepadAxis(GamepadAxis::RightTrigger, trigger);
    }
}

/// Mesa's driver never frees its caches. Unloaded with the window, it would leave leaks that no report can name.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    // Only notes the names, so that `dlopen` is not called in the middle of the walk. Returning 0
    // keeps the walk going.
    const auto note = [](dl_phdr_info* library, std::size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    ::dl_iterate_phdr(note, &libraries);
    for (const std::string& name : libraries)
        if (name.ends_with("_dri.so")) ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

// The hints come before the video subsystem starts, because the choice of driver is read at that
// moment.
WindowDevice::Library::Library() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front also counts as a click inside it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With no display SDL would settle for a window that nobody can see, and complain about Wayland on the way.
    const auto isSet = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
    SDL_SetHint(SDL_HINT_VIDEODRIVER, isSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DeviceError(
            "There is no display to open a window on. Start Osmira from a desktop session, or use --headless.");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // One can do without.
}

// `_library` is declared before the window, context and gamepad, so it is destroyed after them and
// SDL is still running when they are closed.
WindowDevice::Library::~Library() {
    SDL_Quit();
}

// Each role tries its preferred OpenGL first and settles for the other: ES 3.0 for the main
// window, desktop 4.3 for a mirror.
WindowDevice::WindowDevice(glm::ivec2 size, Role role) {
    const bool desktopGl = role == Role::Mirror;
    if (!TryToOpen(size, desktopGl) && !TryToOpen(size, !desktopGl))
        throw DeviceError(
            fmt::format("OpenGL ES 3.0 is not available ({}). Install your graphics card's driver, or the "
                        "package libgl1-mesa-dri.",
                        SDL_GetError()));
    KeepDriverLoaded();
    // Applies to the current context, so it must follow a successful `TryToOpen`. With 0, swapping
    // the mirror does not wait for the monitor.
    SDL_GL_SetSwapInterval(role == Role::Mirror ? 0 : 1);
    // Never asks for a minimum above the requested size: 1280x720 gets 320x180, but 200x100 keeps
    // 200x100.
    SDL_SetWindowMinimumSize(_window.get(), std::min(size.x, 320), std::min(size.y, 180));
}

// SDL reads these attributes when it creates the window and the context, so they are set before
// both.
bool WindowDevice::TryToOpen(glm::ivec2 size, bool desktopGl) {
    // OpenGL 4.3 is the first to contain all of ES 3.0, its shading language included.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        desktopGl ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, desktopGl ? 4 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktopGl ? 3 : 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // A window left by a failed first attempt was made for the other kind of OpenGL, so it goes
    // before a new one is created.
    _window.reset();
    _window.reset(SDL_CreateWindow("Osmira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (_window) _context.reset(SDL_GL_CreateContext(_window.get()));
    return _context != nullptr;
}

// The size is read after the events, so a resize among them already counts this frame.
void WindowDevice::Poll(Input& input, XrState&) {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, input);
    input.SetScreenSize(PixelSize());
    KeepScreenAwake(Service<SystemInfo>().GetScreenSleep() == ScreenSleep::Never);
}

void WindowDevice::KeepScreenAwake(bool awake) {
    // `_keptAwake` starts empty, which equals neither value, so the first call always reaches SDL.
    if (_keptAwake == awake) return;
    _keptAwake = awake;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void WindowDevice::Handle(const SDL_Event& event, Input& input) {
    // Both are milliseconds since SDL started: an event stamped 988 and handled at 1000 is 12 ms
    // old.
    const Seconds age = std::chrono::milliseconds(SDL_GetTicks() - event.common.timestamp);
    switch (event.type) {
    case SDL_QUIT: _closed = true; break;
    case SDL_APP_LOWMEMORY: return Service<SystemInfo>().ReportLowMemory();
    case SDL_KEYDOWN: return input.Press(Sdl::KeyboardKey(event.key.keysym), age);
    case SDL_KEYUP: return input.Release(Sdl::KeyboardKey(event.key.keysym), age);
    case SDL_TEXTINPUT: return input.Type(event.text.text);
    // On a touch screen the fingers are read as themselves, and not also as the mouse that the system makes of them.
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        return input.MoveMouse(ToPixels(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        return input.Press(Sdl::MouseButton(event.button.button), age);
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        return input.Release(Sdl::MouseButton(event.button.button), age);
    case SDL_MOUSEWHEEL: return input.Scroll({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event.tfinger);
    case SDL_CONTROLLERBUTTONDOWN: return input.Press(Sdl::GamepadButton(event.cbutton.button), age);
    case SDL_CONTROLLERBUTTONUP: return input.Release(Sdl::GamepadButton(event.cbutton.button), age);
    case SDL_CONTROLLERAXISMOTION: return HandleAxis(event.caxis, input);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return ReconnectGamepad(input);
    }
}

// Flips the vertical share to count from the bottom: 0.25 in a window 800 pixels high becomes 600.
void WindowDevice::HandleFinger(const SDL_TouchFingerEvent& finger) const {
    // The system gives a finger's place as a share of the window, from the top left.
    const glm::ivec2 size = PixelSize();
    const Vec2 position{finger.x * float(size.x), (1 - finger.y) * float(size.y)};
    // Ids are the system's and may be large; a finger keeps its own for as long as it touches.
    const int id = int(finger.fingerId & 0x7fffffff);
    auto& screen = Service<Touchscreen>();
    if (finger.type == SDL_FINGERDOWN) return screen.PressFinger(id, position);
    if (finger.type == SDL_FINGERUP) return screen.LiftFinger(id, position);
    screen.MoveFinger(id, position);
}

// Keeps the current gamepad while it is attached, whatever else is plugged in or removed.
// Otherwise it takes the first device that opens; SDL returns null for a joystick it cannot use as
// a gamepad, and the loop moves on. SDL also announces gamepads present at startup, so the
// constructor need not look for them.
void WindowDevice::ReconnectGamepad(Input& input) {
    if (_gamepad && SDL_GameControllerGetAttached(_gamepad.get())) return;
    _gamepad.reset();
    input.SetGamepadConnected(false);
    for (int index = 0; index < SDL_NumJoysticks() && !_gamepad; ++index) _gamepad.reset(SDL_GameControllerOpen(index));
    if (_gamepad) input.SetGamepadConnected(true);
}

// On a high-density display this exceeds the window's size in points. At least 1 each way, so that
// callers may divide by it.
glm::ivec2 WindowDevice::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return glm::max(size, 1);
}

// Takes the centre of the point, flips it and scales it: in a window of 800x600 points with
// 1600x1200 pixels, (0, 0) becomes (0.5, 599.5) and then (1, 1199).
Vec2 WindowDevice::ToPixels(int x, int y) const {
    glm::ivec2 points;
    SDL_GetWindowSize(_window.get(), &points.x, &points.y);
    return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(PixelSize()) / Vec2(glm::max(points, 1));
}

void WindowDevice::Present(const Painter& paint) {
    // A minimised window neither calls the painter nor waits for the monitor, so this returns at
    // once.
    if (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED) return;
    paint(std::array{DeviceView{.framebuffer = 0, .size = PixelSize()}});
    SDL_GL_SwapWindow(_window.get());
}

} // namespace Engine
