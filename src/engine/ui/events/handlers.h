#pragma once

#include "engine/core/log.h"
#include "engine/ui/events/pointer_event_data.h"

/// A component takes an event by implementing its interface. An event is named by its method:
/// `ExecuteHierarchy(node, &IPointerDownHandler::OnPointerDown, pointer)`.
namespace Engine::Ui {

// clang-format off
struct IPointerEnterHandler { virtual void OnPointerEnter(PointerEventData& pointer) = 0; };
struct IPointerExitHandler { virtual void OnPointerExit(PointerEventData& pointer) = 0; };
struct IPointerDownHandler { virtual void OnPointerDown(PointerEventData& pointer) = 0; };
struct IPointerUpHandler { virtual void OnPointerUp(PointerEventData& pointer) = 0; };
struct IPointerClickHandler { virtual void OnPointerClick(PointerEventData& pointer) = 0; };
struct IInitializePotentialDragHandler { virtual void OnInitializePotentialDrag(PointerEventData& pointer) = 0; };
struct IBeginDragHandler { virtual void OnBeginDrag(PointerEventData& pointer) = 0; };
struct IDragHandler { virtual void OnDrag(PointerEventData& pointer) = 0; };
struct IEndDragHandler { virtual void OnEndDrag(PointerEventData& pointer) = 0; };
struct IDropHandler { virtual void OnDrop(PointerEventData& pointer) = 0; };
struct IScrollHandler { virtual void OnScroll(PointerEventData& pointer) = 0; };
struct IUpdateSelectedHandler { virtual void OnUpdateSelected(BaseEventData& event) = 0; };
struct ISelectHandler { virtual void OnSelect(BaseEventData& event) = 0; };
struct IDeselectHandler { virtual void OnDeselect(BaseEventData& event) = 0; };
struct ISubmitHandler { virtual void OnSubmit(BaseEventData& event) = 0; };
// clang-format on

/// The active and enabled handlers on a node, which may be empty or dead.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<Node>& node) {
    if (!node) return {};
    std::vector<Ref<Handler>> handlers = node->GetAll<Handler>();
    std::erase_if(handlers,
                  [](const auto& handler) { return !handler.template As<Component>()->IsActiveAndEnabled(); });
    return handlers;
}

/// The nearest node, from `node` up, that has such a handler.
template <class Handler>
Ref<Node> FindHandler(Ref<Node> node) {
    while (node && HandlersOn<Handler>(node).empty()) node = node->Parent();
    return node ? node : nullptr;
}

/// Sends an event to the handlers on one node. False if it has none.
template <class Handler, class Data>
bool Execute(const Ref<Node>& node, void (Handler::*event)(Data&), std::type_identity_t<Data>& data) {
    const auto handlers = HandlersOn<Handler>(node);
    for (const Ref<Handler>& handler : handlers) Log::Guarded("a widget's event", [&] { (*handler.*event)(data); });
    return !handlers.empty();
}

/// Sends an event to the nearest node, from `node` up, that handles it, and returns that node.
template <class Handler, class Data>
Ref<Node> ExecuteHierarchy(const Ref<Node>& node, void (Handler::*event)(Data&), std::type_identity_t<Data>& data) {
    const Ref<Node> target = FindHandler<Handler>(node);
    Execute(target, event, data);
    return target;
}

} // namespace Engine::Ui
