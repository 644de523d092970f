/*
 * Switches a renderer between its lit look and the material and scale it had at construction, so a
 * pointer must be made while the renderer is unlit. The flag is kept even if the renderer is gone.
 */
#include "vr_shell/player/pointer.h"

#include "engine/render/renderer.h"

using namespace Engine;

namespace VR::Utils {

Pointer::Pointer(Renderer& shown, std::shared_ptr<Material> material, float growth)
    : _shown(shown),
      _material(std::move(material)),
      _originalMaterial(shown.SharedMaterial()),
      _originalScale(shown.GetNode().LocalScale()),
      _growth(growth) {}

void Pointer::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!_shown) return;
    _shown->SetMaterial(enabled && _material ? _material : _originalMaterial);
    if (_growth != 1) _shown->GetNode().SetLocalScale(enabled ? _originalScale * _growth : _originalScale);
}

} // namespace VR::Utils
