#include "vr_rooms/avatars/avatar_model_container.h"

#include "engine/render/mesh_renderer.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"

#include <meshoptimizer.h>

#include <unordered_map>

using namespace Engine;

namespace Avatars {
namespace {

/// The triangles of one range, over only the vertices that they use.
MeshData Piece(const MeshData& mesh, const DrawRange& range) {
    MeshData piece;
    std::unordered_map<std::uint32_t, std::uint32_t> renumbered;
    const auto copy = [](const auto& from, auto& to, std::uint32_t index) {
        if (!from.empty()) to.push_back(from[index]);
    };
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
        const std::uint32_t index = mesh.indices.at(i);
        const auto [found, added] = renumbered.try_emplace(index, std::uint32_t(piece.positions.size()));
        if (added) {
            copy(mesh.positions, piece.positions, index);
            copy(mesh.normals, piece.normals, index);
            copy(mesh.uvs, piece.uvs, index);
            copy(mesh.colors, piece.colors, index);
        }
        piece.indices.push_back(found->second);
    }
    return piece;
}

/// In metres: the parts are modelled finely enough to be seen from a hand's breadth, and a class is seen from metres
/// away, where a level strays by less than a pixel.
constexpr float LevelErrors[] = {0.0005f, 0.0015f, 0.004f};
/// The simplifier measures how far a level's shape strays, but its long thin triangles shade a curved jacket in creases
/// that show well before that: a level claims to stray this many times as far, so that it is chosen only where those
/// do not show either.
constexpr float ShadingMargin = 4;

/// Coarser levels over the piece's own vertices. The edges where a part is cut open, or meets another of its pieces,
/// stay where they are, so that no gap opens between pieces.
void AddLevelsOfDetail(MeshData& piece) {
    const float scale = meshopt_simplifyScale(&piece.positions[0].x, piece.positions.size(), sizeof(Vec3));
    if (scale <= 0) return;
    std::size_t previous = piece.indices.size();
    for (const float error : LevelErrors) {
        std::vector<std::uint32_t> coarser(piece.indices.size());
        float reached = 0;
        coarser.resize(meshopt_simplify(coarser.data(), piece.indices.data(), piece.indices.size(),
                                        &piece.positions[0].x, piece.positions.size(), sizeof(Vec3), 0, error / scale,
                                        meshopt_SimplifyLockBorder, &reached));
        // A level that saves little is not worth its place.
        if (coarser.empty() || coarser.size() > previous * 9 / 10) continue;
        previous = coarser.size();
        piece.lods.push_back({.indices = std::move(coarser), .error = reached * scale * ShadingMargin});
    }
}

/// The pieces come at full detail at once, and their coarser levels a few frames later from a worker, since a jacket
/// takes tens of milliseconds.
Task<> AddLevelsOfDetailAsync(std::vector<std::shared_ptr<Mesh>> pieces) {
    std::vector<MeshData> data;
    for (const auto& piece : pieces) data.push_back(piece->Data());
    data = co_await RunOnWorker([data = std::move(data)]() mutable {
        for (MeshData& piece : data)
            if (!piece.positions.empty()) AddLevelsOfDetail(piece);
        return std::move(data);
    });
    for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i]->SetData(std::move(data[i]));
}

} // namespace

const std::vector<std::shared_ptr<Mesh>>& AvatarPart::Pieces() const {
    std::call_once(_cut, [this] {
        for (const DrawRange& range : ranges) _pieces.push_back(std::make_shared<Mesh>(Piece(mesh, range)));
        AddLevelsOfDetailAsync(_pieces);
    });
    return _pieces;
}

Node& AvatarPart::Instantiate(Node& parent, std::string name) const {
    Node& node = parent.AddChild(std::move(name));
    node.SetLocalPosition(localPosition);
    const auto& pieces = Pieces();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto& source = ranges[i].material;
        auto copy = source->Clone();
        copy->SetName(source->Name() + " (Instance)");
        node.AddChild(source->Name()).Add<MeshRenderer>(pieces[i], std::move(copy));
    }
    return node;
}

std::vector<std::shared_ptr<Material>> AvatarPart::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> materials;
    for (const DrawRange& range : ranges) materials.push_back(range.material);
    return materials;
}

std::vector<std::shared_ptr<Material>> AvatarPart::InstanceMaterials(const Node& instance) {
    std::vector<std::shared_ptr<Material>> materials;
    for (const Ref<Node>& piece : instance.Children())
        if (const auto renderer = piece->Get<MeshRenderer>()) materials.push_back(renderer->SharedMaterial());
    return materials;
}

} // namespace Avatars
