#pragma once

#include "engine/reactive/subject.h"
#include "vr_input/elements/axis_2d.h"
#include "vr_input/elements/button.h"

namespace InputElements {

/// A pad that knows where a finger is; it may also feel the touch, be pressed, and follow further fingers.
class Touchpad final : public Axis2D {
public:
    Touchpad(const Engine::Observable<Engine::Vec2>& axis, std::unique_ptr<Button> press,
             std::unique_ptr<Button> touch);

    // Each is null if it has none.
    Button* Press() const { return _press.get(); }
    Button* Touch() const { return _touch; }

    /// From where the finger came down to where it left. A pad that feels no touch swipes like a stick.
    Engine::Observable<Swipe> OnSwipe() const override;

    void AddMultiTouch(const Engine::Observable<Engine::Vec2>& axis, std::unique_ptr<Button> touch);
    // By finger, of which the first is the pad's own. They throw `std::out_of_range` for one that it does not follow.
    const Engine::ReadOnlyReactiveProperty<Engine::Vec2>& ValueId(std::size_t touchId) const;
    Engine::Observable<> OnMoveStartedId(std::size_t touchId) const;
    Engine::Observable<> OnMoveCompletedId(std::size_t touchId) const;
    Button& TouchId(std::size_t touchId) const { return *_touches.at(touchId); }

    void SetEnabled(bool enabled) override;

private:
    void Touched(bool touched);

    const std::unique_ptr<Button> _press;
    Button* const _touch;
    std::vector<std::unique_ptr<Button>> _touches;
    std::vector<std::unique_ptr<AxisEvents<Engine::Vec2>>> _furtherFingers;
    std::optional<Engine::Vec2> _touchedAt;
    Engine::Subject<Swipe> _onTouchSwipe;
    std::int64_t _touchFrame = 0;
    Engine::CompositeDisposable _disposable;
};

} // namespace InputElements
