#pragma once

#include "engine/devices/device.h"

#include <SDL.h>

#include <optional>

namespace Engine {

/// A resizable window, with the keyboard, the mouse and the first gamepad.
class WindowDevice final : public Device {
public:
    enum class Role {
        Main,
        Mirror, ///< Beside a headset: desktop OpenGL, which its runtime needs, and no waiting for the monitor.
    };
    WindowDevice(glm::ivec2 size, Role role);

    void Poll(Input& input, XrState& xr) override;
    void Present(const Painter& paint) override;
    bool WantsToQuit() const override { return _closed; }

private:
    struct Library {
        Library();
        ~Library();
    };

    bool TryToOpen(glm::ivec2 size, bool desktopGl);
    void Handle(const SDL_Event& event, Input& input);
    void HandleFinger(const SDL_TouchFingerEvent& finger) const;
    /// A window that is open keeps the screen awake unless told otherwise; the system's own time-out is the default.
    void KeepScreenAwake(bool awake);
    void ReconnectGamepad(Input& input);
    glm::ivec2 PixelSize() const;
    Vec2 ToPixels(int x, int y) const;

    Library _library;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(SDL_GLContext)> _context{nullptr, SDL_GL_DeleteContext};
    std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)> _gamepad{nullptr, SDL_GameControllerClose};
    bool _closed = false;
    std::optional<bool> _keptAwake;
};

} // namespace Engine
