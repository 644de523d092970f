#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Material;
}

namespace Teleport {

/// The shape and look of every teleport arc.
struct ParabolicPointerSettings {
    Engine::Vec3 initialVelocity{0, 2, 5}; ///< In the pointer's own space.
    Engine::Vec3 acceleration{0, -9.8f, 0};
    int pointCount = 20;
    float pointSpacing = 0.25f;
    float graphicThickness = 0.0125f; ///< Of the ribbon that is drawn where a pointer has no line.
    Engine::Template selectionPadTemplate, invalidPadTemplate, audioSourceTemplate;
    std::shared_ptr<Engine::Material> graphicMaterial;
};

} // namespace Teleport
