/*
 * Runs the hand menu as a small state machine around one slide tween. Showing activates the node,
 * starts the slide from below and places the menu; hiding slides it down and deactivates the node
 * only when the tween ends. Until then `_active` stays true and `_hiding` marks the difference. A
 * show during a hide replaces that tween, so the pending deactivation must not run. The chosen
 * panels are kept in `_menuPanelTypeFlags` and applied again on each show.
 */
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

#include "anatomy/presentation/viewer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/audio/audio_handler.h"
#include "foundation/settings/settings_manager.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/xr/xr_handler.h"
#include "vr_ui/menus/selection/hand_menu_selection_handler.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

constexpr float HiddenY = -400;
constexpr Seconds ShowTime = 0.7s, HideTime = 0.5s;
const Vec3 WristOffset{0, 0.1f, 0.2f};
constexpr float WristPitch = 70;
const Vec3 DeskOffset{-0.3f, -0.2f, 0.6f};
constexpr float StudentPadding = 200;
constexpr int StudentColumns = 2;

Ref<Presenters::PlayerHandler> MainPlayer() {
    const auto application = ApplicationController::Instance();
    return application ? application->MainPlayer() : nullptr;
}

bool HasHands() {
    const auto xr = XrHandlers::XrHandler::Instance();
    return xr && xr->ActivePlatform() != XrHandlers::SupportedXrDevices::None;
}

/// How much the menu must shrink towards the middle to stay inside a window narrower than 16:9.
float WindowFit(const Camera& camera) {
    const Vec2 size = camera.PixelSize();
    // A window of 1600 by 1200 gives 1.333 / 1.778, which is 0.75. Wider than 16:9 the quotient
    // passes 1 and is capped, so the menu never grows.
    return std::min(1.f, size.x / size.y / (16.f / 9));
}

bool TutorialRuns() {
    const auto settings = OsmiraSettings::SettingsManager::Instance();
    return settings && settings->TutorialEnabled();
}

} // namespace

HandMenuHandler::HandMenuHandler(Setup setup) : _setup(std::move(setup)), _menuEnabled(_setup.enabled) {}

HandMenuHandler::~HandMenuHandler() = default;

void HandMenuHandler::OnFirstFrame() {
    if (!ApplicationController::NetworkingActive()) TogglePanel(MenuPanelType::Teacher, false);
    DisplayParts(_menuPanelTypeFlags);
    // A show that came before the first frame wins. Otherwise the hide is completed at once, so no
    // slide is seen.
    if (_active) return;
    HideMenu();
    _slide.Complete();
}

Utils::HandMenuSelectionHandler& HandMenuHandler::HandMenuSelectionHandler() {
    // Built on first use, which may come while the menu is up, so it takes its visibility from the
    // present state.
    if (!_handMenuSelectionHandler) {
        _handMenuSelectionHandler = std::make_unique<Utils::HandMenuSelectionHandler>(_setup.gridLayoutGroups);
        _handMenuSelectionHandler->SetVisible(_active && _showingSelection);
    }
    return *_handMenuSelectionHandler;
}

void HandMenuHandler::ToggleHandMenu(const Ref<Node>& destination) {
    // The exchange clears the flag as it reads it, so one drop swallows one toggle and no more.
    if (std::exchange(_waitOnButtonDown, false)) return;
    Utils::AudioHandler::PlaySpatialSound(Utils::AudioFiles::MenuPopUp, GetNode().Position());
    // A toggle during a hide brings the menu back, and one from another hand moves it there
    // instead of hiding it.
    if (_active && !_hiding && destination == _aktParent)
        HideMenu();
    else
        ShowMenu(destination);
}

Ref<Ui::RectTransform> HandMenuHandler::Outline() const {
    return _setup.animationParent ? _setup.animationParent->Get<Ui::RectTransform>() : nullptr;
}

void HandMenuHandler::ShowMenu(Ref<Node> where) {
    if (!_menuEnabled && !TutorialRuns()) return;
    _active = true;
    _hiding = false;
    // Back to the bottom before the node turns active, so each show slides the full way, even one
    // that cuts a hide short.
    SetSlide(HiddenY);
    GetNode().SetActive(true);
    SlideTo(0, ShowTime).OnComplete([this] { SetCollidersEnabled(true); });

    // With an empty `where`, as from a toggle by state before any hand was used, the menu keeps
    // its present parent.
    if (where) {
        _aktParent = where;
        GetNode().SetParent(where);
        GetNode().SetPosition(where->Position());
    }
    // Comes after `SetParent`, because on the wrist the offset, pitch and scale are local to that
    // parent.
    Anchor();
    DisplayParts(_menuPanelTypeFlags);
    if (_showingSelection) HandMenuSelectionHandler().SetVisible(true);
}

