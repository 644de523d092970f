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
    Engine::Ref<Engine::Node> source;
    std::shared_ptr<Engine::Mesh> mesh;
    Engine::Color color;
    Utilities::LocalTransformContainer transformContainer; ///< The source's place in the body.
};
} // namespace Views

/// Makes the ghost that marks a structure's place while it is away. A plain value.
class AnatomyCopyFactory {
public:
    AnatomyCopyFactory() = default;
    explicit AnatomyCopyFactory(const Engine::Shader& ghostShader) : _ghostShader(&ghostShader) {}

    /// Shown already; empty if the factory has no shader.
    Engine::Ref<IObjectCopy> GetObjectCopy(const Views::AnatomyItemInstanceCopySettings& settings) const;

private:
    const Engine::Shader* _ghostShader = nullptr;
};

} // namespace VR
