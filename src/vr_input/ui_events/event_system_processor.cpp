/*
 * Turns a screen position, a button state and a scroll value into UI pointer events, one round per
 * Process call. The raycast comes first, since its front result is the target for the rest; press
 * or release, hover, drag and scroll follow in that order. One pointer record carries what is
 * pressed, dragged and hovered from call to call, so the steps depend on what earlier calls left
 * in it.
 */
#include "vr_input/ui_events/event_system_processor.h"

#include "engine/ui/events/event_system.h"

using namespace Engine;

namespace EventSystemHelpers {

using namespace Engine::Ui;

namespace {

constexpr float MultiClickTime = 0.3f;

} // namespace

void EventSystemProcessor::Process(Vec2 screenPosition, bool buttonPressed, Vec2 scrollValue) {
    BaseEventData update;
    Execute(_eventSystem.Selected(), &IUpdateSelectedHandler::OnUpdateSelected, update);

    _pointer.scrollDelta = scrollValue;
    _pointer.delta = screenPosition - std::exchange(_pointer.position, screenPosition);
    _eventSystem.RaycastAll(_pointer, _raycastResultCache);
    // An empty result must replace the last one, or the pointer would still seem to be over a
    // widget that it has left.
    _pointer.currentRaycast = _raycastResultCache.empty() ? RaycastResult{} : _raycastResultCache.front();

    // Only a change of the button counts, so holding it down does not press again.
    if (std::exchange(_lastButtonDown, buttonPressed) != buttonPressed) buttonPressed ? Press() : Release();
    ProcessMove(_pointer);
    ProcessDrag(_pointer);
    _scrollHandler = FindHandler<IScrollHandler>(_pointer.currentRaycast.node);
    if (scrollValue != Vec2()) Execute(_scrollHandler, &IScrollHandler::OnScroll, _pointer);
}

void EventSystemProcessor::Press() {
    const Ref<Node> under = _pointer.currentRaycast.node;
    _pointer.eligibleForClick = _pointer.useDragThreshold = true;
    _pointer.dragging = false;
    // A zero delta makes ProcessDrag return at once, so no drag can begin in the call that
    // presses.
    _pointer.delta = {};
    _pointer.pressPosition = _pointer.position;
    _pointer.pressRaycast = _pointer.currentRaycast;
    // Pressing anywhere that does not lead to the selected object drops the selection.
    if (FindHandler<ISelectHandler>(under) != _eventSystem.Selected()) _eventSystem.SetSelected(nullptr);

    Ref<Node> pressed = ExecuteHierarchy(under, &IPointerDownHandler::OnPointerDown, _pointer);
    // A widget that handles clicks but not presses is still recorded as pressed, so that repeated
    // clicks on it can be counted.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(under);
    const auto now = float(Time::Now(TimeBase::Unscaled).count());
    // Each press is timed from the one before: presses on one widget at 1.0, 1.2 and 1.4 seconds
    // count 1, 2 and 3, and another at 1.8 starts again at 1. Unscaled time keeps this the same
    // while the game is slowed.
    const bool again = pressed == _pointer.lastPress && now - _pointer.clickTime < MultiClickTime;
    _pointer.clickCount = again ? _pointer.clickCount + 1 : 1;
    _pointer.clickTime = now;

    _pointer.SetPointerPress(pressed);
    _pointer.rawPointerPress = under;
    _pointer.pointerClick = FindHandler<IPointerClickHandler>(under);
    _pointer.pointerDrag = FindHandler<IDragHandler>(under);
    Execute(_pointer.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, _pointer);
}

void EventSystemProcessor::Release() {
    const Ref<Node> under = _pointer.currentRaycast.node;
    // Noted before the handlers run and the fields are reset, as the drop and the end of the drag
    // both depend on it.
    const bool wasDragging = _pointer.pointerDrag && _pointer.dragging;
    Execute(_pointer.pointerPress, &IPointerUpHandler::OnPointerUp, _pointer);
    // A click needs the release to lead to the same click handler as the press, and ProcessDrag
    // must not have ruled it out.
    if (_pointer.eligibleForClick && FindHandler<IPointerClickHandler>(under) == _pointer.pointerClick)
        Execute(_pointer.pointerClick, &IPointerClickHandler::OnPointerClick, _pointer);
    if (wasDragging) ExecuteHierarchy(under, &IDropHandler::OnDrop, _pointer);

    _pointer.eligibleForClick = false;
    _pointer.SetPointerPress(nullptr);
    _pointer.rawPointerPress = _pointer.pointerClick = nullptr;
    // The drop is sent before the end of the drag, and the target is cleared only after both.
    if (wasDragging) Execute(_pointer.pointerDrag, &IEndDragHandler::OnEndDrag, _pointer);
    _pointer.dragging = false;
    _pointer.pointerDrag = nullptr;

    if (under == _pointer.pointerEnter) return;
    // Leaving everything first empties the hovered list, so parents that the old and new targets
    // share also hear an exit and a fresh enter, unlike in a plain move.
    MoveOnto(nullptr);
    MoveOnto(under);
}

void EventSystemProcessor::ProcessMove(PointerEventData& pointer) {
    MoveOnto(pointer.currentRaycast.node);
}

void EventSystemProcessor::ProcessDrag(PointerEventData& pointer) {
    if (pointer.delta == Vec2() || !pointer.pointerDrag) return;
    if (!pointer.dragging) {
        const float moved = glm::distance(pointer.pressPosition, pointer.position);
        // With a threshold of 10, moving from (0, 0) to (6, 8) covers exactly 10 and begins the
        // drag; anything shorter waits.
        if (pointer.useDragThreshold && moved < _eventSystem.DragThreshold()) return;
        Execute(pointer.pointerDrag, &IBeginDragHandler::OnBeginDrag, pointer);
        pointer.dragging = true;
    }
    // Dragging a list by one of its buttons is no click on that button.
    if (pointer.pointerPress != pointer.pointerDrag) {
        // The pressed widget is told of the release now, because clearing it means that Release
        // will no longer reach it.
        Execute(pointer.pointerPress, &IPointerUpHandler::OnPointerUp, pointer);
        pointer.eligibleForClick = false;
        pointer.SetPointerPress(nullptr);
        pointer.rawPointerPress = nullptr;
    }
    Execute(pointer.pointerDrag, &IDragHandler::OnDrag, pointer);
}

void EventSystemProcessor::MoveOnto(const Ref<Node>& target) {
    // An empty target is let through even if nothing was entered, and clears the hovered list.
    if (target && target == _pointer.pointerEnter) return;
    std::vector<Ref<Node>> chain;
    for (Ref<Node> node = target; node; node = node->Parent()) chain.push_back(node);

    // Innermost first; what both the old and the new target lie in hears nothing.
    const std::vector<Ref<Node>> before = std::exchange(_pointer.hovered, chain);
    for (const Ref<Node>& node : before)
        if (!std::ranges::count(chain, node)) Execute(node, &IPointerExitHandler::OnPointerExit, _pointer);
    // Changed between the two loops, so the record still names the old target during the exits and
    // the new one during the enters.
    _pointer.pointerEnter = target;
    for (const Ref<Node>& node : chain)
        if (!std::ranges::count(before, node)) Execute(node, &IPointerEnterHandler::OnPointerEnter, _pointer);
}

void EventSystemProcessor::UpdateModule() {
    // Losing focus ends a drag at once. The remembered button state stays, so a button that is
    // still held does not count as a new press afterwards.
    if (!_eventSystem.IsFocused() && _pointer.pointerDrag && _pointer.dragging) Release();
}

void EventSystemProcessor::ActivateModule() {
    // A selection that already exists is kept; the first one is only a default.
    if (_eventSystem.IsFocused() && !_eventSystem.Selected()) _eventSystem.SetSelected(_eventSystem.FirstSelected());
}

void EventSystemProcessor::DeactivateModule() {
    _scrollHandler = nullptr;
    // Every node still hovered gets its exit before the module goes quiet.
    MoveOnto(nullptr);
    _eventSystem.SetSelected(nullptr);
}

} // namespace EventSystemHelpers
