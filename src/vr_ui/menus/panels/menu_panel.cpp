/*
 * Moves a panel's widgets between one shared start point and their own places with a single tween.
 * `Init` records the places and puts the widgets at the start; opening and closing then both go
 * through `MoveElements`, which sets out from where the widgets are, so either can interrupt the
 * other. `_closed` changes at the call and not at the end of the motion, and the node is
 * deactivated only when a fold completes.
 */
#include "vr_ui/menus/panels/menu_panel.h"

#include "engine/ui/layout/layout_group.h"
#include "vr_ui/widgets/base/interactive_ui_element_reference.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include <glm/gtx/easing.hpp>

using namespace Engine;

namespace Views::UI {

void MenuPanel::Init() {
    if (std::exchange(_initialized, true)) return;
    for (const Ref<Node>& child : GetNode().Children()) {
        if (const auto panel = child->Get<MenuPanel>()) _panels.push_back(panel);
        const auto reference = child->Get<InteractiveUiElementReference>();
        if (const auto element = reference ? reference->Component() : child->Get<InteractiveUIElement>()) {
            _menuElements.push_back({child->LocalPosition(), _setup.startPosition, element, child});
            child->SetLocalPosition(_setup.startPosition);
        }
    }
}

void MenuPanel::OnCreate() {
    Init();
    // One that was opened before it was ever active stays open.
    if (_closed) Fold();
}

void MenuPanel::OpenPanel() {
    if (!_closed) return;
    Init();
    // Cleared before the node turns active, since `OnCreate` may run at that point and would fold
    // a panel that still counts as closed.
    _closed = false;
    GetNode().SetActive(true);
    FollowLayout();
    MoveElements(&MenuPanelElement::toPosition);
}

void MenuPanel::ClosePanel(bool setHandler) {
    if (std::exchange(_closed, true)) return;
    Init();
    // Nested panels release their toggles whatever `setHandler` says; it governs only this panel's
    // own.
    for (const auto& panel : _panels)
        if (panel) panel->ClosePanel(true);
    Fold();
    if (setHandler && _setup.handler) _setup.handler->SetClicked(false);
}

void MenuPanel::Fold() {
    if (!_menuElements.empty())
        MoveElements(&MenuPanelElement::fromPosition).OnComplete([this] { GetNode().SetActive(false); });
}

Tween MenuPanel::MoveElements(Vec3 MenuPanelElement::* end) {
    _fold.Kill();
    std::vector<std::tuple<Ref<Node>, Vec3, Vec3>> moves;
    for (const MenuPanelElement& entry : _menuElements)
        if (entry.element && entry.node) moves.emplace_back(entry.node, entry.node->LocalPosition(), entry.*end);
    const auto step = [moves](float time) {
        for (const auto& [node, from, to] : moves)
            if (node) node->SetLocalPosition(glm::mix(from, to, glm::exponentialEaseOut(time)));
    };
    // Linear, because the step already bends the time: halfway through, the ease-out gives 1 -
    // 2^-5, about 0.97 of the way.
    return _fold = TweenFloat(*this, 0, 1, _setup.duration, step).SetEase(Ease::Linear);
}

void MenuPanel::FollowLayout() {
    const auto rect = GetNode().Get<Ui::RectTransform>();
    if (!rect || !GetNode().Get<Ui::LayoutGroup>()) return;
    // A layout writes a position only when it moves the node, and that may unfold a widget of a closed panel.
    rect->UpdateLayout();
    // During a fold the widgets stay where they are, so the opening goes on from there. At rest,
    // they are put back at the start in case the layout has moved them.
    const bool folded = !_fold.IsPlaying();
    for (MenuPanelElement& entry : _menuElements) {
        const auto placed = entry.node ? entry.node->Get<Ui::RectTransform>() : nullptr;
        if (!placed) continue;
        entry.toPosition = {placed->PlacedAt(), entry.toPosition.z};
        if (folded) entry.node->SetLocalPosition(entry.fromPosition);
    }
}

} // namespace Views::UI
