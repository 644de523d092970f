#pragma once

#include "engine/core/files.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct AnimationClip;
class Material;
class Mesh;
class Node;

/// A tree of meshes from a file, in the engine's space: a template, and not a part of any scene. Its copies share its
/// meshes, materials and clip, which live on for as long as any copy does.
struct Model {
    struct Part {
        std::string name;
        std::optional<std::size_t> parent; ///< An earlier part; only the first has none.
        Pose pose;
        Vec3 scale{1};
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material; ///< Set wherever `mesh` is.
    };

    std::vector<Part> parts;
    std::shared_ptr<const AnimationClip> clip; ///< Its tracks count nodes as `parts` does.

    /// Makes `root` the first part, keeping its name, and adds the others below it: each with a `MeshRenderer` if it
    /// has a mesh, and the root with an `Animator` if there is a clip. Gives the node of each part. Call it from a
    /// template: `parent.Instantiate("Heart", [&](Node& root) { model.Build(root); })`.
    std::vector<Ref<Node>> Build(Node& root) const;
};

/// Reads a binary glTF file, on any thread; it follows no reference to another file. Materials are "Standard", with the
/// extra texture `subpartTexture` as "_SubPartTex"; levels of detail come from a primitive's extra `lods`. Throws a
/// `FileError` if the file is missing, cut short or malformed.
Model ReadModel(const Path& path);

} // namespace Engine
