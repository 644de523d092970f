/*
 * Puts together the two teleport markers from unlit meshes, each piece a child node of the marker
 * it is given. The accent colour marks the target, the danger colour the refusal.
 */
#include "scenes/rig/teleport_markers.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {
namespace {

Node& AddPiece(Node& marker, std::string name, std::shared_ptr<Mesh> mesh, Color color) {
    return marker.AddChild(std::move(name)).Add<MeshRenderer>(std::move(mesh), Material::Unlit(color)).GetNode();
}

} // namespace

void BuildTeleportTarget(Node& marker) {
    AddPiece(marker, "Rim", Primitives::Torus(0.28f, 0.012f), Theme::Accent);
    // The disc fills the space between centre and rim: its radii, 0.05 and 0.28, must follow
    // theirs.
    AddPiece(marker, "Disc", Primitives::Ring(0.05f, 0.28f), Theme::Accent.WithAlpha(0.25f));
    AddPiece(marker, "Centre", Primitives::Ring(0, 0.05f), Theme::Accent);
}

void BuildTeleportRefusal(Node& marker) {
    AddPiece(marker, "Rim", Primitives::Torus(0.18f, 0.012f), Theme::Danger);
    // Two bars, crossed at right angles, reach 0.12 from the middle and so stay within the rim's
    // 0.18.
    for (const float yaw : {45.f, -45.f})
        AddPiece(marker, "Bar", Primitives::Box({0.24f, 0.01f, 0.03f}), Theme::Danger).SetLocalEulerAngles({0, yaw, 0});
}

} // namespace Scenes
