#pragma once

#include "anatomy/grabbables/grabable_view.h"
#include "engine/tween/tween.h"
#include "vr_input/interaction/interactive_object.h"

namespace Views {

/// A plane that can be carried and lights up under the pointer, as an interactive object with all its streams. A
/// `GrabableItemBehaviour` with a `GrabableViewBehaviour` is the lighter form of the same.
class SlicePlane final : public ThrowableObject {
public:
    static constexpr Engine::Seconds AnimationTime{0.3};
    struct Setup {
        Engine::Ref<Engine::MeshRenderer> meshRenderer;
        Engine::Color highlightColor;
    };
    explicit SlicePlane(Setup setup);

    Engine::Color OriginalColor() const { return _look.OriginalColor; }
    void SetOriginalColor(Engine::Color color) { _look.OriginalColor = color; }

    bool ThrowEnabled() const override { return false; }
    void OnHoldStarted() override;
    void OnHoldCompleted() override;
    using InteractiveObject::OnGazeOff;
    using InteractiveObject::OnGazeOn;
    using InteractiveObject::OnTouchOff;
    using InteractiveObject::OnTouchOn;

private:
    void OnGazeOn(unsigned gazeCount) override;
    void OnGazeOff(unsigned gazeCount) override;
    void OnTouchOn(unsigned touchCount) override;
    void OnTouchOff(unsigned touchCount) override;
    void SetVisual(unsigned gazeCount, unsigned touchCount, unsigned grabCount);

    GrabableViewSettings _look;
    Engine::Tween _colorTweener;
};

} // namespace Views
