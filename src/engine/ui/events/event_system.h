#pragma once

#include "engine/ui/events/handlers.h"

namespace Engine::Ui {

/// The selection, and the search for what is under a pointer; a service of the `World`. It reads no device: whoever
/// does keeps a `PointerEventData` and sends the events with `Execute`.
class EventSystem {
public:
    static EventSystem& Current();

    /// Whether the application has the user's input.
    bool IsFocused() const { return _focused; }
    void SetFocused(bool focused) { _focused = focused; }
    /// In pixels.
    float DragThreshold() const { return 10; }

    const Ref<Node>& Selected() const { return _selected; }
    /// Sends deselect and select, if it is a change.
    void SetSelected(const Ref<Node>& node);
    const Ref<Node>& FirstSelected() const { return _firstSelected; }
    void SetFirstSelected(Ref<Node> node) { _firstSelected = std::move(node); }

    /// Replaces `results` with everything under the pointer, topmost first.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results);
    /// What was topmost in the latest `RaycastAll`.
    const Ref<Node>& Pointed() const { return _pointed; }

private:
    Ref<Node> _selected, _firstSelected, _pointed;
    bool _focused = true;
};

/// Sends the submit event to one node.
void Submit(const Ref<Node>& node);

} // namespace Engine::Ui
