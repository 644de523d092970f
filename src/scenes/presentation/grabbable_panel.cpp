/*
 * Gives a panel's root a box collider and a grabable item, and keeps the box fitted to the panel's
 * plate.
 */
#include "scenes/presentation/grabbable_panel.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/layout/rect_transform.h"
#include "vr_input/interaction/grabable_interactive_item.h"

using namespace Engine;

namespace Scenes {

void MakeGrabbable(Node& root, Node& panel) {
    // In the panel's units: its face lies before the plate's collider and behind those of the keys.
    constexpr float Front = -1, Depth = 16;
    auto& box = root.SetLayer(Layer::Ui).Add<BoxCollider>();
    auto& rect = *panel.Get<Ui::RectTransform>();
    // The layout can change the plate's size later, so the box follows it late in the frame.
    Watch(
        rect, [&rect] { return rect.GetRect(); }, Phase::LateFrame)
        .Subscribe([&box, &panel](Rect bounds) {
            // In panel units the box reaches from -1 to 15 in depth, hence its centre at 7; scale
            // and position convert this to the root's space.
            box.SetSize(Vec3(bounds.Size(), Depth) * panel.LocalScale());
            box.SetCenter(Vec3((bounds.min + bounds.max) / 2.f, Front + Depth / 2) * panel.LocalScale() +
                          panel.LocalPosition());
        })
        .AddTo(box.Disposable());
    root.Add<Views::GrabableInteractiveItem>({.throwEnabled = false, .isSimple = true}).SetSynced(false);
}

} // namespace Scenes
