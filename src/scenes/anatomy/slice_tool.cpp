/*
 * Builds the square frame that is carried about to place a cut, and the cross-section tool that
 * owns one. AddFrame gives a node its visible bars, a thicker collider and a pane, and serves both
 * public functions. MakeSliceFrame adds what makes the frame grabbable, while AddSliceTool puts a
 * SlicePlane on it and hands that to a SliceHandler.
 */
#include "scenes/anatomy/slice_tool.h"

#include "anatomy/grabbables/grabable_item_behaviour.h"
#include "anatomy/grabbables/grabable_view.h"
#include "anatomy/slicing/slice_handler.h"
#include "anatomy/slicing/slice_plane.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {
namespace {

/// Below the ids of anatomy items.
constexpr std::uint32_t SlicePlaneId = 90'000;
constexpr float HalfSide = SliceFrameSide / 2;
constexpr Color FrameHighlight = Color::Hex(0xd8fff2);

/// A square of bars in the xz plane, with a grip in the middle of each.
std::shared_ptr<Mesh> Frame(float barRadius, float gripRadius) {
    // One bar radius is added at each end so that the bars meet at the corners: with 0.004, a bar
    // reaches 0.554 from its middle instead of 0.55.
    const auto bar = Primitives::Capsule(barRadius, 2 * (HalfSide + barRadius), 10);
    const auto grip = Primitives::Capsule(gripRadius, 0.16f, 16);
    MeshData frame;
    // The capsule is first laid along z, then turned by the yaw and moved out to its side. At yaw
    // 0 it lies along z at x = 0.55, and at yaw 90 along x.
    for (const float yaw : {0.f, 90.f, 180.f, 270.f}) {
        const Quat turn = Euler(0, yaw, 0);
        const Mat4 toSide =
            glm::translate(Mat4(1), turn * Vec3(HalfSide, 0, 0)) * glm::mat4_cast(turn * Euler(90, 0, 0));
        frame.Append(bar->Data(), toSide);
        frame.Append(grip->Data(), toSide);
    }
    return std::make_shared<Mesh>(std::move(frame));
}

/// The bars, of which only the thick twin catches rays, so that the cut inside can be pointed at; and a faint pane.
MeshRenderer& AddFrame(Node& plane) {
    auto& frame = plane.Add<MeshRenderer>(Frame(0.004f, 0.015f), Material::Lit(Theme::Accent));
    plane.Add<MeshCollider>({.mesh = Frame(0.02f, 0.03f)});
    plane.AddChild("Pane").Add<MeshRenderer>(Primitives::Box({2 * HalfSide, 0.0002f, 2 * HalfSide}),
                                             Material::Unlit(Theme::Accent.WithAlpha(0.015f)));
    return frame;
}

} // namespace

// OriginalColor is the accent that AddFrame gives the bars, so leaving the highlight brings back
// the first look. Call this once for a node, as each call adds another frame.
Views::GrabableItemBehaviour& MakeSliceFrame(Node& plane, std::uint32_t id) {
    auto& view = plane.Add<Views::GrabableViewBehaviour>(
        {.MeshRenderer = AddFrame(plane), .OriginalColor = Theme::Accent, .HighlightColor = FrameHighlight});
    return plane.Add<Views::GrabableItemBehaviour>({.id = id, .settings = {.IsSynced = true}, .grabableView = view});
}

SliceHandler& AddSliceTool(Node& parent, Vec3 start) {
    Node& tool = parent.AddChild("Slice tool");
    // `start` is set as a world position. The turn of -90 about x stands the flat frame upright,
    // with its y axis pointing to -z.
    Node& startPosition = tool.AddChild("Slice start").SetPosition(start).SetEulerAngles({-90, 0, 0});
    Node& planeNode = tool.AddChild("Slice plane").SetActive(false);
    auto& plane =
        planeNode.Add<Views::SlicePlane>({.meshRenderer = AddFrame(planeNode), .highlightColor = FrameHighlight});
    // The id has to be set before this function returns, because the caller enters the plane in
    // the object database under it.
    plane.SetId(SlicePlaneId);
    plane.SetSynced(true);
    return tool.Add<SliceHandler>({.slicePlane = plane, .sliceStartPosition = startPosition});
}

} // namespace Scenes
