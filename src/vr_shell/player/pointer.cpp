#include "vr_shell/player/pointer.h"

#include "engine/render/line_renderer.h"

using namespace Engine;

namespace VR::Utils {

Pointer::Pointer(LineRenderer& lineRenderer, std::shared_ptr<Material> material)
    : _lineRenderer(lineRenderer), _material(std::move(material)), _originalMaterial(lineRenderer.SharedMaterial()) {}

void Pointer::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_lineRenderer) _lineRenderer->SetMaterial(enabled && _material ? _material : _originalMaterial);
}

} // namespace VR::Utils
