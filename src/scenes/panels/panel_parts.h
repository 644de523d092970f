#pragma once

#include "scenes/kit/kit.h"

namespace Scenes {

/// The menu puts a work panel's anchor low before the user. This child of it stands at eye level and to the right of
/// the body, with its origin in the middle of the panel's top edge.
Node& AddPanelStand(Node& anchor);

/// "‹ 1 / 3 ›"
struct Pager {
    Ref<Node> node;
    Ref<Views::UI::InteractiveMenuButton> previous, next;
    Ref<Ui::Text> page, pageCount;
};
Pager AddPager(Node& parent);

} // namespace Scenes
