#pragma once

#include "engine/core/math.h"
#include "engine/render/image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class CollisionTree;
class MeshRenderer;

/// A coarser set of triangles over a mesh's own vertices.
struct MeshLod {
    std::vector<std::uint32_t> indices;
    float error = 0; ///< How far it strays from the full surface, in the mesh's units.
};

/// Triangles, whose front is the side from which their corners run clockwise: the side of cross(b - a, c - a).
/// Each array of vertex values is empty or as long as `positions`.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors; ///< sRGB. White if empty.
    std::vector<std::uint32_t> indices;
    std::vector<MeshLod> lods; ///< Ever coarser.
    /// The shader inputs `aCustom0` to `aCustom2`. Only a `GeometryRenderer` passes them on.
    std::array<std::vector<Vec4>, 3> custom;

    /// Smooth normals from the triangles.
    void RecalculateNormals();
    /// Adds the full detail of `other`, moved by `matrix` and with its colours multiplied by `tint`, so that a prop of
    /// many pieces can be one mesh.
    void Append(const MeshData& other, const Mat4& matrix = Mat4(1), Color tint = Colors::White);
};

/// Geometry in main memory, shared by the renderers and colliders that use it. It may be made on any thread; it reaches
/// the graphics device when it is first drawn.
class Mesh {
public:
    /// A brief one is made while the application runs, and soon given up. The device keeps it apart from the lasting
    /// ones, so that it never pushes out those that are hidden for a while and would be slow to bring back.
    enum class Lifetime { Lasting, Brief };

    Mesh() = default;
    /// Throws `std::invalid_argument` for an index out of range or arrays of unequal length.
    explicit Mesh(MeshData data, Lifetime lifetime = Lifetime::Lasting);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const MeshData& Data() const { return _data; }
    /// Replaces the geometry, every frame if need be, and drops the collision tree.
    void SetData(MeshData data);
    /// How often `SetData` has been called.
    std::uint64_t Version() const { return _version; }
    bool IsBrief() const { return _lifetime == Lifetime::Brief; }

    const Engine::Bounds& Bounds() const { return _bounds; }
    std::size_t TriangleCount() const { return _data.indices.size() / 3; }

    /// Physics keeps its tree here, so that all colliders of a mesh share one.
    const std::shared_ptr<Engine::CollisionTree>& CollisionTree() const { return _collisionTree; }
    void SetCollisionTree(std::shared_ptr<Engine::CollisionTree> tree) const { _collisionTree = std::move(tree); }

private:
    friend class MeshRenderer;

    void Adopt(MeshData data);

    MeshData _data;
    Engine::Bounds _bounds;
    std::uint64_t _version = 0;
    Lifetime _lifetime = Lifetime::Lasting;
    mutable std::shared_ptr<Engine::CollisionTree> _collisionTree;
    mutable std::vector<MeshRenderer*> _renderers; ///< Told of each change.
};

} // namespace Engine
