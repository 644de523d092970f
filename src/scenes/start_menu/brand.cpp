/*
 * Draws the emblem as a square rounded into a disc, with the product's icon at 68% of its size.
 */
#include "scenes/start_menu/brand.h"

#include "scenes/kit/panels.h"

using namespace Engine;

namespace Scenes {

Node& AddEmblem(Node& parent, float size) {
    Node& disc = Ui::AddRect(parent, "Emblem", {.size = Vec2(size)});
    disc.Add<Ui::Image>({.color = Theme::Accent, .radius = size});
    Kit::IconImage(disc, ProductIcon, size * 0.68f, Theme::Panel);
    return disc;
}

} // namespace Scenes
