/*
 * Judges single stretches of a teleport arc, and shows an overlay on the ground that may be
 * teleported to. Linecast takes the first physics hit and joins the slope test and the walkable
 * test into one verdict. A new mesh or material, like enabling and disabling, goes through
 * RefreshOverlay, which shows the overlay only when both are present.
 */
#include "vr_input/teleport/vive_nav_mesh.h"

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;

namespace Teleport {
namespace {

/// The cosine of the steepest slope that counts as level: about 8 degrees.
constexpr float Level = 0.99f;
constexpr float OverlayHeight = 0.005f;

} // namespace

std::optional<ViveNavMesh::Landing> ViveNavMesh::Linecast(Vec3 from, Vec3 to) const {
    const LayerMask layers = InputSettings::Instance().TeleportLayerMask();
    const auto hit = Service<Physics>().Raycast({from, Normalized(to - from)}, glm::distance(from, to),
                                                IgnoreLayerMask() ? ~layers : layers, QueryTriggerInteraction());
    if (!hit) return {};
    // The normal's height is the cosine of the slope: a ramp of 10 degrees gives about 0.985 and
    // is refused, one of 5 degrees gives 0.996 and passes. A refused surface is still returned, so
    // it ends the arc.
    const bool tooSteep = IgnoreSlopedSurfaces() && hit->normal.y < Level;
    return Landing{hit->point, hit->normal, !tooSteep && PointOnNavMesh(*hit, SampleRadius())};
}

bool ViveNavMesh::PointOnNavMesh(const RaycastHit& hit, float maxDistance) const {
    // With the nav mesh ignored, the layer of the collider decides alone, and the distance plays
    // no part.
    if (InputSettings::Instance().IgnoreNavMesh())
        return hit.collider && hit.collider->GetNode().GetLayer() == Layer::NavMesh;
    return Service<Physics>().SampleWalkable(hit.point, maxDistance).has_value();
}

void ViveNavMesh::SetSelectableMesh(std::shared_ptr<Mesh> mesh) {
    _setup.selectableMesh = std::move(mesh);
    RefreshOverlay();
}

void ViveNavMesh::SetGroundMaterial(std::shared_ptr<Material> material) {
    _groundMaterial = std::move(material);
    // A new material does not know the current alpha yet, so it is written again.
    SetGroundAlpha(GroundAlpha());
    RefreshOverlay();
}

void ViveNavMesh::SetGroundAlpha(float alpha) {
    _setup.groundAlpha = alpha;
    if (_groundMaterial) _groundMaterial->SetFloat("_Alpha", alpha);
}

void ViveNavMesh::OnCreate() {
    _overlay = GetNode().AddChild("Ground overlay").SetPose({Direction::Up * OverlayHeight, {}}).Add<MeshRenderer>();
    // The alpha is written to a clone, which leaves the source material as it was.
    if (_setup.groundMaterialSource) SetGroundMaterial(_setup.groundMaterialSource->Clone());
}

void ViveNavMesh::RefreshOverlay() const {
    // A setter may run before OnCreate has made the overlay; its value then waits in the members.
    if (!_overlay) return;
    _overlay->SetMesh(_setup.selectableMesh);
    _overlay->SetMaterial(_groundMaterial);
    _overlay->SetEnabled(IsActiveAndEnabled() && _setup.selectableMesh && _groundMaterial);
}

} // namespace Teleport
