/*
 * Builds a four by four sheet one unit along z, and sets its colour's alpha from the greater of
 * two amounts.
 */
#include "vr_input/fade/quad_fader_behaviour.h"

#include "engine/render/mesh_renderer.h"

using namespace Engine;

namespace Utilities::CameraFade {

void QuadFaderBehaviour::OnCreate() {
    const auto sheet = std::make_shared<Mesh>(MeshData{
        .positions = {{-2, -2, 1}, {2, -2, 1}, {-2, 2, 1}, {2, 2, 1}},
        .normals = std::vector(4, Direction::Forward),
        .uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        .indices = {0, 2, 1, 2, 3, 1},
    });
    const auto material = Material::Create(_setup.shader);
    material->SetRenderQueue(_setup.renderQueue);
    _renderer = GetNode().Add<MeshRenderer>(sheet, material);
    Apply();
}

void QuadFaderBehaviour::OnDestroy() {
    // The renderer is a component of the node in its own right, and would otherwise stay there
    // without this one.
    if (_renderer) _renderer->Destroy();
}

void QuadFaderBehaviour::SetFadeLevel(float level) {
    _currentAlpha = level;
    Apply();
}

void QuadFaderBehaviour::SetUIFade(float level) {
    _uiFadeAlpha = Clamp01(level);
    Apply();
}

void QuadFaderBehaviour::Apply() const {
    // An amount set before `OnCreate` is kept, and shows when that calls `Apply`.
    if (!_renderer) return;
    _renderer->SharedMaterial()->SetColor(_setup.fadeColor.WithAlpha(Alpha()));
    // At zero the sheet is not drawn at all.
    _renderer->SetEnabled(IsFading());
}

} // namespace Utilities::CameraFade
