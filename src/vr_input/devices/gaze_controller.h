#pragma once

#include "engine/reactive/subject.h"
#include "engine/tween/tween.h"
#include "vr_input/controllers/interactive_object_controller.h"

namespace Controllers {

/// Choosing by looking: the gaze rests on a thing for a while.
class GazeController final : public InteractiveObjectController {
public:
    explicit GazeController(const Setup& setup) : InteractiveObjectController(setup) {}

    SupportedControllers Type() const override { return SupportedControllers::GazeController; }
    void InitRx() override;

    Engine::Seconds Delay() const { return _delay; }
    void SetDelay(Engine::Seconds delay) { _delay = delay; }
    /// Once for each thing that is looked at for the delay.
    Engine::Observable<Engine::Ref<Views::IGazeable>> OnLongGaze() const { return _onLongGaze; }
    /// From 0 to 1 over that time.
    const Engine::ReadOnlyReactiveProperty<float>& Progress() const { return _progress; }

private:
    void LookedAt(const Engine::Ref<Views::IGazeable>& item);

    Engine::Seconds _delay{1};
    Engine::Subject<Engine::Ref<Views::IGazeable>> _onLongGaze;
    Engine::ReactiveProperty<float> _progress;
    Engine::Tween _waiting;
};

} // namespace Controllers
