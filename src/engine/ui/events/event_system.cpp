/*
 * Keeps the one selected node, and merges the hits of the active raycasters into one list, topmost
 * first.
 */
#include "engine/ui/events/event_system.h"

#include "engine/scene/world.h"
#include "engine/ui/events/raycaster.h"

#include <map>

namespace Engine::Ui {

EventSystem& EventSystem::Current() {
    return Service<EventSystem>();
}

void EventSystem::SetSelected(const Ref<Node>& node) {
    if (_selected == node) return;
    BaseEventData event;
    // The new selection is stored before the deselect event goes out, so a handler may select
    // something else meanwhile. The select event is then sent only if this node is still the
    // selected one.
    Execute(std::exchange(_selected, node), &IDeselectHandler::OnDeselect, event);
    if (_selected == node) Execute(node, &ISelectHandler::OnSelect, event);
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    results.clear();
    for (const Ref<Raycaster>& raycaster : FindAll<Raycaster>())
        if (raycaster->IsActiveAndEnabled()) raycaster->Raycast(pointer, results);

    std::multimap<std::pair<int, float>, RaycastResult> sorted; // Equal ones keep their order.
    // Negating the order puts higher ones first, and distance decides between equals: order 5 at
    // distance 9 comes before order 1 at distance 2.
    for (const RaycastResult& hit : results) sorted.emplace(std::pair(-hit.sortingOrder, hit.distance), hit);
    results.clear();
    for (const auto& entry : sorted) results.push_back(entry.second);
    _pointed = results.empty() ? nullptr : results.front().node;
}

void Submit(const Ref<Node>& node) {
    BaseEventData event;
    Execute(node, &ISubmitHandler::OnSubmit, event);
}

} // namespace Engine::Ui
