#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Mobile::Actions::Interaction {

enum class TapEvent { None = 0, Tap = 1, DoubleTap = 2, All = -1 };

constexpr bool HasFlag(TapEvent events, TapEvent flag) {
    return (int(events) & int(flag)) != 0;
}

struct TapProcessorSettings {
    /// The longest press that still counts as a tap.
    Engine::Seconds SingleTapTime{0.075};
    /// The longest time from one release to the next that still makes a double tap.
    Engine::Seconds DoubleTapTime{0.25};
};

/// Turns a pressed state into taps and double taps, on its edges only; its owner updates it once a frame.
class TapProcessingModule final : public Engine::Object {
public:
    /// Double taps are this close together, in pixels.
    static constexpr float DoubleTapDistance = 75;

    struct Setup {
        TapProcessorSettings settings;
        std::function<bool()> pressed;
        std::function<Engine::Vec2()> position;
        /// Whether a control of the screen lies under that point; a tap begun there is the control's.
        std::function<bool(Engine::Vec2)> overControl = [](Engine::Vec2) { return false; };
    };
    explicit TapProcessingModule(Setup setup);

    void Update();
    Engine::Observable<> Tapped() const { return _tapped; }
    Engine::Observable<> DoubleTapped() const { return _doubleTapped; }
    /// Where the last press began, in pixels from the bottom left.
    Engine::Vec2 LastTapPosition() const { return _lastTapPosition; }
    TapProcessorSettings& Settings() { return _setup.settings; }

private:
    Setup _setup;
    Engine::Instant _lastTouchBeganTime, _lastTouchReleasedTime;
    bool _lastTouchState = false;
    Engine::Vec2 _touchPosition, _lastTapPosition;
    Engine::Subject<> _tapped, _doubleTapped;
};

} // namespace Mobile::Actions::Interaction
