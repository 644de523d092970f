/*
 * Turns finger drags into moves of the panel and, on release, into a glide to its open or closed
 * place. `OnDrag` and the end of a drag both go through `PanGestureExecuted`, which moves the
 * panel or picks the place for `Snap`. `Init` sets the closed place that these choices are
 * measured from.
 */
#include "mobile_ui/ui/swipe_panel.h"

#include "engine/ui/events/pointer_event_data.h"
#include "engine/ui/layout/rect_transform.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
using namespace Engine;

namespace Mobile::UI {

// On a tablet the panel must stand closed when this runs, as its place is taken for the closed
// one: an x of -300 gives an opening of 300.
void TestSwipePanel::Init() {
    if (!_setup.uiPresenter) _setup.uiPresenter = GetNode().GetInParents<Presenters::MobileUiPresenter>();
    if (_setup.uiPresenter && _setup.uiPresenter->UiMode() == Presenters::UiMode::Tablet) {
        _originalPosition = _setup.panel->AnchoredPosition();
        _setup.finalPosition = std::abs(_originalPosition.x);
    } else {
        _originalPosition = PhoneClosedPosition;
    }
}

void TestSwipePanel::OnDrag(Ui::PointerEventData& pointer) {
    // The finger moves in pixels, and the panel in the canvas's units.
    const float scale = _setup.panel->GetNode().Scale().x;
    const Vec2 delta = scale > 0 ? pointer.delta / scale : pointer.delta;
    PanGestureExecuted({.state = PanGesture::State::Executing, .deltaX = delta.x, .deltaY = delta.y});
}

void TestSwipePanel::PanGestureExecuted(const PanGesture& gesture) {
    Ui::RectTransform& panel = *_setup.panel;
    const Vec2 at = panel.AnchoredPosition();
    // At the limit just the outward move is dropped, so the finger can still pull the panel back.
    if (gesture.state == PanGesture::State::Executing) {
        Vec2 move{0, 0};
        if (_setup.horizontal) {
            move.x = gesture.deltaX;
            if (at.x >= _setup.finalPosition && gesture.deltaX > 0) move = {0, 0};
        }
        if (_setup.vertical) {
            move.y += gesture.deltaY;
            // Not past the open edge; a sideways part of the move goes too.
            if (at.y >= TopEdge && gesture.deltaY > 0) move = {0, 0};
        }
        panel.SetAnchoredPosition(at + move);
        return;
    }
    if (gesture.state != PanGesture::State::Ended) return;
    const Vec2 closed = _originalPosition;
    if (_setup.horizontal) {
        // Closed at -300, the panel closes when let go at 99 and opens to 300 from 100 on.
        if (at.x < std::abs(closed.x / 3) && !IsolateModeActive)
            Snap(closed, false);
        else
            Snap(-closed, true);
    }
    if (_setup.vertical) {
        // With the phone's defaults, -321 closes to -425, while -320 opens to -425 + 285 = -140.
        if (panel.AnchoredPosition().y < CloseBelow)
            Snap(closed, false);
        else
            Snap({closed.x, closed.y + _setup.finalPosition}, true);
    }
}

void TestSwipePanel::Snap(Vec2 position, bool opened) {
    const Ref<Ui::RectTransform> panel = _setup.panel;
    const Ref<const Object> id(*panel);
    // A glide still running would pull against the new one.
    KillTweens(id);
    TweenValue(
        *panel, [panel] { return panel->AnchoredPosition(); }, [panel](Vec2 at) { panel->SetAnchoredPosition(at); },
        position, SnapTime)
        .SetId(id);
    // Announced as the glide starts, not when it arrives.
    _isPanelOpened.OnNext(opened);
}

} // namespace Mobile::UI
