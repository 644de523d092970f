/*
 * Keeps one child node for each tracked plane, in a map by plane id, and rebuilds it from the
 * plane's outline whenever the session reports a change. A sheet is the rectangle around the
 * outline, not the outline itself.
 */
#include "mobile/ar/ar_tracked_planes.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/world.h"
using namespace Engine;

namespace {

constexpr Color Sheet = Color::Hex(0x7fd3f7, 0.2f);
/// Above the surface, so that the sheet is not lost in the floor that it lies on.
constexpr float Lift = 0.005f;

} // namespace

void ArTrackedPlanes::OnCreate() {
    Service<ArSession>()
        .PlanesChanged()
        .Subscribe([this](const ArPlanesChanged& change) { OnPlanesChanged(change); })
        .AddTo(Disposable());
}

std::vector<Ref<Node>> ArTrackedPlanes::Trackables() const {
    std::vector<Ref<Node>> nodes;
    for (const auto& [id, sheet] : _sheets)
        if (sheet) nodes.push_back(sheet);
    return nodes;
}

void ArTrackedPlanes::OnPlanesChanged(const ArPlanesChanged& change) {
    // Removals go first, so an id that is both removed and added in one event ends with a sheet.
    for (const ArPlane& plane : change.removed)
        if (const auto found = _sheets.find(plane.id); found != _sheets.end()) {
            if (found->second) found->second->Destroy();
            _sheets.erase(found);
        }
    for (const ArPlane& plane : change.added) Place(plane);
    for (const ArPlane& plane : change.updated) Place(plane);
}

void ArTrackedPlanes::Place(const ArPlane& plane) {
    // Without corners there is no rectangle to work out, and a sheet already there stays as it
    // was.
    if (plane.polygon.empty()) return;
    Vec2 low = plane.polygon.front(), high = low;
    for (const Vec2 corner : plane.polygon) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // For a new id this inserts an empty reference, which the next test takes as not yet shown.
    Ref<Node>& sheet = _sheets[plane.id];
    // A surface that grows keeps whether it shows.
    const bool shown = sheet ? sheet->IsActiveSelf() : ShowFound;
    if (sheet) sheet->Destroy();
    sheet = GetNode().AddChild("Plane " + std::to_string(plane.id));
    sheet->SetPose(plane.pose);
    // Corners from (-1, 0) to (3, 2) give a 4 by 2 sheet centred at (1, 2 / 2) in the plane's own
    // space.
    sheet->AddChild("Sheet")
        .SetLocalPosition({(low.x + high.x) / 2, Lift, (low.y + high.y) / 2})
        .Add<MeshRenderer>(Primitives::Floor(high - low), Material::Unlit(Sheet));
    sheet->SetActive(shown);
}
