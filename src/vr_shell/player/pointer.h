#pragma once

#include "engine/scene/node.h"

namespace Engine {
class LineRenderer;
class Material;
} // namespace Engine

namespace VR::Utils {

/// The line of a hand's ray, which can light up as a laser pointer. The controller mapping owns it.
class Pointer {
public:
    Pointer(Engine::LineRenderer& lineRenderer, std::shared_ptr<Engine::Material> material);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

private:
    Engine::Ref<Engine::LineRenderer> _lineRenderer;
    std::shared_ptr<Engine::Material> _material, _originalMaterial;
    bool _enabled = false;
};

} // namespace VR::Utils
