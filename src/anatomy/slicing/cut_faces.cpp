/*
 * Turns resting cuts into flat meshes and hands them to the structures. Build copies what it needs
 * into Cut records, computes the faces on a worker, and then sets them in portions over several
 * frames. The generation counter ties it together: Build and Clear both raise it, and a Build that
 * finds it changed stops setting faces.
 */
#include "anatomy/slicing/cut_faces.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/slicing/cross_section.h"
#include "engine/tasks/waits.h"

using namespace Engine;

namespace {

constexpr std::size_t FacesInFrame = 40;
/// A face is sunk into the kept side by this share of its width, so that a vessel's lies in front of its organ's.
constexpr float Sinking = 0.006f, LeastSinking = 0.00002f;

struct Cut {
    std::shared_ptr<const Mesh> solid;
    Plane plane; ///< In the mesh's space.
};

float Area(const MeshData& figure) {
    float doubled = 0;
    for (std::size_t first = 0; first < figure.indices.size(); first += 3) {
        const auto corner = [&](std::size_t index) { return figure.positions[figure.indices[first + index]]; };
        doubled += glm::length(glm::cross(corner(1) - corner(0), corner(2) - corner(0)));
    }
    return doubled / 2;
}

std::shared_ptr<Mesh> FaceOf(const Cut& cut) {
    MeshData face = CrossSection(cut.solid->Data(), cut.plane);
    if (face.indices.empty()) return nullptr;
    // The root of the area stands for the width: a face of area 0.01 sinks by 0.00002 + 0.006 *
    // 0.1 = 0.00062 in the mesh's units.
    const float depth = LeastSinking + Sinking * std::sqrt(Area(face));
    for (Vec3& position : face.positions) position += cut.plane.normal * depth;
    return std::make_shared<Mesh>(std::move(face), Mesh::Lifetime::Brief);
}

} // namespace

Task<> CutFaces::Build(std::vector<Item> items, Plane plane) {
    const std::uint64_t generation = ++_generation;
    std::vector<Cut> cuts;
    for (const Item& item : items) {
        // The plane is converted here, before the worker starts, so that the worker needs no node.
        const Node& node = item->GetNode();
        cuts.push_back({item->OriginalMesh(),
                        {.point = node.InverseTransformPoint(plane.point),
                         .normal = node.InverseTransformDirection(plane.normal)}});
    }
    const auto faces = co_await RunOnWorker([cuts = std::move(cuts)] {
        std::vector<std::shared_ptr<Mesh>> faces;
        std::ranges::transform(cuts, std::back_inserter(faces), FaceOf);
        return faces;
    });

    // Faces come back in the order of the items, so one index serves both. The generation is
    // tested again for each item, since another call may have come during a wait.
    for (std::size_t index = 0; index < items.size() && generation == _generation; ++index) {
        if (items[index]) items[index]->SetCutFace(faces[index]);
        _closed.insert(items[index]);
        if ((index + 1) % FacesInFrame == 0) co_await NextFrame();
    }
}

void CutFaces::Clear() {
    // Without this, a Build still under way would put faces back after they were cleared.
    ++_generation;
    for (const Item& item : std::exchange(_closed, {}))
        if (item) item->SetCutFace(nullptr);
}
