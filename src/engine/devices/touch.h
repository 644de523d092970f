#pragma once

#include "engine/core/math.h"
#include "engine/core/subscription.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {

class Input;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in this frame.
struct Touch {
    int fingerId = 0;
    Vec2 position;      ///< In pixels from the bottom left; on its release frame, where it was lifted.
    Vec2 deltaPosition; ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;

    bool IsDown() const { return phase == TouchPhase::Began; }
    bool IsUp() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The fingers on the screen, as `Service<Touchscreen>()`. A device reports real fingers; until it has, the mouse
/// stands in for them: the left button is one finger, Ctrl with it two fingers that pan together, and Shift with it, or
/// the wheel, two fingers that pinch (up or away spreads them).
class Touchscreen {
public:
    /// How far apart the mouse's two fingers start, in pixels.
    static constexpr float MouseFingerSpread = 120;
    /// A notch of the wheel spreads or closes the pinch by this share.
    static constexpr float PinchPerNotch = 0.1f;

    Touchscreen();

    std::span<const Touch> Touches() const { return _touches; }
    std::optional<Touch> Find(int fingerId) const;
    bool EmulatesWithMouse() const { return !_realFingers; }

    // For a device: shows in the next frame.
    void PressFinger(int fingerId, Vec2 position);
    void MoveFinger(int fingerId, Vec2 position);
    void LiftFinger(int fingerId, Vec2 position, bool canceled = false);

private:
    enum class MouseGesture { None, Finger, Pan, Pinch, Wheel };
    struct FingerEvent {
        int fingerId;
        Vec2 position;
        std::optional<TouchPhase> phase; ///< Began or Ended or Canceled; none for a move.
    };

    void BeginFrame();
    void ApplyFingers();
    void EmulateWithMouse(const Input& input);
    void SetFinger(int fingerId, Vec2 position, TouchPhase phase);
    std::vector<Vec2> MouseFingers(const Input& input) const;

    std::vector<FingerEvent> _pending;
    std::vector<Touch> _touches;
    bool _realFingers = false;
    MouseGesture _gesture = MouseGesture::None;
    Vec2 _gestureStart;
    float _spread = MouseFingerSpread;
    float _wheelNotches = 0; ///< Of the frame in which the wheel's fingers went down.
    SerialDisposable _everyFrame;
};

} // namespace Engine
