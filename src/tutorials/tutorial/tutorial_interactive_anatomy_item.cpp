/*
 * Implements a selectable, grabbable structure of the tutorial body on top of the general
 * grabbable item. Colour works in two layers: _actualColor is the resting colour, changed by
 * selection, while highlight and gaze paint over it and fall back to it. Gaze also drives the
 * ant-mode label through two delayed timers, where starting one cancels the other. Picking and
 * returning flip _returned and play sounds, and a return also hands the item to the presenter and
 * restores its render queue.
 */
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"

#include "anatomy/labels/label_handler.h"
#include "engine/physics/collider.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/settings/interaction_settings.h"
#include "foundation/visual/shader_props.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_input/interaction/object_copy.h"
#include "vr_input/settings/input_settings.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial {
namespace {

constexpr Seconds LabelDelay = 0.2s;
constexpr float CopyOutlineAlpha = 0.4f;

void SetAntManLabel(std::string text) {
    if (const auto labels = Labels::LabelHandler::Instance()) labels->SetAntManLabel(std::move(text));
}

} // namespace

std::vector<Ref<TutorialInteractiveAnatomyItem>> TutorialInteractiveAnatomyItem::GetChildItems(const Node& parent) {
    std::vector<Ref<TutorialInteractiveAnatomyItem>> items;
    for (const auto& child : parent.Children())
        if (const auto item = child->Get<TutorialInteractiveAnatomyItem>()) items.push_back(item);
    return items;
}

void TutorialInteractiveAnatomyItem::InitializeValues() {
    // The flag is set before the base setup runs, so that setup happens once, whether OnCreate or
    // an early Highlight comes first.
    if (std::exchange(_isInitialized, true)) return;
    GrabableInteractiveItem::OnCreate();
    if (MeshRenderer() && !_tutorial.originalMaterial) _tutorial.originalMaterial = MeshRenderer()->SharedMaterial();
}

void TutorialInteractiveAnatomyItem::OnCreate() {
    InitializeValues();
    if (MeshRenderer()) {
        if (_tutorial.originalMaterial) MeshRenderer()->SetMaterial(_tutorial.originalMaterial);
        _actualColor = OriginalColor();
    }
    _returned = true;
}

void TutorialInteractiveAnatomyItem::InitPropertyBlock() {
    SetHighlightColor(_tutorial.system ? _tutorial.system->highLightColor : Colors::Green);
    GrabableInteractiveItem::InitPropertyBlock();
}

void TutorialInteractiveAnatomyItem::SetColor(Color color) {
    GrabableInteractiveItem::SetColor(color);
}

void TutorialInteractiveAnatomyItem::Highlight() {
    if (!MeshRenderer()) return;
    _isHighlighted = true;
    InitializeValues();
    // _actualColor stays untouched, so UnHighlight can bring back a selection's colour.
    SetColor(HighlightColor());
}

void TutorialInteractiveAnatomyItem::UnHighlight() {
    if (!_isHighlighted || !MeshRenderer()) return;
    InitializeValues();
    _isHighlighted = false;
    SetColor(_actualColor);
}

bool TutorialInteractiveAnatomyItem::IsShown() const {
    return MeshRenderer() && MeshRenderer()->IsEnabled();
}

void TutorialInteractiveAnatomyItem::HideItem() {
    if (!IsShown()) return;
    MeshRenderer()->SetEnabled(false);
    // Renderer and collider switch together, so a hidden structure cannot be hit through its
    // collider either.
    if (Collider()) Collider()->SetEnabled(false);
}

void TutorialInteractiveAnatomyItem::ShowItem() {
    if (!MeshRenderer() || IsShown()) return;
    if (Collider()) Collider()->SetEnabled(true);
    MeshRenderer()->SetEnabled(true);
}

void TutorialInteractiveAnatomyItem::ShowLevelAndGreater(int level) {
    // With level 2, a structure of level 1 hides, while levels 2 and 3 show.
    _tutorial.structureLevel < level ? HideItem() : ShowItem();
}

