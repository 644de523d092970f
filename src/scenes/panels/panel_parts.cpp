/*
 * Places a work panel beside the body and makes the pager that such a panel can carry in its
 * heading. The stand chooses its place whenever it is enabled, by headset or window, and does not
 * follow the camera in between.
 */
#include "scenes/panels/panel_parts.h"

#include "anatomy/presentation/viewer.h"
#include "engine/render/camera.h"

using namespace Engine;

namespace Scenes {
namespace {

// Shared by the keys and the strut, so that the heading is as high without the pager as with it.
constexpr float KeySide = 48;

class PanelStand final : public Component {
    void OnEnable() override {
        const auto camera = Viewer::PlayerCamera();
        if (Viewer::InHeadset() || !camera) {
            GetNode().SetLocalPosition({0.62f, 0.5f, 0.05f}).SetLocalEulerAngles({35, 38, 0});
            return;
        }
        // The corner at the lower right, at a depth of 1 in front of the camera.
        const Vec3 corner = camera->ScreenToWorldPoint({camera->PixelSize().x, 0, 1});
        const Quat squareOn = camera->GetNode().Rotation();
        const float fit = Viewer::WindowFit(*camera);
        // The offset goes left by half of 800 plus 16 and up by 456 plus 16, in thousandths, so
        // the panel keeps a margin of 16. It is scaled like the panel, so the margin holds at
        // other fits.
        GetNode().SetPose({corner + squareOn * (Vec3(-0.416f, 0.472f, 0) * fit), squareOn}).SetLocalScale(fit);
        // Readable over the world, also inside the body at ant mode's scale.
        GetNode().SetLayerRecursively(Layer::Docked);
    }
};

} // namespace

Node& AddPanelStand(Node& anchor) {
    return anchor.AddChild("Stand").Add<PanelStand>().GetNode();
}

Pager AddPager(Node& parent) {
    Pager pager{.node = Kit::Row(parent, "Pages", {.spacing = 8})};
    // The heading keeps its height when the pager is hidden.
    Ui::AddRect(parent, "Strut", {.size = {1, KeySide}});
    // Keys and captions line up in the order of these calls.
    const auto key = [&](const char* name, const char* icon) -> auto& {
        return Kit::MenuButton(*pager.node, name,
                               {.icon = icon, .shape = Kit::KeyShape::Compact, .size = Vec2(KeySide)});
    };
    pager.previous = key("Previous page", "chevron_left");
    pager.page = Kit::Caption(*pager.node, "Page", {}, {.align = Align::Right, .size = {30, 0}});
    Kit::Caption(*pager.node, "Of", Kit::Literal("/"), {.color = Theme::TextMuted});
    pager.pageCount = Kit::Caption(*pager.node, "Page count", {}, {.size = {30, 0}});
    pager.next = key("Next page", "chevron_right");
    return pager;
}

} // namespace Scenes
