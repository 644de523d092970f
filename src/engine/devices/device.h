#pragma once

#include "engine/core/math.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace Engine {

class Input;
class SimulatedHeadset;
struct XrState;

/// One picture that a device wants drawn.
struct DeviceView {
    struct Eye {
        Pose pose;     ///< Relative to the head.
        Rect tangents; ///< The edges of the field of view, on a plane one metre ahead.
    };
    unsigned framebuffer = 0;
    glm::ivec2 size;
    std::optional<Eye> eye; ///< Absent on a flat screen, where the camera's own lens holds.
    /// A `Backend::Framebuffer` of this size, and not the window's, so that samples resolve straight into it.
    bool ownPicture = false;
};

/// What the user sits in front of, or wears: it owns the GL context, feeds `Input` and `Xr`, and shows the pictures.
/// The `Application` owns it; the rest of the program sees only those two services.
class Device {
public:
    enum class Kind {
        Automatic, ///< OpenXR when a runtime with a headset answers, else the window.
        Window,
        OpenXr,
        Simulated,
    };
    struct Setup {
        Kind kind = Kind::Automatic;
        bool headless = false;
        glm::ivec2 size{1280, 720};
        /// How often a headset whose runtime went away is looked for again, in real time.
        std::chrono::milliseconds headsetRetry{2000};
        /// A simulated headset's eyes, if given: each is drawn at this size and handed on, and the left one is shown
        /// in the window, as a real headset's are. Otherwise its one picture is the window's.
        std::optional<glm::ivec2> eyeSize;
    };
    using Painter = std::function<void(std::span<const DeviceView>)>;

    /// Throws a `DeviceError`.
    static std::unique_ptr<Device> Open(const Setup& setup);
    virtual ~Device() = default;

    /// Starts a frame, and passes on what has happened since the last one.
    virtual void Poll(Input& input, XrState& xr) = 0;
    /// Ends the frame: has its views painted, if there is anything to show them on, and shows them.
    virtual void Present(const Painter& paint) = 0;

    /// The window was closed, or the headset's runtime has ended the session. A lost runtime does not end it.
    virtual bool WantsToQuit() const { return false; }
    /// `Poll` waits for the headset's display, so the loop must add no wait of its own.
    virtual bool PacesFrames() const { return false; }
    /// What a script moves; null on the other back ends.
    virtual SimulatedHeadset* Simulation() { return nullptr; }
};

} // namespace Engine
