/*
 * Decides how a body part looks and whether it can be touched, from six flags: faded, selected,
 * hidden, leveled, inverse-faded and isolated. Each flag setter copies the stored flags, changes
 * one and passes the whole set to Apply, which updates visuals and collider before storing it.
 * Regions inside an item are lit through shader properties on the item's own material, and
 * SetVisual restores the look afterwards. The collection finds items by id and fades through its
 * two shared materials.
 */
#include "mobile/views/mobile_anatomy_item_instance.h"

#include "engine/physics/collider.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
using namespace Engine;

namespace Mobile::Views {
namespace {

constexpr Seconds PulseDelay{0.5}, PulseStep{1};
const PropertyId SubPartTexture("_SubPartTex"), EmissionThreshold("_EmissionThreshold"),
    SubPartEmissionColor("_SubPartEmissionColor"), EmissionColor("_EmissionColor");

using Database::ItemType;

// Types whose renderer and collider stay off whatever the flags say; their node is still switched
// on and off.
bool DrawsNothing(ItemType type) {
    return type == ItemType::Composite || type == ItemType::DetailPart || type == ItemType::SubpartParent;
}

} // namespace

void MobileVisualSettings::SetHighlight(Material& material) const {
    material.SetColor("_XRayColor", highlight.color);
    material.SetFloat("_XRayPower", highlight.power);
    material.SetFloat("_XRayScale", highlight.scale);
    material.SetFloat("_XRayBias", highlight.bias);
    material.SetFloat("_XRayIntensity", highlight.intensity);
}

// The item.

MobileAnatomyItemInstance::MobileAnatomyItemInstance(Setup setup) : _setup(std::move(setup)) {
    // Anything above 0 takes the transparent material, while the selection glow asks for more than
    // 0.1: an item at 0.05 gets the transparent material here but highlightShader, not
    // transparentHighlightShader, when selected.
    const bool transparent = ItemData().Transparency > 0;
    _defaultMaterial = transparent ? Collection().TransparentMaterial() : Collection().Material();
    Mesh().MeshRenderer().SetMaterial(_defaultMaterial);
    if (HasNoMesh()) {
        Mesh().MeshRenderer().SetEnabled(false);
        Mesh().MeshCollider().SetEnabled(false);
    }
}

bool MobileAnatomyItemInstance::HasNoMesh() const {
    return DrawsNothing(ItemData().ItemType);
}

MobileAnatomyItemInstance::Flags MobileAnatomyItemInstance::Stored() const {
    return {.faded = _isFaded,
            .selected = _isSelected,
            .hidden = _isHidden,
            .leveled = _isLeveled,
            .inverseFaded = _isInverseFaded,
            .isolated = _isIsolated};
}

// Both steps read the new flags from the argument, as the members hold the old ones until the
// lines below. Code called from them must not rely on IsShown or TakesTaps, which would answer for
// the previous state.
void MobileAnatomyItemInstance::Apply(const Flags& flags) {
    SetVisual(flags);
    SetPhysics(flags);
    _isFaded = flags.faded;
    _isSelected = flags.selected;
    _isHidden = flags.hidden;
    _isLeveled = flags.leveled;
    _isInverseFaded = flags.inverseFaded;
    _isIsolated = flags.isolated;
}

void MobileAnatomyItemInstance::SetSelected(bool value) {
    Flags flags = Stored();
    flags.selected = value;
    Apply(flags);
}

void MobileAnatomyItemInstance::SetHidden(bool value) {
    Flags flags = Stored();
    flags.hidden = value;
    Apply(flags);
}

void MobileAnatomyItemInstance::SetFaded(bool value) {
    Flags flags = Stored();
    flags.faded = value;
    Apply(flags);
}

void MobileAnatomyItemInstance::SetLeveled(bool value) {
    Flags flags = Stored();
    flags.leveled = value;
    Apply(flags);
}

void MobileAnatomyItemInstance::SetInverseFaded(bool value, bool isFocused) {
    Flags flags = Stored();
    // The role is set only when both arguments agree: true with true passes true to Role, false
    // with false passes false. Mixed arguments clear it, and an empty role passes the "!= false"
    // tests.
    flags.inverseFaded = value == isFocused ? Role(value) : std::nullopt;
    Apply(flags);
}

void MobileAnatomyItemInstance::SetIsolated(bool value, bool isFocused) {
    Flags flags = Stored();
    flags.isolated = value == isFocused ? Role(value) : std::nullopt;
    Apply(flags);
}

bool MobileAnatomyItemInstance::IsShown() const {
    return !_isHidden && _isIsolated != false && !_isLeveled;
}

// Must match SetPhysics, which applies the same conditions to the collider. A faded item can be
// visible and still not take taps.
bool MobileAnatomyItemInstance::TakesTaps() const {
    return !HasNoMesh() && !_isFaded && !_isHidden && _isInverseFaded != false && _isIsolated != false && !_isLeveled;
}

void MobileAnatomyItemInstance::SetVisual() {
    SetVisual(Stored());
}

void MobileAnatomyItemInstance::SetVisual(const Flags& flags) {
    // Both tweens are stopped before any early return, so that a pulse does not go on writing the
    // emission colour of an item that is now hidden or faded.
    _pulse.Kill();
    _pulseStart.Kill();
    const bool shown = !flags.hidden && flags.isolated != false && !flags.leveled;
    Node& node = GetNode();
    if (node.IsActiveSelf() != shown) node.SetActive(shown);
    MeshRenderer& renderer = Mesh().MeshRenderer();
    if (HasNoMesh()) {
        renderer.SetEnabled(false);
        return;
    }
    renderer.SetEnabled(true);
    if (!shown) return;
    const MobileVisualSettings* looks = _setup.visualSettings;
    // Fading wins over selection: an item with both flags is drawn at half alpha and does not
    // pulse.
    if (flags.faded) {
        Material& own = OwnMaterial();
        if (looks && looks->transparentShader) own.SetShader(*looks->transparentShader);
        own.SetColor(own.Color().WithAlpha(0.5f));
    } else if (flags.selected) {
        const ItemType type = ItemData().ItemType;
        // While isolated, a selected item falls to the default material; SubPart and Hole keep the
        // glow even then.
        if (!flags.isolated || type == ItemType::SubPart || type == ItemType::Hole) {
            // Only clearly see-through tissue keeps its glass when it lights up.
            const Shader* shader =
                looks ? (ItemData().Transparency > 0.1f ? looks->transparentHighlightShader : looks->highlightShader)
                      : nullptr;
            Material& own = OwnMaterial();
            if (shader) own.SetShader(*shader);
            if (looks) looks->SetHighlight(own);
            StartPulse(own);
        } else {
            UseDefaultMaterial();
        }
    } else if (flags.inverseFaded != true) {
        // The one that fade-others keeps stays as it was, usually lit as the selection.
        UseDefaultMaterial();
    }
}

// Selection plays no part here. Unlike the visibility test, this also turns the collider off for
// faded items and for a false inverse-fade role.
void MobileAnatomyItemInstance::SetPhysics(const Flags& flags) {
    Mesh().MeshCollider().SetEnabled(!HasNoMesh() && !flags.faded && !flags.hidden && flags.inverseFaded != false &&
                                     flags.isolated != false && !flags.leveled);
}

Material& MobileAnatomyItemInstance::OwnMaterial() {
    return *Mesh().MeshRenderer().OwnMaterial();
}

void MobileAnatomyItemInstance::UseDefaultMaterial() {
    MeshRenderer& renderer = Mesh().MeshRenderer();
    if (renderer.SharedMaterial() != _defaultMaterial) renderer.SetMaterial(_defaultMaterial);
}

void MobileAnatomyItemInstance::StartPulse(Material& material) {
    MeshRenderer& renderer = Mesh().MeshRenderer();
    // The glow adds to the tissue's own colour, so that a pale bone lit in a pale colour still visibly brightens.
    material.SetColor(EmissionColor, Colors::Black);
    const Color highlight = _highlightColor.WithAlpha(1);
    _pulseStart = TweenColor(renderer, highlight, PulseDelay, EmissionColor).SetEase(Ease::Linear);
    // The delay lets _pulseStart finish its 0.5 s rise first. Each round then lasts 3 s: one
    // second holding the highlight, one down to black, one back up, so it ends on the colour with
    // which the next begins.
    _pulse = Sequence(*this)
                 .Append(TweenColor(renderer, highlight, PulseStep, EmissionColor).SetEase(Ease::Linear))
                 .Append(TweenColor(renderer, Colors::Black, PulseStep, EmissionColor).SetEase(Ease::Linear))
                 .Append(TweenColor(renderer, highlight, PulseStep, EmissionColor).SetEase(Ease::Linear))
                 .SetDelay(PulseDelay)
                 .SetLoops(Forever);
}

std::shared_ptr<Texture> MobileAnatomyItemInstance::SubpartTexture() {
    // Looked up on first use and kept; a null result is not remembered, so the material is asked
    // again next time.
    if (!_subpartTexture && _defaultMaterial && _defaultMaterial->HasProperty(SubPartTexture))
        _subpartTexture = _defaultMaterial->GetTexture(SubPartTexture);
    return _subpartTexture;
}

Ref<ISubpartInstance> MobileAnatomyItemInstance::GetSubpartInstance(Database::SubpartType type, std::uint8_t colorId) {
    if (!_subparts) return nullptr;
    const auto found = _subparts->find({type, colorId});
    if (found == _subparts->end()) return nullptr;
    const Database::Subpart& subpart = found->second;
    // Keyed by the region's id, so repeated lookups return the same instance, which this item
    // owns.
    auto& instance = _subpartInstances[subpart.Id];
    if (!instance) instance = std::make_unique<SubpartInstance>(subpart, *this);
    return Ref<ISubpartInstance>(*instance);
}

void MobileAnatomyItemInstance::SetSubpartHighlighted(const Database::Subpart& subpart, bool on) {
    if (on) {
        // Going back to the default first drops a fade or selection shader, so the region is lit
        // on the plain look.
        UseDefaultMaterial();
        Material& own = OwnMaterial();
        // Maps the colour id onto 0 to 1: id 51 gives 0.2 and 255 gives 1. The cast keeps integer
        // division from turning every id below 255 into 0.
        own.SetFloat(EmissionThreshold, float(subpart.ColorId) / 255);
        own.SetColor(SubPartEmissionColor, _highlightColor);
        return;
    }
    if (Mesh().MeshRenderer().SharedMaterial() != _defaultMaterial) {
        Material& own = OwnMaterial();
        own.SetColor(SubPartEmissionColor, Colors::Black);
        own.SetFloat(EmissionThreshold, 1);
    }
    // Rebuilds the look from the stored flags, which also restarts the pulse where the selection
    // calls for one.
    SetVisual();
}

// The collection.

MobileAnatomyItemInstanceCollection::MobileAnatomyItemInstanceCollection(Setup setup)
    : _setup(std::move(setup)),
      _originalShader(&_setup.material->Shader()),
      _originalTransparentShader(&_setup.transparentMaterial->Shader()) {}

void MobileAnatomyItemInstanceCollection::SetFaded(bool value) {
    _faded = value;
    Engine::Material& opaque = *_setup.material;
    Engine::Material& transparent = *_setup.transparentMaterial;
    const MobileVisualSettings* looks = _setup.visualSettings;
    if (value) {
        if (looks && looks->shieldShader) opaque.SetShader(*looks->shieldShader);
        if (looks && looks->transparentShader) transparent.SetShader(*looks->transparentShader);
        opaque.SetColor(opaque.Color().WithAlpha(0.5f));
        transparent.SetColor(transparent.Color().WithAlpha(0.5f));
        return;
    }
    // The original shader goes back only where the fading one is still in place, so a shader set
    // by something else survives.
    if (looks && &opaque.Shader() == looks->shieldShader) opaque.SetShader(*_originalShader);
    if (looks && &transparent.Shader() == looks->transparentShader) {
        transparent.SetShader(*_originalTransparentShader);
        transparent.SetRenderQueue(3000);
    }
}

Ref<MobileAnatomyItemInstance> MobileAnatomyItemInstanceCollection::GetInstance(const std::string& id) const {
    const auto found = _cache.find(id);
    return found == _cache.end() ? nullptr : found->second;
}

void MobileAnatomyItemInstanceCollection::Add(MobileAnatomyItemInstance& item) {
    _items.emplace_back(item);
    // With an id already in the cache, emplace changes nothing: GetInstance keeps returning the
    // first item, though _items holds both.
    _cache.emplace(item.StringId(), item);
    item.Mesh().SetItemReference(Ref<::Views::IItemReference>(item));
}

} // namespace Mobile::Views
