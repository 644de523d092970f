#include "vr_ui/menus/panels/menu_panel.h"

#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include <glm/gtx/easing.hpp>

namespace Views::UI {

void MenuPanel::Init() {
    if (std::exchange(_initialized, true)) return;
    for (const Ref<Node>& child : GetNode().Children()) {
        if (const auto panel = child->Get<MenuPanel>()) _panels.push_back(panel);
        if (const auto element = child->Get<InteractiveUIElement>()) {
            _menuElements.push_back({child->LocalPosition(), _setup.startPosition, element});
            child->SetLocalPosition(_setup.startPosition);
        }
    }
}

void MenuPanel::OpenPanel() {
    if (!_closed) return;
    Init();
    GetNode().SetActive(true);
    _closed = false;
    MoveElements(&MenuPanelElement::toPosition);
}

void MenuPanel::ClosePanel(bool setHandler) {
    if (std::exchange(_closed, true)) return;
    Init();
    for (const auto& panel : _panels)
        if (panel) panel->ClosePanel(true);
    if (!_menuElements.empty())
        MoveElements(&MenuPanelElement::fromPosition).OnComplete([this] { GetNode().SetActive(false); });
    if (setHandler && _setup.handler) _setup.handler->SetClicked(false);
}

Tween MenuPanel::MoveElements(Vec3 MenuPanelElement::* end) {
    _fold.Kill();
    std::vector<std::tuple<Ref<Node>, Vec3, Vec3>> moves;
    for (const MenuPanelElement& entry : _menuElements)
        if (entry.element)
            moves.emplace_back(entry.element->GetNode(), entry.element->GetNode().LocalPosition(), entry.*end);
    const auto step = [moves](float time) {
        for (const auto& [node, from, to] : moves)
            if (node) node->SetLocalPosition(glm::mix(from, to, glm::exponentialEaseOut(time)));
    };
    return _fold = TweenFloat(*this, 0, 1, _setup.duration, step).SetEase(Ease::Linear);
}

} // namespace Views::UI
