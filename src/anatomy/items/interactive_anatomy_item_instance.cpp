/*
 * Holds the state of one structure of the body and hands what follows from it to an
 * ItemAppearance, which picks the material. Hiding, leveling and slicing have a flag apiece, and
 * UpdateVisibility joins the three. Whether the structure is taken out is not stored but worked
 * out from it and its whole, so UpdateCut has to run after that changes. Relatives are found by
 * looking up the string ids of the records in the collection, so none are found once the
 * collection is gone.
 */
#include "anatomy/items/interactive_anatomy_item_instance.h"

#include "anatomy/items/interactive_anatomy_item_instance_collection.h"
#include "anatomy/items/subpart_instance.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/unicode.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/visual/shader_props.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace VR::Views {
namespace {

using Database::ItemType;

constexpr Seconds FadeTime = 0.3s;

// The first record decides for the whole view. One test picks both material and shader, so that
// the original shader belongs to the material it is later compared with. The settings go in by
// reference, and the view's own shared pointer keeps them alive.
ItemAppearance::Setup AppearanceOf(const InteractiveAnatomyItemInstance::Setup& setup) {
    const bool transparent = setup.anatomyItems.at(0)->Transparency > 0;
    const InteractiveAnatomyItemInstanceCollection& collection = setup.itemCollection;
    return {.renderer = setup.meshItemInstance.MeshRenderer(),
            .collider = setup.meshItemInstance.MeshCollider(),
            .groupMaterial = transparent ? collection.TransparentMaterial() : collection.Material(),
            .originalShader = transparent ? collection.OriginalTransparentShader() : collection.OriginalShader(),
            .settings = setup.settings->anatomyMaterialSettings};
}

// Turns a written-out backslash and n into a real line break. In "a\nb" the pair is found at 1 and
// replaced by one character; the search goes on from 1, finds no more and ends.
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

} // namespace

// The members copy from the setup instead of moving, because AppearanceOf runs last and still
// reads the records and the settings from it.
InteractiveAnatomyItemInstance::InteractiveAnatomyItemInstance(Setup setup)
    : _anatomyItems(setup.anatomyItems),
      _settings(setup.settings),
      _meshItemInstance(setup.meshItemInstance),
      _collection(setup.itemCollection),
      _appearance(AppearanceOf(setup)) {
    SetId(std::uint32_t(ItemData().Id));
    _meshItemInstance.SetItemReference(*this);
    ReSetOriginalTransform();
    RestoreSetUpVisibility();
    SetInteractive(true);
}

// Deleting the subpart instances needs their complete type, which is included here.
InteractiveAnatomyItemInstance::~InteractiveAnatomyItemInstance() = default;

const std::shared_ptr<Mesh>& InteractiveAnatomyItemInstance::OriginalMesh() const {
    return MeshRenderer().GetMesh();
}

// An empty predicate lets every record through. A record whose view is not in the collection is
// skipped, so the result can be shorter than the list of children.
std::vector<Ref<InteractiveAnatomyItemInstance>> InteractiveAnatomyItemInstance::GetChildItems(
    const std::function<bool(const Database::AnatomyItem&)>& predicate) const {
    std::vector<Ref<InteractiveAnatomyItemInstance>> children;
    if (!_collection) return children;
    for (const Database::AnatomyItem* record : ItemData().Children) {
        if (predicate && !predicate(*record)) continue;
        if (const auto child = _collection->GetInstance(record->StringId)) children.push_back(child);
    }
    return children;
}

std::vector<Ref<InteractiveAnatomyItemInstance>> InteractiveAnatomyItemInstance::Parts() const {
    return GetChildItems([](const Database::AnatomyItem& child) { return child.ItemType != ItemType::Hole; });
}

// Null for a structure that stands by itself, which includes one whose parent is of another type,
// such as a composite. Callers that climb through it stop there.
Ref<InteractiveAnatomyItemInstance> InteractiveAnatomyItemInstance::Whole() const {
    const Database::AnatomyItem* parent = ItemData().Parent;
    const bool isPiece =
        parent && (parent->ItemType == ItemType::DetailPart || parent->ItemType == ItemType::SubpartParent);
    return isPiece && _collection ? _collection->GetInstance(parent->StringId) : nullptr;
}

std::string InteractiveAnatomyItemInstance::Name() const {
    return Localization::Translate(ItemData().StringId);
}

std::string InteractiveAnatomyItemInstance::Description() const {
    return Localization::Translate(ItemData().StringId + "desc");
}

std::string InteractiveAnatomyItemInstance::GetDisplayText() const {
    return ::Views::DisplayText(*this, DescriptionText());
}

std::string InteractiveAnatomyItemInstance::DescriptionText() const {
    // The breaks are converted before the test for blank text, so that it sees real line breaks
    // and not a backslash and a letter.
    const std::string text = WithLineBreaks(Description());
    return Unicode::IsBlank(text) ? Localization::Translate("generic_missing_desc") : text;
}

void InteractiveAnatomyItemInstance::SetHidden(bool value) {
    _isHidden = value;
    UpdateVisibility(FadeTime);
}

