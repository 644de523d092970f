/*
 * Scrolls content by changing its anchored position, which `MoveTo` keeps within the range that
 * `Travel` gives. Dragging holds the gripped point under the pointer and measures a speed; after
 * release, the late frame step lets the content glide, then updates the bar.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/ui/controls/slider.h"
#include "engine/ui/layout/rect_transform.h"

namespace Engine::Ui {
namespace {

constexpr float SpeedLeftAfterASecond = 0.135f;
constexpr float SmallestHandle = 0.1f;

} // namespace

ScrollView::ScrollView(Setup setup)
    : _setup(std::move(setup)), _viewport(Content().GetNode().Parent()->GetOrAdd<RectTransform>()) {
    Content().SetPlacement({.anchorMin = {0, _setup.vertical ? 1 : 0},
                            .anchorMax = {_setup.horizontal ? 0 : 1, 1},
                            .pivot = {0, 1},
                            .fitWidth = _setup.horizontal,
                            .fitHeight = _setup.vertical});
    if (_setup.verticalBar)
        _setup.verticalBar->ValueChanged()
            .Subscribe([this](float value) { SetVerticalPosition(value); })
            .AddTo(Disposable());
}

// Content of 500 by 500 in a viewport of 300 by 300 gives (-200, 200), since it moves left and up.
// An axis that fits gives 0.
Vec2 ScrollView::Travel() const {
    return glm::max(Content().Size() - _viewport->Size(), 0.f) * Vec2(-1, 1);
}

float ScrollView::Fraction(int axis) const {
    const float travel = Travel()[axis];
    return travel == 0 ? 0 : Clamp01(Content().AnchoredPosition()[axis] / travel);
}

void ScrollView::SetFraction(int axis, float fraction) {
    Vec2 position = Content().AnchoredPosition();
    position[axis] = Travel()[axis] * fraction;
    _velocity[axis] = 0;
    MoveTo(position);
}

void ScrollView::MoveTo(Vec2 position) {
    const Vec2 travel = Travel();
    Content().SetAnchoredPosition(glm::clamp(position, Vec2(travel.x, 0), Vec2(0, travel.y)));
}

void ScrollView::OnBeginDrag(PointerEventData& pointer) {
    if (const auto point = _viewport->LocalPoint(pointer.PressRay())) _grip = *point - Content().AnchoredPosition();
}

void ScrollView::OnDrag(PointerEventData& pointer) {
    if (const auto point = _viewport->LocalPoint(pointer.PressRay()); point && _grip) MoveTo(*point - *_grip);
}

void ScrollView::OnScroll(PointerEventData& pointer) {
    const Vec2 notches = pointer.scrollDelta;
    // Without vertical scrolling, an ordinary wheel moves the content sideways.
    const Vec2 step = _setup.vertical ? -notches : Vec2(notches.y - notches.x, 0);
    _velocity = {};
    MoveTo(Content().AnchoredPosition() + step * _setup.scrollSensitivity);
}

void ScrollView::OnLateFrame() {
    const float delta = Time::UnscaledDelta();
    const Vec2 position = Content().AnchoredPosition();
    if (_grip) {
        // Smooths the speed over several frames: at a delta of 0.02 the newest reading weighs 0.2.
        if (delta > 0) _velocity = Lerp(_velocity, (position - _lastPosition) / delta, delta * 10);
    } else {
        // Raising to the power of delta makes the decay independent of the frame rate: 1000 units
        // a second become 135 after one second.
        _velocity *= glm::length(_velocity) < 1 ? 0 : std::pow(SpeedLeftAfterASecond, delta);
        MoveTo(position + _velocity * delta); // Also pulls in content that has shrunk.
    }
    _lastPosition = Content().AnchoredPosition();

    if (const Ref<ScrollBar>& bar = _setup.verticalBar) {
        const float hidden = Travel().y;
        bar->GetNode().SetActive(hidden > 0);
        if (hidden <= 0) return;
        bar->SetHandleSize(std::max(1 - hidden / Content().Size().y, SmallestHandle));
        // Silent, because the bar's event would set the position and so stop the glide.
        bar->SetValue(VerticalPosition(), Notify::No);
    }
}

void ScrollView::OnDisable() {
    // Forgets the drag and the glide, so that neither goes on when the view is enabled again.
    _grip.reset();
    _velocity = {};
}

} // namespace Engine::Ui