void TutorialInteractiveAnatomyItem::SelectItem() {
    SetColor(_tutorial.selectColor);
    // Remembered as the resting colour, so the end of a gaze or highlight returns to it rather
    // than to the original.
    _actualColor = _tutorial.selectColor;
}

void TutorialInteractiveAnatomyItem::UnSelectItem() {
    SetColor(OriginalColor());
    _actualColor = OriginalColor();
}

void TutorialInteractiveAnatomyItem::SetPickedRenderQueue(int queue) {
    if (!MeshRenderer() || !MeshRenderer()->SharedMaterial()) return;
    // The shared material is only tested above; the queue changes on the item's own. What is saved
    // is the queue standing at this moment, so pair each call with SetOriginalRenderQueue.
    const auto& material = MeshRenderer()->OwnMaterial();
    _originalRenderQueue = material->RenderQueue();
    material->SetRenderQueue(queue);
}

void TutorialInteractiveAnatomyItem::SetOriginalRenderQueue() {
    // Only a queue that was saved: there is none before the first change.
    if (!MeshRenderer() || !_originalRenderQueue) return;
    // The exchange empties the saved value, so a second restore does nothing.
    MeshRenderer()->OwnMaterial()->SetRenderQueue(*std::exchange(_originalRenderQueue, std::nullopt));
}

void TutorialInteractiveAnatomyItem::OnGazeOnFirst() {
    // While the item is held or touched, a new gaze changes neither colour nor label.
    if (GrabCount() > 0 || TouchCount() > 0) return;
    SetColor(HighlightColor());
    // A clear still pending from the last gaze would otherwise wipe the label of this one.
    _labelUnDisplayDelay.Clear();
    if (!OsmiraSettings::InteractionSettings::Instance().FlyingEnabled()) return;
    _labelDisplayDelay =
        Timer(LabelDelay).Subscribe([this] { SetAntManLabel(Localization::Translate(GetNode().Name())); });
}

void TutorialInteractiveAnatomyItem::OnGazeOffLast() {
    if (GrabCount() > 0 || TouchCount() > 0) return;
    SetColor(_isHighlighted ? HighlightColor() : _actualColor);
    // A gaze that ends within the 0.2 s delay shows no label.
    _labelDisplayDelay.Clear();
    _labelUnDisplayDelay = Timer(LabelDelay).Subscribe([] { SetAntManLabel(""); });
}

Ref<IObjectCopy> TutorialInteractiveAnatomyItem::CreateCopy() {
    const Ref<IObjectCopy> copy = GrabableInteractiveItem::CreateCopy();
    if (const auto ghost = copy.As<Views::GrabableItemCopy>()) {
        Engine::MeshRenderer& renderer = ghost->Renderer();
        // Works on a clone, so the ghost's shader and colours do not change the item's material. A
        // copy of another type is returned as the base made it.
        auto material = (_tutorial.originalMaterial ? _tutorial.originalMaterial : renderer.SharedMaterial())->Clone();
        material->SetShader(InputSettings::Instance().CopyShader());
        // The tissue's colour lies in its vertices: the ghost shows in the highlight's, as the body's ghosts do.
        material->SetColor(HighlightColor());
        material->SetColor(ShaderProps::OutlineColor, HighlightColor().WithAlpha(CopyOutlineAlpha));
        renderer.SetMaterial(std::move(material));
    }
    return copy;
}

void TutorialInteractiveAnatomyItem::OnPick() {
    GrabableInteractiveItem::OnPick();
    _returned = false;
    Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::ItemPick1, GetNode().Position());
}

void TutorialInteractiveAnatomyItem::OnReturn(Seconds animationLength) {
    // While a grab remains, nothing is sent home: _returned stays false and the picked render
    // queue stays in place.
    if (GrabCount() > 0) return;
    _returned = true;
    GrabableInteractiveItem::OnReturn(animationLength);
    if (const auto presenter = Presenters::InteractionPresenter::Instance())
        presenter->ReturnItem(Ref<Views::IPickable>(*this));
    Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::ItemReturn1, GetNode().Position());
    SetOriginalRenderQueue();
}

} // namespace Tutorial
