#include "engine/render/backend/detail_chooser.h"

#include "engine/render/backend/batch.h"

namespace Engine::Backend {
namespace {

constexpr int LastStep = 32;

float ToleranceAt(int step) {
    return 0.5f * std::exp2(step / 4.f);
}

} // namespace

void DetailChooser::Choose(std::deque<MeshItem>& items, const Viewpoint& viewpoint) {
    _candidates.clear();
    _levels.clear();
    std::size_t fixedTriangles = 0;
    for (MeshItem& item : items) {
        if (!item.batch) continue;
        if (item.mesh->Data().lods.empty())
            fixedTriangles += item.mesh->TriangleCount();
        else
            AddCandidate(item, viewpoint);
    }

    // Meshes without levels count too, but cannot take it all.
    const std::size_t budget = TriangleBudget - std::min(fixedTriangles, TriangleBudget / 2);
    while (_step < LastStep && TrianglesAt(_step) > budget) ++_step;
    // With a margin, so that the tolerance does not swing to and fro at the limit.
    while (_step > 0 && TrianglesAt(_step - 1) < budget * 0.95) --_step;

    const float tolerance = ToleranceAt(_step);
    for (const Candidate& candidate : _candidates) {
        MeshItem& item = *candidate.item;
        const std::size_t level = LevelOf(candidate, tolerance);
        if (std::exchange(item.lod, level) != level) item.batch->Withdraw(item);
    }
}

void DetailChooser::AddCandidate(MeshItem& item, const Viewpoint& viewpoint) {
    constexpr float Nearest = 0.1f, ViewMargin = 0.3f, OutOfViewShare = 0.1f, Inertia = 0.15f;
    const float distance = glm::distance(item.centre, viewpoint.eye);
    float pixelsPerUnit = viewpoint.pixelsPerRadian * item.scale / std::max(distance - item.radius / 2, Nearest);
    // The margin has the detail ready before a turning head gets there.
    if (!viewpoint.SeesSphere(item.centre, item.radius + distance * ViewMargin)) pixelsPerUnit *= OutOfViewShare;
    // A head is never quite still, and that must not change levels.
    if (std::abs(pixelsPerUnit - item.pixelsPerUnit) > pixelsPerUnit * Inertia) item.pixelsPerUnit = pixelsPerUnit;

    const MeshData& mesh = item.mesh->Data();
    _candidates.push_back({&item, _levels.size(), mesh.lods.size() + 1});
    _levels.push_back({0, std::uint32_t(mesh.indices.size() / 3)});
    for (const MeshLod& lod : mesh.lods)
        _levels.push_back({lod.error * item.pixelsPerUnit, std::uint32_t(lod.indices.size() / 3)});
}

std::size_t DetailChooser::LevelOf(const Candidate& candidate, float tolerance) const {
    std::size_t level = candidate.levelCount - 1;
    while (_levels[candidate.firstLevel + level].pixelError > tolerance) --level;
    return level;
}

std::size_t DetailChooser::TrianglesAt(int step) const {
    const float tolerance = ToleranceAt(step);
    std::size_t triangles = 0;
    for (const Candidate& candidate : _candidates)
        triangles += _levels[candidate.firstLevel + LevelOf(candidate, tolerance)].triangles;
    return triangles;
}

} // namespace Engine::Backend
