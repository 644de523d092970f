#pragma once

#include "engine/scene/node.h"

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

namespace VR::Utils {

/// What shows a ray, which can light up as a laser pointer: a hand's line, or at a desk, where the ray runs from the
/// eye and its line is never seen, the cursor. The controller mapping owns it.
class Pointer {
public:
    /// Lit, what shows it grows by `growth`.
    Pointer(Engine::Renderer& shown, std::shared_ptr<Engine::Material> material, float growth = 1);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

private:
    Engine::Ref<Engine::Renderer> _shown;
    std::shared_ptr<Engine::Material> _material, _originalMaterial;
    Engine::Vec3 _originalScale;
    float _growth;
    bool _enabled = false;
};

} // namespace VR::Utils
