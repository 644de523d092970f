#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/events/handlers.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Mobile::Presenters {
class MobileUiPresenter;
}

namespace Mobile::UI {

/// A one-finger drag, as the panel hears it.
struct PanGesture {
    enum class State { Began, Executing, Ended };
    State state = State::Executing;
    /// Since the last update, in the canvas's units.
    float deltaX = 0, deltaY = 0;
};

/// A panel that follows a finger's drag along one axis and, when the finger lifts, snaps open or closed and says
/// which. A drag on its handle drives it; the handle's node carries it. The presenter calls `Init`.
class TestSwipePanel final : public Engine::Component,
                             public Engine::Ui::IBeginDragHandler,
                             public Engine::Ui::IDragHandler,
                             public Engine::Ui::IEndDragHandler {
public:
    static constexpr Engine::Seconds SnapTime{0.3};
    /// A vertical panel let go below this closes.
    static constexpr float CloseBelow = -320;
    /// A vertical panel goes no higher than this.
    static constexpr float TopEdge = -40;
    /// The phone's closed place, where the info panel shows only the name.
    static constexpr Engine::Vec2 PhoneClosedPosition{0, -425};

    struct Setup {
        Engine::Ref<Engine::Ui::RectTransform> panel;
        bool horizontal = false, vertical = true;
        /// How far the panel opens; a tablet takes it from the panel's closed place.
        float finalPosition = 285;
        /// The one above, if not set.
        Engine::Ref<Presenters::MobileUiPresenter> uiPresenter;
    };
    explicit TestSwipePanel(Setup setup) : _setup(std::move(setup)) {}

    void Init();
    void PanGestureExecuted(const PanGesture& gesture);
    /// True when a swipe ended open, false when it ended closed.
    Engine::Observable<bool> IsPanelOpenedObservable() const { return _isPanelOpened; }
    /// Set while a structure stands isolated: the panel then always snaps open.
    bool IsolateModeActive = false;

    void OnBeginDrag(Engine::Ui::PointerEventData&) override {}
    void OnDrag(Engine::Ui::PointerEventData& pointer) override;
    void OnEndDrag(Engine::Ui::PointerEventData&) override { PanGestureExecuted({.state = PanGesture::State::Ended}); }

private:
    void Snap(Engine::Vec2 position, bool opened);

    Setup _setup;
    Engine::Subject<bool> _isPanelOpened;
    Engine::Vec2 _originalPosition{PhoneClosedPosition};
};

} // namespace Mobile::UI
