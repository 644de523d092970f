/*
 * Shows names for what the pointer rests on, either as a label in the scene or as the fixed text
 * on the player's rig. A timed request comes first and goes on only if the pointer still has the
 * same item when the time is up. Scene labels are held by item id, at most one for each, and a new
 * request fades out those whose item is neither gazed at nor held. A label leaves the map when it
 * is destroyed, whether by a removal, at the end of a fade, or along with its item or scene.
 * Labels for plain nodes are handed to the caller and stay outside the map.
 */
#include "anatomy/labels/label_handler.h"

#include "anatomy/items/interactive_anatomy_item_instance.h"
#include "anatomy/labels/ant_man_label.h"
#include "anatomy/labels/label_object.h"
#include "anatomy/model/reactive_ui_model.h"
#include "anatomy/presentation/info_display.h"
#include "anatomy/presentation/viewer.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/text/unicode.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Labels {
namespace {

// RestTime is how long the pointer must stay on an item before its label is made.
constexpr Seconds RestTime = 250ms, FadeOutTime = 0.7s;
constexpr float ItemFontSize = 48, SimpleFontSize = 50;
/// From an item's middle to its label, as the camera sees it.
constexpr Vec3 ItemOffset{-0.1f, -0.15f, 0};

// Without a UI model, labels count as enabled.
bool LabelsDisabled() {
    const auto model = VR::Models::FindUiModel();
    return model && model->LabelsDisabled().Value();
}

/// Not every structure has a Latin name.
std::string NameOf(const ILabelable& item) {
    // The monitor is looked for among inactive nodes too, so its language choice holds while it is
    // hidden. With no monitor at all, the plain name is used.
    const auto monitor = Find<IInfoDisplay>(Inactive::Include);
    return monitor && monitor->LatEnabled() && !Unicode::IsBlank(item.NameLat()) ? item.NameLat() : item.Name();
}

// An item that is no InteractiveObject counts as idle, so its label fades at the next request.
bool IsInUse(const Ref<ILabelable>& item) {
    const auto interactive = item.As<Views::InteractiveObject>();
    return interactive && (interactive->GazeCount() > 0 || interactive->GrabCount() > 0);
}

} // namespace

void LabelHandler::OnCreate() {
    // A request reads a pointer, which goes with its scene.
    World::Current()
        .SceneLoaded()
        .Where([](const LoadedScene& loaded) { return loaded.mode == LoadMode::Single; })
        .Subscribe([this] { _request.Clear(); })
        .AddTo(Disposable());
}

void LabelHandler::CreateLabel(Common::ReadOnlyProperty<Ref<ILabelable>> itemProperty,
                               Common::ReadOnlyProperty<Vec3> positionProperty, bool antModEnabled) {
    // The item is captured now, the position read only when the timer fires. If the pointer goes
    // from one item to another after 100 ms, the property differs from the captured item at 250 ms
    // and nothing is made. Resting on nothing also goes through, with a null item, which clears
    // the old names.
    _request = Timer(RestTime).Subscribe([=, this, item = itemProperty.Value()] {
        if (itemProperty.Value() != item) return;
        antModEnabled ? SetAntManLabel(item) : CreateLabel(item, positionProperty.Value());
    });
}

void LabelHandler::CreateLabel(const Ref<ILabelable>& item, Vec3 position) {
    // These two steps come before the checks, so that pointing at nothing still fades idle labels
    // and empties the fixed text.
    FadeOutIdleLabels();
    SetAntManLabel(std::string());
    if (!item || LabelsDisabled() || OsmiraSettings::InteractionSettings::Instance().TestEnabled()) return;

    const std::uint32_t id = item->Id();
    // This may be a label that FadeOutIdleLabels has just set fading. It is restored, and no
    // second one is made for the same id.
    if (const auto present = _labels.find(id); present != _labels.end()) return present->second.LabelObj->Restore();
    if (Unicode::IsBlank(item->Name())) return Log::Warning("Missing item name [{}]", item->Transform().Name());

    LabelItem label = Spawn(item->Transform(), position, NameOf(*item));
    label.Item = item;
    const auto camera = Viewer::PlayerCamera();
    // Without a camera the offset is taken along the world's axes.
    const Vec3 offset = camera ? camera->GetNode().TransformDirection(ItemOffset) : ItemOffset;
    label.LabelObj->StartHandle(label, item->Transform().Position() + offset, ItemFontSize);
    _labels.emplace(id, label);
    // A label also goes by itself, with its item or its scene.
    label.LabelObj->DestroyAsObservable().Subscribe([this, id, label] { DestroyLabel(id, label); }).AddTo(Disposable());
}

