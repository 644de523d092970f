/*
 * Provides the small balls with a toggle above them by which parts are unfolded. AddSpherePool
 * hands BuildSphere to the pool handler as a template function. BuildSphere fills the node it is
 * given with toggle, ball and collider, and ties them together in one AnatomySphereItem.
 */
#include "scenes/anatomy/manipulation_sphere.h"

#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/disassembly/disassemble_sphere_pool_handler.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "foundation/localization/localized_text.h"
#include "scenes/kit/keys.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr float BallRadius = 0.018f;
constexpr float ToggleScale = 0.8f * Theme::MetresPerUnit;
const Vec2 ToggleSize{230, 56};

/// With tilted rings, which show that it turns.
Node& AddBall(Node& sphere) {
    Node& ball = sphere.AddChild("Ball");
    ball.Add<MeshRenderer>(Primitives::Sphere(BallRadius, 24), Material::Lit(Theme::Accent));
    // The ring's radius is 0.018 * 1.3 = 0.0234, which leaves a narrow gap round the ball. Both
    // rings share this mesh and differ only in tilt.
    const auto ring = Primitives::Torus(BallRadius * 1.3f, BallRadius * 0.07f, 32, 6);
    for (const float tilt : {-30.f, 30.f})
        ball.AddChild("Ring").SetLocalEulerAngles({0, 0, tilt}).Add<MeshRenderer>(ring, Material::Lit(Theme::Text));
    return ball;
}

void BuildSphere(Node& sphere) {
    Node& holder = sphere.AddChild("Toggle");
    // The surface is raised by half its scaled height, 56 * 0.8 / 2 = 22.4 theme units, which puts
    // its lower edge on the holder.
    Node& surface = Kit::Surface(holder, "Surface", ToggleSize, ToggleScale);
    // It stands on its holder, so that it grows away from the item and the ball.
    surface.SetLocalPosition(Direction::Up * (ToggleSize.y * ToggleScale / 2));
    auto& toggle =
        Kit::MenuToggle(surface, "Unfold", {.icon = "open_in_full", .caption = "btnunfold", .size = ToggleSize},
                        {.onIcon = "close_fullscreen"});

    // The text is searched for among inactive nodes too, so it is found even while hidden. The
    // collider's radius, 0.018 * 1.4 = 0.0252, takes in the rings as well as the ball.
    sphere.Add<Views::AnatomySphereItem>(
        {.unfoldToggle = toggle,
         .toggleHolder = holder,
         .toggleText = toggle.GetNode().GetInChildren<Localization::LocalizedText>(Inactive::Include),
         .ball = AddBall(sphere),
         .colliderSphere = sphere.Add<SphereCollider>({.radius = BallRadius * 1.4f})});
}

} // namespace

DisassembleSpherePoolHandler& AddSpherePool(Node& parent) {
    return parent.AddChild("Manipulation spheres").Add<DisassembleSpherePoolHandler>({.sphereTemplate = BuildSphere});
}

} // namespace Scenes
