/*
 * Builds the window in which users save, load and delete scenes, and hands its parts to the loader
 * that runs it. The loader and the snapshot camera hang on the root, beside the window's anchor,
 * so hiding the anchor leaves both as they are.
 */
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/render/camera.h"
#include "scenes/panels/panel_parts.h"
#include "scenes/panels/work_panels.h"
#include "vr_shell/saves/scene_loader.h"

using namespace Engine;

namespace Scenes {
namespace {

// Its height is also that of the row, which therefore keeps its size when there are no slots.
const Vec2 SlotSize{179, 206};

/// Looks at the body from the front, whatever the user does, and sees no panel.
Camera& AddSnapshotCamera(Node& parent) {
    // Inactive from the start, so it draws nothing until it is switched on.
    Node& node = parent.AddChild("Snapshot camera").SetActive(false);
    node.SetLocalPosition({0, 1.15f, 2.6f}).LookAt({0, 0.92f, 0});
    // The mask leaves out the docked layer as well, which the stand gives its panels in a window.
    return node.Add<Camera>(
        {.main = false, .fieldOfView = 44, .cullingMask = ~LayerMask{Layer::Ui, Layer::Preview, Layer::Docked}});
}

} // namespace

SceneLoader& AddSaveSlots(Scene& scene, Presenters::AnatomyPresenter& anatomy) {
    Node& root = scene.AddNode("Save slots");
    Node& anchor = root.AddChild("Save window");
    // The half turn counts in a headset, where the stand sets a local pose; in a window the stand
    // takes its pose from the camera instead.
    Node& stand = AddPanelStand(anchor.AddChild("Facing").SetLocalEulerAngles({0, 180, 0}));
    // Made before the panel, because the name's input field needs it.
    auto& keyboard = Kit::Keyboard(stand, "Save keyboard", {.prompt = "Saves_Name"});
    keyboard.SetUpperPanelEnabled(false);
    keyboard.GetNode().SetLocalPosition({0, -0.64f, 0}).SetActive(false);

    // Hangs by its top edge from the stand's origin, so it grows downwards as rows are added.
    Node& panel =
        Kit::Panel(stand, "Save panel", {.size = {800, 0}, .title = "Saves_Title", .icon = "save", .pivot = {0.5f, 1}});
    // Relies on the panel having a child of this name; the result is used without a test.
    const Pager pager = AddPager(*panel.FindChild("Header"));
    Node& list = Kit::Row(panel, "Slots", {.size = {0, SlotSize.y}, .align = Align::Left});
    auto& hint =
        Kit::Caption(list, "No slots", "Saves_Empty", {.align = Align::Center, .color = Theme::TextMuted, .flex = 1});
    auto& name = Kit::InputField(panel, "Slot name", {.keyboard = keyboard, .placeholder = "Saves_Name"});

    Node& keys = Kit::Row(panel, "Actions");
    const auto key = [&](const char* node, const char* icon, const char* caption) -> auto& {
        return Kit::MenuButton(keys, node, {.icon = icon, .caption = caption, .flex = 1});
    };
    auto& create = key("New slot", "add", "Saves_Create");
    auto& load = key("Load slot", "folder_open", "Saves_Load");
    auto& remove = key("Delete slot", "delete", "Saves_Delete");

    // Runs whenever a slot is wanted, after this function has returned, so it keeps its own
    // reference to the row.
    const auto addSlot = [list = Ref(list)]() -> auto& {
        return Kit::MenuToggle(*list, "Slot", {.shape = Kit::KeyShape::Tile, .size = SlotSize}, {.picture = true});
    };
    return root.Add<SceneLoader>({.choosePanel = anchor,
                                  .gameSlotTemplate = addSlot,
                                  .toggleGroup = Kit::ToggleGroup(list),
                                  .loadButton = load,
                                  .createSlot = create,
                                  .deleteSlotButton = remove,
                                  .nextButton = pager.next,
                                  .prewButton = pager.previous,
                                  .keyboard = keyboard,
                                  .nameField = name,
                                  .aktPageText = pager.page,
                                  .maxPageText = pager.pageCount,
                                  .paging = pager.node,
                                  .emptyHint = hint.GetNode(),
                                  .anatomyPresenter = anatomy,
                                  .interactionPresenter = anatomy.Wiring().interactionPresenter,
                                  .snapshotCamera = AddSnapshotCamera(root)});
}

} // namespace Scenes
