#include "scenes/panels/panel_parts.h"

#include "engine/devices/xr.h"

namespace Scenes {

Node& AddPanelStand(Node& anchor) {
    Node& stand = anchor.AddChild("Stand");
    // A flat screen shows a panel best square on; a head turns to it, and hands want it nearer and lower.
    Watch(stand, [] { return Service<Xr>().IsActive(); })
        .Subscribe([&stand](bool headset) {
            stand.SetLocalPosition(headset ? Vec3(0.5f, 0.95f, 0.1f) : Vec3(0.64f, 0.97f, 0.48f));
            stand.SetLocalEulerAngles(headset ? Vec3(0, 30, 0) : Vec3(14, 0, 0));
        })
        .AddTo(stand.Disposable());
    return stand;
}

Pager AddPager(Node& parent) {
    Pager pager{.node = Kit::Row(parent, "Pages", {.spacing = 8})};
    const auto key = [&](const char* name, const char* icon) -> auto& {
        return Kit::MenuButton(*pager.node, name, {.icon = icon, .shape = Kit::KeyShape::Compact, .size = Vec2(48)});
    };
    pager.previous = key("Previous page", "chevron_left");
    pager.page = Kit::Caption(*pager.node, "Page", {}, {.align = Align::Right, .size = {30, 0}});
    Kit::Caption(*pager.node, "Of", Kit::Literal("/"), {.color = Theme::TextMuted});
    pager.pageCount = Kit::Caption(*pager.node, "Page count", {}, {.size = {30, 0}});
    pager.next = key("Next page", "chevron_right");
    return pager;
}

} // namespace Scenes