void InteractiveAnatomyItemInstance::SetLeveled(bool value) {
    _isLeveled = value;
    UpdateVisibility(FadeTime);
}

void InteractiveAnatomyItemInstance::SetHighlighted(bool value) {
    _appearance.SetHighlighted(value);
    // The plane spares a highlighted structure, whichever of the two came first.
    if (value) SetCompletelySliced(false);
}

// The flag stays until it is cleared: ending a highlight does not slice the structure away again,
// so the caller has to set it anew.
void InteractiveAnatomyItemInstance::SetCompletelySliced(bool value) {
    _isCompletelySliced = value;
    UpdateVisibility(0s);
}

// Any one flag keeps it out of sight. If it is both hidden and leveled, SetHidden(false) still
// yields false here, and the appearance sees no change.
void InteractiveAnatomyItemInstance::UpdateVisibility(Seconds duration) {
    _appearance.SetVisible(!_isHidden && !_isLeveled && !_isCompletelySliced, duration);
}

// The second argument exempts a structure that is taken out, so it is drawn whole while its group
// is cut. The flag is kept as it was asked for, which lets UpdateCut apply it again later.
void InteractiveAnatomyItemInstance::SetSliceEnabled(bool value) {
    _isSliceEnabled = value;
    _appearance.SetSliced(value, value && IsTakenOut());
}

// A piece is refused for its own pick or highlight, and otherwise gets the answer of its whole.
// Its own hidden and leveled flags count only when it has no whole.
bool InteractiveAnatomyItemInstance::SliceAllowed() const {
    if (IsPicked() || IsHighlighted()) return false;
    if (const auto whole = Whole()) return whole->SliceAllowed();
    return !_isLeveled && !_isHidden;
}

bool InteractiveAnatomyItemInstance::IsTakenOut() const {
    const auto whole = Whole();
    return IsPicked() || (whole && whole->IsTakenOut());
}

void InteractiveAnatomyItemInstance::UpdateCut() {
    // The same flag is passed again on purpose: the call works out afresh whether the structure is
    // taken out.
    SetSliceEnabled(_isSliceEnabled);
    if (IsTakenOut()) SetCompletelySliced(false);
    // Pieces are taken out along with their whole, so their answer may have changed too. Holes are
    // included here, unlike in Parts.
    for (const auto& child : GetChildItems()) child->UpdateCut();
}

void InteractiveAnatomyItemInstance::SetChildrenEnabled(bool value) {
    for (const auto& part : Parts()) part->SetDrawn(value);
    SetDrawn(!value);
}

// The parent test covers detail parts alone. A child of a subpart parent starts undrawn only if it
// is itself a subpart.
void InteractiveAnatomyItemInstance::RestoreSetUpVisibility() {
    const Database::AnatomyItem* parent = ItemData().Parent;
    const bool inDetailPart = parent && parent->ItemType == ItemType::DetailPart;
    SetDrawn(!Is(ItemType::Composite) && !Is(ItemType::SubPart) && !inDetailPart);
}

// Gaze and touch share one tint: the first to arrive lights it and the last to leave clears it.
// With gaze on, touch on, gaze off, touch off, the two middle calls do nothing because the other
// count is still 1.
void InteractiveAnatomyItemInstance::OnGazeOnFirst() {
    if (GrabCount() == 0 && TouchCount() == 0) _appearance.TintTo(_highlightColor, ColorTime);
}

void InteractiveAnatomyItemInstance::OnGazeOffLast() {
    if (GrabCount() == 0 && TouchCount() == 0) _appearance.TintTo({}, ColorTime);
}

void InteractiveAnatomyItemInstance::OnTouchOnFirst() {
    if (GazeCount() == 0) _appearance.TintTo(_highlightColor, ColorTime);
}

void InteractiveAnatomyItemInstance::OnTouchOffLast() {
    if (GazeCount() == 0) _appearance.TintTo({}, ColorTime);
}

std::shared_ptr<Texture> InteractiveAnatomyItemInstance::SubpartTexture() const {
    return OriginalMaterial()->GetTexture(ShaderProps::SubPartTex);
}

Ref<SubpartInstance> InteractiveAnatomyItemInstance::GetSubpartInstance(Database::SubpartType subpartType,
                                                                        std::uint8_t colorId) {
    if (!_subparts) return nullptr;
    const auto found = _subparts->find({subpartType, colorId});
    if (found == _subparts->end()) return nullptr;

    // Made on first request and owned by this view. The key is the subpart's id, so two map
    // entries with the same id would share one instance.
    auto& instance = _subpartInstances[found->second.Id];
    if (!instance) instance = std::make_unique<SubpartInstance>(found->second, *this);
    return *instance;
}

// One region glows at a time. After 3 and then 5 are lit, switching off 3 finds 5 lit and leaves
// it alone.
void InteractiveAnatomyItemInstance::SetSubpartHighlighted(const Database::Subpart& subpart, bool value) {
    if (value) return _appearance.SetSubpart({{subpart.ColorId, _highlightColor}});
    // Another pointer may have lit another region of this bone since.
    if (const auto& lit = _appearance.Subpart(); lit && lit->colorId == subpart.ColorId) _appearance.SetSubpart({});
}

} // namespace VR::Views
