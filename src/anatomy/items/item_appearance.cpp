/*
 * Works out from a few flags which material, shader and colour one structure draws with. A change
 * of state sets its flags and calls Refresh, which starts again from the group's material and
 * takes a copy only if something differs. The fade and tint tweens then change just the colour of
 * that copy, so their flag must be set and Refresh called before they start. Fade, tint and
 * highlight can overlap; a fade decides the shader first, then a highlight.
 */
#include "anatomy/items/item_appearance.h"

#include "anatomy_data/view_settings/anatomy_material_settings.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace VR::Views {
namespace {

const PropertyId SeeThrough("_SeeThrough");

} // namespace

ItemAppearance::ItemAppearance(Setup setup)
    : _setup(std::move(setup)), _originalColor(_setup.groupMaterial->Color()), _tint(_originalColor) {
    Refresh();
}

void ItemAppearance::SetVisible(bool visible, Seconds duration) {
    // Asking for the state it already has must not restart a fade.
    if (std::exchange(_visible, visible) == visible) return;
    const Ref<Node> parent = _setup.renderer.GetNode().Parent();
    const bool watched = !parent || parent->IsActiveInHierarchy();
    // A change without duration during a fade waits for its end. If it is fading in and is then
    // hidden at once, the fade still runs up to 1, and EndFade reads the new flag and switches the
    // node off. Under an inactive parent the change is made immediately, even during a fade.
    if (duration > 0s && watched)
        Fade(duration);
    else if (!_fading || !watched)
        EndFade();
}

// A fade that is turned round goes on from the presence reached, say 0.4, and does not jump. The
// node has to be active even when fading out, or nothing would be drawn.
void ItemAppearance::Fade(Seconds duration) {
    _setVisibleTween.Kill();
    _fading = true;
    _setup.collider.SetEnabled(false);
    _setup.renderer.GetNode().SetActive(true);
    Refresh();
    _setVisibleTween = TweenFloat(_setup.renderer, _presence, _visible ? 1 : 0, duration, [this](float presence) {
                           _presence = presence;
                           UpdateColor();
                       }).OnComplete([this] { EndFade(); });
}

void ItemAppearance::EndFade() {
    _setVisibleTween.Kill();
    _fading = false;
    _presence = _visible ? 1 : 0;
    _setup.renderer.GetNode().SetActive(_visible);
    // The collider follows the renderer, so a structure that SetDrawn switched off during the fade
    // does not start catching rays.
    _setup.collider.SetEnabled(_setup.renderer.IsEnabled());
    Refresh();
}

void ItemAppearance::SetDrawn(bool drawn) {
    _setup.renderer.SetEnabled(drawn);
    _setup.collider.SetEnabled(drawn && !_fading);
    UpdateCut();
}

void ItemAppearance::TintTo(std::optional<Color> color, Seconds duration) {
    // A fade or a highlight keeps a new tint out, but taking a tint back is let through, or it
    // would stay.
    if (color ? _fading || _highlighted : !_tinted) return;
    _highlightTween.Kill();
    _tinted = true;
    Refresh();
    const auto set = [this](Color tint) {
        _tint = tint;
        UpdateColor();
    };
    // A white highlight on a structure with alpha 0.5 ends as white with alpha 0.5.
    const Color end = color.value_or(_originalColor).WithAlpha(_originalColor.a);
    _highlightTween = TweenValue(_setup.renderer, [this] { return _tint; }, set, end, duration);
    if (color) return;
    // The tinted flag holds the copy until the original colour is reached; dropping it lets the
    // structure return to the shared material.
    _highlightTween.OnComplete([this] {
        _tinted = false;
        Refresh();
    });
}

void ItemAppearance::SetHighlighted(bool highlighted) {
    if (std::exchange(_highlighted, highlighted) == highlighted) return;
    // A highlight looks the same whether a pointer, a search or a saved scene asked for it.
    _highlightTween.Kill();
    _tinted = false;
    _tint = _originalColor;
    Refresh();
}

void ItemAppearance::SetSliced(bool sliceEnabled, bool whole) {
    _sliceEnabled = sliceEnabled;
    _whole = whole;
    Refresh();
}

void ItemAppearance::SetSlicePlane(std::shared_ptr<const Plane> plane) {
    _slicePlane = std::move(plane);
    UpdateCut();
}

void ItemAppearance::SetSubpart(std::optional<LitSubpart> subpart) {
    _litSubpart = subpart;
    Refresh();
}

void ItemAppearance::SetCutFace(std::shared_ptr<Mesh> face) {
    // Null for a structure that has no face yet makes no node. Once made, the node is kept and
    // just given another mesh.
    if (face && !_cutFace) _cutFace = _setup.renderer.GetNode().AddChild("Cut face").Add<MeshRenderer>();
    if (_cutFace) _cutFace->SetMesh(std::move(face));
    UpdateCut();
}

void ItemAppearance::Refresh() {
    // The order matters: the cut face takes over whatever material the renderer has been given
    // here.
    UpdateMaterial();
    UpdateCut();
}

void ItemAppearance::UpdateCut() {
    const bool cut = _sliceEnabled && !_whole && !_highlighted;
    _setup.collider.SetCutPlane(cut ? _slicePlane : nullptr);
    if (!_cutFace) return;
    _cutFace->SetMaterial(_setup.renderer.SharedMaterial());
    _cutFace->SetEnabled(_setup.renderer.IsEnabled() && cut);
}

void ItemAppearance::UpdateMaterial() {
    const Shader& shader = CurrentShader();
    const Material& group = *_setup.groupMaterial;
    // Going back to the shared material first drops what an earlier state left in the copy.
    _setup.renderer.SetMaterial(_setup.groupMaterial);
    // The shaders differ, for instance, when the group is cut and this structure is kept whole: it
    // then needs a copy with the original shader.
    if (shader == group.Shader() && !_fading && !_highlighted && !_tinted && !_litSubpart) return;

    Material& own = *_setup.renderer.OwnMaterial();
    own.SetShader(shader);
    own.SetColor(CurrentColor());
    if (_fading && shader != group.Shader()) own.SetFloat(SeeThrough, 0);
    if (_highlighted)
        own.SetColor(ShaderProps::OutlineColor,
                     _setup.settings.HighlightMaterial()->GetColor(ShaderProps::OutlineColor));
    if (_litSubpart) {
        // The region's id becomes a share of 255, so id 51 gives 0.2.
        own.SetFloat(ShaderProps::EmissionThreshold, _litSubpart->colorId / 255.f);
        own.SetColor(ShaderProps::SubPartEmissionColor, _litSubpart->color);
    }
}

const Shader& ItemAppearance::CurrentShader() const {
    const AnatomyMaterialSettings& settings = _setup.settings;
    // A cut structure has to stay cut while it fades, so it gets a transparent shader that slices.
    if (_fading)
        return _sliceEnabled && !_whole ? *settings.DefaultSliceTransparentShader()
                                        : settings.FadeAnimationMaterial()->Shader();
    if (_highlighted) return settings.HighlightMaterial()->Shader();
    return _sliceEnabled && _whole ? _setup.originalShader : _setup.groupMaterial->Shader();
}

Color ItemAppearance::CurrentColor() const {
    // A tint alpha of 0.5 at presence 0.4 draws with 0.2.
    return _fading ? _tint.WithAlpha(_tint.a * _presence) : _tint;
}

void ItemAppearance::UpdateColor() {
    _setup.renderer.OwnMaterial()->SetColor(CurrentColor());
}

} // namespace VR::Views
