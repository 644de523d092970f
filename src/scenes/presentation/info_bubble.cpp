#include "scenes/presentation/info_bubble.h"

#include "anatomy/presentation/info_buble_handler.h"
#include "anatomy/presentation/viewer.h"
#include "scenes/kit/kit.h"
#include "scenes/presentation/grabbable_panel.h"

using namespace Engine;

namespace Scenes {

void BuildInfoBubble(Node& bubble) {
    bubble.SetActive(false);
    Node& panel = Kit::Panel(bubble, "Panel",
                             {.size = {620, 0},
                              .metresPerUnit = 0.75f * Theme::MetresPerUnit,
                              .padding = 32,
                              .canvas = {.sortingOrder = 10, .alwaysOnTop = true}});
    // At a desk it is drawn over the hand menu, so the pointer must meet it first: nearer, and smaller to look the
    // same.
    if (!Viewer::InHeadset()) panel.SetLocalPosition({0, 0, -0.25f}).SetLocalScale(panel.LocalScale() * (0.5f / 0.75f));
    // It often opens over other panels of the same colour.
    Ui::AddRect(panel, "Frame", Ui::Placement::Fill())
        .Add<Ui::Image>({.color = Theme::Accent, .radius = Theme::PanelRadius, .border = Theme::EdgeWidth});
    auto& text = Kit::Caption(panel, "Message", {}, {.fontSize = 28, .align = Align::Center});

    Node& keys = Kit::Row(panel, "Keys", {.padding = {104, 104, Theme::Gap, 0}});
    auto& yes = Kit::MenuButton(keys, "Yes", {.icon = "check", .flex = 1});
    auto& no = Kit::MenuButton(keys, "No", {.icon = "close", .caption = "btn_no", .flex = 1});
    // Over the docked panels too, which are drawn after the world.
    if (!Viewer::InHeadset()) bubble.SetLayerRecursively(Layer::Docked);
    MakeGrabbable(bubble, panel);
    bubble.Add<InfoBubleHandler>({.infoBubbleContent = text, .yesButton = yes, .noButton = no, .buttons = keys});
}

} // namespace Scenes