void HandMenuHandler::Anchor() {
    Node& menu = GetNode();
    if (HasHands()) {
        menu.SetLocalPosition(WristOffset).SetLocalEulerAngles({WristPitch, 0, 0}).SetLocalScale(_setup.wristScale);
        return;
    }
    const auto player = MainPlayer();
    const auto camera = Camera::Main();
    if (!player || !camera) return;
    // The mouse turns the camera and not the player. Parallel to the window, the menu's rows stay level.
    const Pose eye = camera->GetNode().GetPose();
    menu.SetParent(player->GetNode());
    const float fit = WindowFit(*camera);
    // Only x and y of the offset shrink; the depth stays at 0.6. With a fit of 0.75, x goes from
    // -0.3 to -0.225 and y from -0.2 to -0.15, and the scale below shrinks by the same factor.
    menu.SetPose({eye.position + eye.rotation * (DeskOffset * Vec3(fit, fit, 1)), eye.rotation});
    menu.SetLocalScale(_setup.deskScale * fit);
    if (!menu.Get<Viewer::WindowCover>()) menu.Add<Viewer::WindowCover>();
}

void HandMenuHandler::HideMenu() {
    _hiding = true;
    SetCollidersEnabled(false);
    SlideTo(HiddenY, HideTime).OnComplete([this] {
        _active = _hiding = false;
        GetNode().SetActive(false);
        if (_handMenuSelectionHandler) _handMenuSelectionHandler->SetVisible(false);
    });
}

void HandMenuHandler::DropMenu(const Ref<Node>&) {
    _waitOnButtonDown = true;
    if (const auto player = MainPlayer()) GetNode().SetParent(player->GetNode());
}

void HandMenuHandler::SetSlide(float y) {
    Node& slider = *_setup.animationParent;
    slider.SetLocalPosition({slider.LocalPosition().x, y, slider.LocalPosition().z});
    // The alpha follows the height: 0 at -400, 0.5 at -200 and 1 at 0.
    if (const auto group = slider.Get<Ui::CanvasGroup>()) group->SetAlpha(InverseLerp(HiddenY, 0, y));
}

Tween HandMenuHandler::SlideTo(float y, Seconds duration) {
    _slide.Kill();
    // Starts from the plate's present height, so a hide that interrupts a show goes on without a
    // jump.
    return _slide = TweenFloat(*this, _setup.animationParent->LocalPosition().y, y, duration,
                               [this](float now) { SetSlide(now); });
}

void HandMenuHandler::SetCollidersEnabled(bool enabled) {
    for (const auto& collider : GetNode().GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(enabled);
}

void HandMenuHandler::DisplayParts(MenuPanelType menuPanelTypeFlags) {
    using enum MenuPanelType;
    _menuPanelTypeFlags = menuPanelTypeFlags;
    // A type shows only if all its bits are in the flags. With Systems | Tools, which is 3, Tools
    // & ~3 is 0 and shows, while Rotate & ~3 is 4 and hides. `All` therefore needs every bit, and
    // `None` always passes.
    for (const MenuPanelType type : {None, Systems, Tools, Rotate, Teacher, All})
        DisplayPanel(type, (type & ~menuPanelTypeFlags) == None);
}

void HandMenuHandler::DisplayPanel(MenuPanelType menuPanelType, bool value) {
    // Only the first panel of a type is switched, and a type without a panel is passed over.
    const auto panel = std::ranges::find(_setup.panels, menuPanelType, &HandMenuPanel::menuType);
    if (panel != _setup.panels.end()) panel->sceneObject->SetActive(value);
}

void HandMenuHandler::TogglePanel(MenuPanelType menuPanelType, bool value) {
    _menuPanelTypeFlags = value ? _menuPanelTypeFlags | menuPanelType : _menuPanelTypeFlags & ~menuPanelType;
    DisplayPanel(menuPanelType, value);
}

void HandMenuHandler::SetStudentPanel() {
    // This also stores the flags, so later shows keep to the same panels.
    DisplayParts(MenuPanelType::Systems);
    if (_setup.primaryPanel) _setup.primaryPanel->SetActive(false);
    if (const auto row = _setup.animationParent->Get<Ui::LinearLayout>()) {
        Ui::Padding padding = row->GetPadding();
        padding.left = StudentPadding;
        row->SetPadding(padding);
    }
    if (_setup.secondaryLayoutGroup)
        _setup.secondaryLayoutGroup->SetConstraint(Ui::GridLayout::Constraint::FixedColumnCount, StudentColumns);
}
