/*
 * Runs a second camera that copies the source camera each late frame and draws into a tiny
 * texture, which the image then shows across its area. That lens lives on a child node, which is
 * switched off while the image or the source is not active, and it is built again when the source
 * changes.
 */
#include "engine/ui/graphics/blurred_background.h"

#include "engine/scene/node.h"

namespace Engine::Ui {

void BlurredBackground::OnDisable() {
    if (_lens) _lens->GetNode().SetActive(false);
}

void BlurredBackground::OnLateFrame() {
    const Ref<Image> image = GetNode().Get<Image>();
    const Camera* source = _setup.blurSource.Get();
    const bool shows = image && image->IsActiveAndEnabled() && source && source->IsActiveAndEnabled();
    // This comes before the early return, so that a hidden image also stops its lens from drawing.
    if (_lens) _lens->GetNode().SetActive(shows);
    if (!shows) return;
    if (!_lens || _lensOf.Get() != source) {
        if (_lens) _lens->GetNode().Destroy();
        _lens = GetNode().AddChild("Blur lens").Add<Camera>({.main = false, .skybox = source->ShowsSkybox()});
        _lensOf = _setup.blurSource;
    }
    // Small enough that its texels, stretched over the image, run into one another.
    const glm::ivec2 size = glm::max(source->PixelSize() / std::max(_setup.shrink, 1), glm::ivec2(1));
    // A source of 1920 by 1080 with a shrink of 24 gives 80 by 45. A texture is made only when the
    // lens has none of that size.
    const auto& target = _lens->Target();
    if (!target || target->Width() != size.x || target->Height() != size.y) {
        _lens->SetTarget(std::make_shared<RenderTexture>(size.x, size.y));
        image->SetSprite(Sprite(_lens->Target()));
    }
    _lens->GetNode().SetPose(source->GetNode().GetPose());
    _lens->SetFieldOfView(source->FieldOfView());
    _lens->SetFocalLength(source->FocalLength());
    _lens->SetLensShift(source->LensShift());
    _lens->SetNearClip(source->NearClip());
    _lens->SetFarClip(source->FarClip());
    _lens->SetCullingMask(source->CullingMask());
    _lens->SetBackground(source->Background());
}

} // namespace Engine::Ui
