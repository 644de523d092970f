#pragma once

#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Views::UI {

/// On a menu entry's outer node, names the widget inside it.
class InteractiveUiElementReference final : public Engine::Component {
public:
    explicit InteractiveUiElementReference(Engine::Ref<InteractiveUIElement> widget = {})
        : _component(std::move(widget)) {}

    const Engine::Ref<InteractiveUIElement>& Component() const { return _component; }
    void FindUiElementReferenceInChildren() { FindInChildren<InteractiveUIElement>(); }
    /// Takes the first widget of one class, such as a system's entry.
    template <class Widget>
    void FindInChildren() {
        _component = GetNode().GetInChildren<Widget>(Engine::Inactive::Include);
    }

private:
    Engine::Ref<InteractiveUIElement> _component;
};

} // namespace Views::UI
