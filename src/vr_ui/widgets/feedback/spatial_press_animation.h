#pragma once

#include "vr_ui/widgets/feedback/selectable_extensions.h"

namespace UI {

/// Lifts a screen control on a world canvas while it is highlighted, so that a press pushes it back.
class SpatialPressAnimation final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Selectable> selectable;
        float zOffset = 0; ///< Its local z while lifted.
        Engine::Seconds duration{0.1};
    };
    explicit SpatialPressAnimation(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Setup _setup;
    Utilities::SelectionState _lastSelectionState = Utilities::SelectionState::Normal;
    Engine::Tween _tween;
    float _zOriginal = 0;
};

} // namespace UI
