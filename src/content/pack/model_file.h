#pragma once

#include "content/model/body_model.h"
#include "content/surfaces/surface.h"
#include "engine/core/files.h"
#include "engine/render/image.h"

#include <memory>
#include <optional>

namespace Content {

/// One glTF binary of a pack, in memory and in the pack's frame (see docs/content.md for the file's layout).
struct ModelFile {
    struct Node {
        std::string name;
        int parent = -1;                        ///< An earlier node, or -1 for a root.
        Vec3 position;                          ///< Of its pivot at rest, in the model and not relative to the parent.
        std::shared_ptr<const Surface> surface; ///< May be null. Its positions are in the model's space too.
        std::vector<AnimationJoint::Key> keys;  ///< Written, but not read back.
        bool isTurnedOrScaled = false;          ///< Found by reading; never written.
    };

    std::vector<Node> nodes;
    std::optional<Engine::Image> subpartPalette;
    std::size_t clipCount = 0; ///< Found by reading; one is written if any node has keys.

    /// Takes the first primitive of each mesh. Throws `Engine::FileError` for anything malformed.
    static ModelFile Read(const Engine::Path& path);
    Engine::Bytes ToGlb() const;

    /// The palette's colour at a surface's texture coordinate. There must be a palette.
    Engine::Color32 SubpartTexel(Vec2 uv) const;
};

} // namespace Content
