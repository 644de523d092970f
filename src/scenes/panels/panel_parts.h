#pragma once

#include "scenes/kit/kit.h"

namespace Scenes {

/// The menu puts a work panel's anchor low before the user. Whenever it is shown, this child of it goes to the right of
/// the body: like a lectern in a headset, and in a window to the corner under the info monitor, which has room for 800
/// by 456 units. Its origin is the middle of the panel's top edge.
Engine::Node& AddPanelStand(Engine::Node& anchor);

/// "‹ 1 / 3 ›"
struct Pager {
    Engine::Ref<Engine::Node> node;
    Engine::Ref<Views::UI::InteractiveMenuButton> previous, next;
    Engine::Ref<Engine::Ui::Text> page, pageCount;
};
Pager AddPager(Engine::Node& parent);

} // namespace Scenes