void LabelHandler::CreateLabel(const Ref<ILabelable>& item) {
    const auto view = item.As<VR::Views::InteractiveAnatomyItemInstance>();
    // Only item views with vertices can be labelled this way. The empty check also guards the
    // distribution below, where `size() - 1` would wrap around for zero vertices.
    if (!view || !view->OriginalMesh() || view->OriginalMesh()->Data().positions.empty()) return;
    const auto& vertices = view->OriginalMesh()->Data().positions;
    // Both bounds are inclusive: 8 vertices give an index from 0 to 7.
    const std::size_t index =
        std::uniform_int_distribution<std::size_t>(0, vertices.size() - 1)(World::Current().Random());
    // Vertices are in the mesh's own space, while the label's spot is wanted in the world.
    CreateLabel(item, view->Transform().TransformPoint(vertices[index]));
}

// This label is not entered in `_labels`, so fading, removal by id and text updates pass it by;
// the caller must keep what is returned. Nothing is returned while labels are disabled.
std::optional<LabelItem> LabelHandler::CreateLabel(Node& item, std::string labelName) {
    if (LabelsDisabled()) return std::nullopt;
    LabelItem label = Spawn(item, item.Position(), labelName);
    label.SimpleLabelItem = {item, std::move(labelName)};
    label.LabelObj->StartHandle(label, item.Position() + MoveOffset(), SimpleFontSize);
    return label;
}

LabelItem LabelHandler::Spawn(Node& target, Vec3 spot, std::string text) const {
    Node& node = Instantiate("Label", _setup.labelTemplate);
    const auto object = node.Get<LabelObject>();
    object->WorldText()->SetText(std::move(text));
    // The anchor is a child of the target, so the spot follows the item when it is moved or
    // turned.
    Node& anchor = target.AddChild("Label anchor").SetPosition(spot);
    anchor.Add<LabelEmptyObject>(object);
    return {.Label = node, .LabelObj = object, .LabelText = object->WorldText(), .EmptyChild = anchor};
}

void LabelHandler::FadeOutIdleLabels() {
    // RemoveLabel must not erase during this walk. FadeOutTime, at 0.7 s, is well over its 10 ms
    // limit, so it takes the fading path and not the one that destroys at once.
    for (const auto& [id, label] : _labels)
        if (!IsInUse(label.Item)) RemoveLabel(id, FadeOutTime);
}

void LabelHandler::RemoveLabel(std::uint32_t id, Seconds time) {
    const auto found = _labels.find(id);
    if (found == _labels.end()) return;
    // A copy, as the fade's callback needs the label later, when the map entry may have gone.
    const LabelItem label = found->second;
    if (std::chrono::abs(time) < 10ms) return DestroyLabel(id, label);
    // The handler may be gone before the fade ends, so the callback tests its Ref first.
    label.LabelObj->FadeOut(time, [self = Ref(this), id, label] {
        if (self) self->DestroyLabel(id, label);
    });
}

// Called at the end of a fade and also when the label's node is destroyed, so it can run more than
// once for one label. Both steps therefore check before they act.
void LabelHandler::DestroyLabel(std::uint32_t id, const LabelItem& label) {
    if (label.Label) label.Label->Destroy();
    // By now the id may have a newer label.
    if (const auto found = _labels.find(id); found != _labels.end() && found->second.Label == label.Label)
        _labels.erase(found);
}

void LabelHandler::UpdateLabelTexts() {
    for (const auto& [id, label] : _labels)
        if (label.Item && label.LabelText) label.LabelText->SetText(label.Item->Name());
}

// Changes the text alone; the overload for an item also shows or hides the text's node.
void LabelHandler::SetAntManLabel(std::string itemName) {
    if (LabelsDisabled()) return;
    if (const auto text = AntManText()) text->SetText(std::move(itemName));
}

void LabelHandler::SetAntManLabel(const Ref<ILabelable>& item) {
    const auto text = AntManText();
    if (LabelsDisabled() || !text) return;
    text->SetText(item ? NameOf(*item) : std::string());
    text->GetNode().SetActive(bool(item));
}

void LabelHandler::RemoveAntManLabel(std::string_view itemName) {
    // Clears the text only if it still shows this name, so a late call does not wipe the name of
    // the next item.
    if (const auto text = AntManText(); text && text->GetText() == itemName) text->SetText({});
}

Ref<AntManLabel> LabelHandler::AntManLabel() {
    if (_amanLabel) return _amanLabel;
    // Inactive nodes are searched too, because SetAntManLabel switches this one off when there is
    // no item. While nothing is found, the next call searches again.
    if (const auto player = ApplicationController::Instance()->MainPlayer())
        _amanLabel = player->GetNode().GetInChildren<Labels::AntManLabel>(Inactive::Include);
    return _amanLabel;
}

Ref<Ui::Text> LabelHandler::AntManText() {
    const auto label = AntManLabel();
    return label ? label->LabelText() : nullptr;
}

Vec3 LabelHandler::MoveOffset() {
    float side = RandomRange(-0.2f, 0);
    // Keeps the label clear of the middle: values from -0.2 to -0.1 stay, and those above move to
    // between 0.1 and 0.2. So -0.15 stays, while -0.05 becomes 0.15. The same value serves across
    // and up, which puts the label on a diagonal.
    if (side > -0.1f) side += 0.2f;
    return {side, side, -0.2f};
}

} // namespace Labels
