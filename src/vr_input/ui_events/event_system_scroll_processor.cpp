/*
 * Finds the scroll handler under the ray and, while the owner's callback says that the user is
 * scrolling, sends it the current value.
 */
#include "vr_input/ui_events/event_system_scroll_processor.h"

#include "engine/ui/events/handlers.h"
#include "vr_input/ui_events/blank_raycaster.h"

using namespace Engine;

namespace EventSystemHelpers {

EventSystemScrollProcessor::EventSystemScrollProcessor(std::function<bool()> isScrolling,
                                                       std::function<Vec2()> scrollValue,
                                                       std::function<RaycastHit()> raycastHit, Camera& camera)
    : _isScrolling(std::move(isScrolling)),
      _scrollValue(std::move(scrollValue)),
      _raycastHit(std::move(raycastHit)),
      _pointer(Utilities::EventSystemHelpers::BlankRaycaster::PointerFor(camera)) {}

void EventSystemScrollProcessor::Update() {
    const Ref<Collider> collider = _raycastHit().collider;
    // The search runs again just when the collider changes; a ray that leaves everything clears
    // the target.
    if (std::exchange(_lastCollider, collider) != collider)
        _scrollTarget = collider ? Ui::FindHandler<Ui::IScrollHandler>(collider->GetNode()) : nullptr;
    // Checked after the search, so `ScrollTarget` is up to date before the first scroll.
    if (!_scrollTarget || !_isScrolling()) return;
    _pointer.scrollDelta = _scrollValue();
    Ui::ExecuteHierarchy(_scrollTarget, &Ui::IScrollHandler::OnScroll, _pointer);
}

} // namespace EventSystemHelpers
