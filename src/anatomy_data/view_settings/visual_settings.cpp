/*
 * Highlights an item by hiding its renderer and showing a single shared overlay in the same place,
 * with the same mesh and, unless it is transparent, a copy of the item's look. The overlay is made
 * on demand, hung under the item while in use and detached afterwards. Separately, it fades
 * systems in by animating one global shader value with a tween named after the system.
 */
#include "anatomy_data/view_settings/visual_settings.h"

#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "foundation/nodes/node_extensions.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

constexpr Seconds PulseDelay = 0.5s;

/// Gives the overlay the item's look, as far as both shaders know of it.
void CopyLook(const Material& from, Material& to, bool isBone) {
    using namespace ShaderProps;
    const auto copyNumbers = [&](std::initializer_list<PropertyId> ids) {
        // Materials may use different shaders, so a property is copied only if both have it.
        for (const PropertyId id : ids)
            if (from.HasProperty(id) && to.HasProperty(id)) to.SetVector(id, from.GetVector(id));
    };
    const auto copyTexture = [&](const std::shared_ptr<Texture>& texture, PropertyId id) {
        if (texture) to.SetTexture(id, texture);
    };

    to.SetColor(from.Color());
    to.SetMainTexture(from.MainTexture());
    // The normal map may be under either name; whichever is found is written to both, `NormalMap`
    // first in preference.
    const auto normals = from.GetTexture(NormalMap) ? from.GetTexture(NormalMap) : from.GetTexture(BumpMap);
    copyTexture(normals, BumpMap);
    copyTexture(normals, NormalMap);
    copyNumbers({EmissionColor, Metallic, GlossMapScale, Glossiness});
    if (!isBone) return;
    copyTexture(from.GetTexture(SubPartTex), SubPartTex);
    copyTexture(from.GetTexture(ColorMap), ColorMap);
    copyNumbers({EmissionThreshold, BlendAlpha});
}

} // namespace

void VisualSettings::SetHighlight(Material& instance) const {
    const HighlightShaderSettings& xRay = _setup.highlightShaderSettings;
    instance.SetColor(ShaderProps::XRayColor, xRay.highlightColor);
    instance.SetFloat(ShaderProps::XRayPower, xRay.power);
    instance.SetFloat(ShaderProps::XRayScale, xRay.scale);
    instance.SetFloat(ShaderProps::XRayBias, xRay.bias);
    instance.SetFloat(ShaderProps::XRayIntensity, xRay.intensity);
}

void VisualSettings::SetHighlight(Renderer& item, const Highlight& highlight) {
    IHighlightItem& overlay = GetHighlightItem();
    MeshRenderer& renderer = overlay.OverlayRenderer();
    renderer.SetMesh(highlight.mesh);
    renderer.GetNode().SetParent(item.GetNode(), Keep::LocalPose);
    // The overlay has kept its local pose from before, so it is reset to lie exactly on the item.
    Extensions::Reset(renderer.GetNode());

    if (highlight.isTransparent) {
        renderer.SetMaterial(_setup.transparentHighlightMaterial);
    } else {
        // The material has to be set before `OwnMaterial` is written to, here and below.
        renderer.SetMaterial(highlight.isBone ? _setup.subPartHighlightMaterial : _setup.highlightMaterial);
        CopyLook(*item.SharedMaterial(), *renderer.OwnMaterial(), highlight.isBone);
    }
    // Has to follow `CopyLook`, which for a bone copies the item's own threshold. A subpart with
    // `thresholdColor` 0.4 gets 0.4, and a bone that is not a subpart gets 1.
    if (highlight.isSubpart || highlight.isBone)
        renderer.OwnMaterial()->SetFloat(ShaderProps::EmissionThreshold,
                                         highlight.isSubpart ? highlight.thresholdColor : 1);
    // The pulse must drive the emission property that the chosen look reads, and subparts have one
    // of their own.
    overlay.StartAnimation(highlight.color,
                           highlight.isSubpart ? ShaderProps::SubPartEmissionColor : ShaderProps::EmissionColor,
                           PulseDelay);

    item.SetEnabled(false);
    renderer.SetEnabled(true);
}

IHighlightItem& VisualSettings::GetHighlightItem() {
    if (!_overlay) _overlay = Instantiate("Highlight", _setup.highlightTemplate).Get<IHighlightItem>();
    return *_overlay;
}

// Does nothing if no overlay exists, rather than making one. The item's own renderer, disabled by
// `SetHighlight`, is not turned on again here.
void VisualSettings::UnHighlight() {
    if (!_overlay) return;
    _overlay->StopAnimation();
    MeshRenderer& renderer = _overlay->OverlayRenderer();
    renderer.SetMesh(nullptr);
    renderer.SetEnabled(false);
    // Detached, so that the overlay does not go down with the item's node and can be used again.
    renderer.GetNode().SetParent(nullptr, Keep::LocalPose);
}

void VisualSettings::SetHighlightMeshRenderer(bool visible) {
    if (_overlay) _overlay->OverlayRenderer().SetEnabled(visible);
}

void VisualSettings::ShowSystemThroughFade(Database::SystemType system) {
    const auto setFade = [](float fade) { Service<Graphics>().Globals().SetFloat(ShaderProps::GlobalFade, fade); };
    // Set at once, so that the system does not show at the previous fade value before the tween
    // first writes.
    setFade(0);
    TweenFloat(*this, 0, 1, _setup.fadeTimer, setFade).SetId(ToString(system));
}

void VisualSettings::OnSystemHide(Database::SystemType system) {
    // The name must be formed just as in `ShowSystemThroughFade`, or the tween is not found.
    KillTweens(ToString(system));
}
