#include "scenes/shell/modal.h"

#include "anatomy/presentation/viewer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "scenes/kit/kit.h"

using namespace Engine;

namespace Scenes {

Utils::ModalHandler& AddModal(Scene& scene) {
    Node& modal = scene.AddNode("Modal");
    Node& panel = Kit::Panel(modal, "Panel",
                             {.size = {620, 0},
                              .metresPerUnit = 0.75f * Theme::MetresPerUnit,
                              .padding = 32,
                              .canvas = {.sortingOrder = 10, .alwaysOnTop = true}});
    // As the info bubble: at a desk nearer, over the hand menu, and smaller to look the same.
    if (!Viewer::InHeadset()) panel.SetLocalPosition({0, 0, -0.25f}).SetLocalScale(panel.LocalScale() * (0.5f / 0.75f));
    // It has no keys, and must not stand in the way of those behind it.
    for (const auto& collider : panel.GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(false);
    Ui::AddRect(panel, "Frame", Ui::Placement::Fill())
        .Add<Ui::Image>({.color = Theme::Accent, .radius = Theme::PanelRadius, .border = Theme::EdgeWidth});
    auto& text = Kit::Caption(panel, "Message", {}, {.fontSize = 28, .align = Align::Center});
    if (!Viewer::InHeadset()) modal.SetLayerRecursively(Layer::Docked);
    return modal.Add<Utils::ModalHandler>({.content = text});
}

} // namespace Scenes
