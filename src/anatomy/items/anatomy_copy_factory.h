#pragma once

#include "foundation/nodes/transform_container.h"

class IObjectCopy;
namespace Engine {
class Mesh;
class Shader;
} // namespace Engine

namespace VR {

namespace Views {
struct AnatomyItemInstanceCopySettings {
    Ref<Node> source;
    std::shared_ptr<Mesh> mesh;
    Color color;
    Utilities::LocalTransformContainer transformContainer; ///< The source's place in the body.
};
} // namespace Views

/// Makes the ghost that marks a structure's place while it is away. A plain value.
class AnatomyCopyFactory {
public:
    AnatomyCopyFactory() = default;
    explicit AnatomyCopyFactory(const Shader& ghostShader) : _ghostShader(&ghostShader) {}

    /// Shown already; empty if the factory has no shader.
    Ref<IObjectCopy> GetObjectCopy(const Views::AnatomyItemInstanceCopySettings& settings) const;

private:
    const Shader* _ghostShader = nullptr;
};

} // namespace VR
