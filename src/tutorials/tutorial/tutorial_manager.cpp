#include "tutorials/tutorial/tutorial_manager.h"

#include "anatomy/ant_mode/environment_reference_provider.h"
#include "anatomy/presentation/viewer.h"
#include "engine/devices/input.h"
#include "engine/engine.h"
#include "engine/physics/nav_agent.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/geometry_renderer.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/text.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/settings/settings_manager.h"
#include "tutorials/tutorial/steps/tutorial_task.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "vr_input/devices/mouse_controller.h"
#include "vr_input/elements/button.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/settings/input_settings.h"
#include "vr_input/xr/xr_handler.h"
#include "vr_shell/mapping/desk_keys.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"
#include "vr_ui/menus/radial/radial_menu.h"
#include "vr_ui/menus/search/highlight_controller.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Tutorial {
namespace {

using XrHandlers::SupportedXrDevices;
using Types = TaskSystem::TutorialTasks::SupportedTutorialControllers;

const PropertyId Color{"_Color"}, EmissionColor{"_EmissionColor"};
constexpr Engine::Color FlashColor{0, 0.8f, 0.8f, 0.2f}, GlowColor{1, 0.79f, 0, 1};
constexpr Seconds FlashIn = 0.5s, FlashHold = 0.3s, FlashOut = 1s;
constexpr float AntModeScale = 40, NearScale = 0.5f;
/// In ant mode the monitor hangs at the right of the eyes: in a headset where the right hand's ray meets its keys,
/// and in a window smaller and well inside the view, which ends near 45 degrees.
constexpr Vec3 HeadsetOffset{0.5f, 0, 0.5f}, DeskOffset{0.33f, 0, 0.62f};
constexpr float DeskScale = 0.4f;
/// Degrees below and to the right of the line of sight, where the monitor comes back from behind the user; the share of
/// the picture's height that it keeps from its edges.
constexpr Vec3 AsideOfSight{8, 25, 0};
constexpr float InViewMargin = 0.005f;
constexpr Seconds StandingStill = 0.25s;
/// Turned to the body, the monitor hangs this far from the eyes, well before it.
constexpr float MonitorBesideBody = 0.9f;
/// At its place in a window narrower than 16:9, the monitor keeps this much more room from the window's edge.
constexpr float NarrowWindowRoom = 0.92f;

OsmiraSettings::InteractionSettings& Interaction() {
    return OsmiraSettings::InteractionSettings::Instance();
}

/// Where the box round the renderer's mesh shows, in pixels from the bottom left; none while any of it lies behind the
/// camera.
std::optional<Rect> Shown(const Engine::Camera& camera, const Renderer& renderer) {
    const auto& mesh = renderer.GetMesh();
    const Bounds box = mesh ? mesh->Bounds() : Bounds();
    Rect shown{Vec2(FLT_MAX), Vec2(-FLT_MAX)};
    for (const Vec3 corner : box.Corners()) {
        const Vec3 at = camera.WorldToScreenPoint(renderer.GetNode().TransformPoint(corner));
        if (at.z <= 0) return std::nullopt;
        shown = {glm::min(shown.min, Vec2(at)), glm::max(shown.max, Vec2(at))};
    }
    return shown;
}

/// Pixels that the box must move to show whole in the free part of the picture, a little inside its edges.
Vec2 IntoPicture(Rect shown, Rect free) {
    const float margin = InViewMargin * free.Height();
    const auto axis = [](float low, float high, float from, float to) {
        return low < from ? from - low : high > to ? to - high : 0.f;
    };
    return {axis(shown.min.x, shown.max.x, free.min.x + margin, free.max.x - margin),
            axis(shown.min.y, shown.max.y, free.min.y + margin, free.max.y - margin)};
}

void SetTutorialFlag(bool enabled) {
    if (const auto settings = OsmiraSettings::SettingsManager::Instance()) settings->SetTutorialEnabled(enabled);
}

void SetClickable(const TutorialManager::Toggle& toggle, bool clickable) {
    if (toggle) toggle->SetClickEnabled(clickable);
}

/// What a hand is, or nothing where its class is only the platform's stand-in for whatever the hand turns out to be.
std::optional<Types> TypeOfHand(const InteractiveObjectController& hand) {
    using enum SupportedControllers;
    switch (hand.Type()) {
    case MouseController:
    case XboxController:
    case DualShockController: return Types::Mouse;
    case WmrController: return Types::WmrController;
    case OculusTouchController: return hand.Touchpad() ? Types::IndexController : Types::OculusControllerLeft;
    case OculusController: return Types::OculusControllerLeft;
    case OpenVrController: return std::nullopt;
    // A trigger and a touchpad, as a wand has, and a back button for its menu.
    case OculusTrackedRemote:
    case ViveController:
    case CardboardController:
    case DaydreamController:
    case GazeController:
    case GearVrController:
    case HololensController:
    case MoveController:
    case VoiceController: return Types::ViveController;
    }
    return Types::ViveController;
}

std::optional<Types> TypeOfPlatform(SupportedXrDevices platform) {
    switch (platform) {
    case SupportedXrDevices::WindowsMR:
    case SupportedXrDevices::OpenVR_WMR: return Types::WmrController;
    case SupportedXrDevices::OculusStandalone:
    case SupportedXrDevices::OpenVR_Oculus: return Types::OculusControllerLeft;
    case SupportedXrDevices::OculusQuest: return Types::OculusQuestLeft;
    case SupportedXrDevices::OpenVR_Vive: return Types::ViveController;
    default: return std::nullopt;
    }
}

} // namespace

TutorialManager::TutorialManager(Setup setup) : _setup(std::move(setup)) {}

TutorialManager::~TutorialManager() = default;

Ref<TutorialManager> TutorialManager::Instance() {
    return Find<TutorialManager>(Inactive::Include);
}

Ref<Presenters::OsmiraPlayerHandler> TutorialManager::Player() const {
    return _setup.player ? _setup.player : Presenters::OsmiraPlayerHandler::Instance();
}

Ref<Node> TutorialManager::Enviroment() const {
    if (_setup.enviroment) return _setup.enviroment;
    const auto provider = Find<EnvironmentReferenceProvider>();
    return provider ? &provider->Environment() : nullptr;
}

Node& TutorialManager::Rig() const {
    return Player()->GetNode();
}

Node& TutorialManager::Camera() const {
    return Player()->PlayerCamera()->GetNode();
}

void TutorialManager::OnCreate() {
    if (!HasMonitor()) {
        Log::Error("Tutorial needs infomonitor in scene to print text.");
        return;
    }
    _infomonitorOriginalTransform = TransformContainer::Of(*_setup.infomonitor);
    _originalPosition = GetNode().Position();
    _hideEnabled = _radialMenuEnabled = false;
    Interaction().SetFlying(false);
    Watch(*this, [this] { return DeskGamepad(); })
        .Skip(1)
        .Subscribe([this](bool /*plugged*/) {
            if (_shownLine && _setup.contentText)
                _setup.contentText->SetText(GetText(_shownLine->first, _shownLine->second));
        })
        .AddTo(Disposable());
}

void TutorialManager::OnDispose() {
    _runDisposable.Clear();
}

Ref<InteractiveObjectController> TutorialManager::AskHand(Ref<InteractiveObjectController> (::InputHandler::*hand)()
                                                              const) const {
    const auto player = Player();
    return player && player->InputHandler() ? (*player->InputHandler().*hand)() : nullptr;
}

namespace {

/// A hand that was switched off may have been replaced by one of another kind.
bool Stale(const Ref<InteractiveObjectController>& cached) {
    return !cached || !cached->Enabled();
}

} // namespace

Ref<InteractiveObjectController> TutorialManager::LeftHand() const {
    if (Stale(_leftHand)) _leftHand = AskHand(&::InputHandler::LeftHand);
    return _leftHand;
}

Ref<InteractiveObjectController> TutorialManager::RightHand() const {
    if (!Stale(_rightHand)) return _rightHand;
    const auto asked = AskHand(&::InputHandler::RightHand);
    // The right hand's pad would open the radial menu, which the tutorial keeps closed until its undo step.
    if (asked && asked != _rightHand)
        if (const auto radialMenu = Located(&OsmiraApplicationController::RadialMenu)) {
            Log::Info("Hide Radial menu");
            radialMenu->HideMenu(true);
        }
    _rightHand = asked;
    return _rightHand;
}

Ref<InteractiveObjectController> TutorialManager::AnyHand() const {
    if (Stale(_anyHand)) _anyHand = AskHand(&::InputHandler::AnyHand);
    return _anyHand;
}

TutorialManager::SupportedTutorialControllers TutorialManager::ControllersType() const {
    const auto xr = XrHandlers::XrHandler::Instance();
    const auto platform = TypeOfPlatform(xr ? xr->ActivePlatform() : SupportedXrDevices::None);
    const auto hand = AnyHand();
    const auto own = hand ? TypeOfHand(*hand) : std::nullopt;
    if (!platform) return own.value_or(Types::Mouse);
    // A headset may be held with controllers of another maker's, and every runtime names its headset alike: hands of
    // another class than the platform's speak for themselves. Touch in the hands tells only which headset it is.
    const bool platformsOwn =
        !own || *own == *platform || (*own == Types::OculusControllerLeft && IsOculusFamily(*platform));
    return platformsOwn || !IsHeadset(*own) ? *platform : *own;
}

TutorialManager::SupportedTutorialControllers TutorialManager::ControllersTypeLeft() const {
    const Types type = ControllersType();
    return type == Types::OculusQuestRight        ? Types::OculusQuestLeft
           : type == Types::OculusControllerRight ? Types::OculusControllerLeft
                                                  : type;
}

TutorialManager::SupportedTutorialControllers TutorialManager::ControllersTypeRight() const {
    const Types type = ControllersType();
    return type == Types::OculusQuestLeft        ? Types::OculusQuestRight
           : type == Types::OculusControllerLeft ? Types::OculusControllerRight
                                                 : type;
}

bool TutorialManager::ControllersCorrectlyConnected() const {
    // A hand that was lost stays registered, switched off.
    const auto present = [](const Ref<InteractiveObjectController>& hand) { return hand && hand->Enabled(); };
    return ControllersType() == Types::Mouse || (present(RightHand()) && present(LeftHand()));
}

void TutorialManager::StartTutorial() {
    if (!HasMonitor()) return;
    SetClickable(_setup.hideToggle, false);
    SetClickable(_setup.antManToggle, false);
    InputSettings::Instance().SetTeleportEnabled(true);
    Interaction().SetMoveContainerEnabled(false);
    Service<Graphics>().Globals().SetInt("_SubPartsVisible", 0);
    SetTutorialFlag(true);
    SetVisible(true);

    // The frame shows the colour of its last material through the block, which the flashes then move.
    Renderer& frame = *_setup.infomonitorMeshRenderer;
    std::vector<std::shared_ptr<Material>> materials{frame.SharedMaterial()};
    if (const auto* geometry = dynamic_cast<GeometryRenderer*>(&frame)) materials = geometry->Materials();
    const auto& source = materials.size() > 2 ? materials[2] : materials.front();
    if (source) _originalColor = source->Color();
    PropertyBlock block;
    block.SetColor(Color, _originalColor);
    frame.SetProperties(block);

    if (const auto registry = TutorialAnimationContainer::Instance())
        if (const auto bones = registry->TutorialItemsI().find(TaskSystem::TutorialTasks::TutorialItems::BonesSystem);
            bones != registry->TutorialItemsI().end() && bones->second)
            bones->second->SetActive(false);

    _tutorialFinished.SetValue(false);
    GetNode().SetActive(true);
    _setup.infomonitor->SetActive(true);
    _playerOriginalPosition = TransformContainer::Of(Camera());
    Warp(*_setup.tutorialStartTransform);
    ResetInfomonitor();
    if (const auto menu = HandMenuHandler::Instance(); menu && menu->GetNode().IsActiveInHierarchy()) menu->HideMenu();

    _canceled = false;
    _radialMenuEnabled = false;
    Interaction().SetUndoRedoEnabled(false);
    _runDisposable.Clear();
    if (_setup.stopTutorial)
        _setup.stopTutorial->OnClickAsObservable().Subscribe([this] { CancelTutorial(); }).AddTo(_runDisposable);
    if (_setup.nextStepTutorial) {
        _setup.nextStepTutorial->SetActive(true);
        _setup.nextStepTutorial->OnClickAsObservable().Subscribe([this] { OnNextStepClicked(); }).AddTo(_runDisposable);
    }
    EveryFrame(Phase::LateFrame).Subscribe([this] { KeepMonitorInView(); }).AddTo(_runDisposable);
    if (_setup.logo) _setup.logo->SetActive(false);
    InitHide();

    _currentTask = _setup.firstTask;
    if (_currentTask) _currentTask->StartTask();
}

void TutorialManager::Warp(const Node& where, bool immediate) {
    const auto player = Player();
    if (!player) return;
    // The rig turns with the arrival, behind the fade; an immediate warp arrives within the call. Until then the
    // monitor stands where the eyes will be, not where they are.
    _warping = true;
    player->WarpCompleted()
        .First()
        .Subscribe([this, rotation = where.Rotation()] {
            _warping = false;
            Rig().SetRotation(rotation);
            // At a desk the view turns with the mouse; it arrives looking ahead. A headset's tracking overrides it.
            Camera().SetLocalRotation({1, 0, 0, 0});
        })
        .AddTo(Disposable());
    player->Warp(where.Position(), immediate);
}

void TutorialManager::InitHide() {
    if (!IsHeadset(ControllersType())) {
        // As the program hides at a desk: a double-click on the structure.
        const auto mouse = AnyHand().As<Controllers::MouseController>();
        if (!mouse) return;
        mouse->Left()
            .OnDoubleClick()
            .Subscribe([this, mouse] {
                if (mouse) Hide(mouse->PointedInteractiveObject().Value());
            })
            .AddTo(_runDisposable);
        return;
    }
    Observable<> clicks;
    bool any = false;
    for (const auto& hand : {LeftHand(), RightHand()})
        if (hand && hand->Trigger()) {
            clicks = any ? clicks.Merge(hand->Trigger()->OnClick()) : hand->Trigger()->OnClick();
            any = true;
        }
    if (!any) return;
    clicks
        .Subscribe([this] {
            const auto left = LeftHand();
            const auto pointed = left ? left->PointedInteractiveObject().Value() : nullptr;
            if (pointed) return Hide(pointed);
            if (const auto right = RightHand()) Hide(right->PointedInteractiveObject().Value());
        })
        .AddTo(_runDisposable);
}

void TutorialManager::Hide(const Ref<Views::IGazeable>& pointed) {
    if (!_hideEnabled || !pointed) return;
    const auto item = pointed.As<TutorialInteractiveAnatomyItem>();
    if (!item) return;
    item->HideItem();
    _hiddenItemSubject.OnNext(item);
}

void TutorialManager::NextTask() {
    if (!_currentTask) return StopTutorial();
    _currentTask = _currentTask->GoToNextTask();
}

void TutorialManager::OnNextStepClicked() {
    if (!_currentTask) {
        if (_setup.nextStepTutorial) _setup.nextStepTutorial->SetActive(false);
        return;
    }
    _currentTask->EndTask(false);
    NextTask();
}

void TutorialManager::StopTutorial() {
    _facing.Clear();
    if (_setup.infomonitor) _setup.infomonitor->SetActive(false);
    StopAntMode();
    SetTutorialFlag(false);
    _tutorialFinished.SetValue(true);
    if (const auto menu = HandMenuHandler::Instance(); menu && menu->Active()) menu->HideMenu();
    if (const auto registry = TutorialAnimationContainer::Instance()) {
        TutorialObjectsContainer::Cursor().SetParent(GetNode());
        TutorialObjectsContainer::ControllerLeft().SetActive(false);
        TutorialObjectsContainer::ControllerRight().SetActive(false);
    }
    _radialMenuEnabled = true;
    Interaction().SetUndoRedoEnabled(true);
    // The hide input and both buttons end with the run, so that the next run counts each hide once.
    _runDisposable.Clear();
    _hideEnabled = false;
    if (_setup.tutorialEndTransform) Warp(*_setup.tutorialEndTransform);
    GetNode().SetActive(false);
    if (_setup.logo) _setup.logo->SetActive(true);
    if (_setup.backSelectionButton) _setup.backSelectionButton->SetActive(false);
    Interaction().SetMoveContainerEnabled(false);
}

void TutorialManager::CancelTutorial() {
    _canceled = true;
    if (TutorialAnimationContainer::Instance()) TutorialObjectsContainer::BoneItem().OnReturn(0.5s);
    StopTutorial();
}

void TutorialManager::SetVisible(bool visible) {
    if (_setup.infomonitor) _setup.infomonitor->SetActive(visible);
    if (_setup.model) _setup.model->SetActive(visible);
}

void TutorialManager::PrintText(const std::string& taskName, int order) {
    HighlightText();
    _shownLine.emplace(Unicode::ToLower(taskName), order);
    if (_setup.contentText) _setup.contentText->SetText(GetText(_shownLine->first, order));
}

bool TutorialManager::DeskGamepad() const {
    // The gamepad's controller stays once made, and is idle while unplugged.
    if (ControllersType() != Types::Mouse || !Service<Input>().GamepadConnected()) return false;
    const auto player = Player();
    return player && player->InputHandler() &&
           player->InputHandler()->GetController({SupportedControllers::XboxController});
}

std::string TutorialManager::GetText(const std::string& taskName, int order) const {
    std::string general = fmt::format("tutorial_{}_text{}", taskName, order);
    const auto localization = Localization::LocalizationManager::Instance();
    if (!localization) return general;
    for (const std::string_view suffix : {DeskGamepad() ? std::string_view("Gamepad") : std::string_view(),
                                          TaskSystem::TutorialTasks::TextSuffix(ControllersType())}) {
        const std::string special = fmt::format("{}_{}", general, suffix);
        if (!suffix.empty() && localization->HasValue(special))
            return localization->GetValue(special, Presenters::DeskKeys::TextArguments());
    }
    return localization->GetValue(general);
}

void TutorialManager::HighlightText() {
    if (!HasMonitor()) return;
    Renderer& frame = *_setup.infomonitorMeshRenderer;
    const auto get = [&frame] { return frame.Properties().GetColor(Color); };
    const auto set = [&frame](Engine::Color value) {
        PropertyBlock block = frame.Properties();
        block.SetColor(Color, value);
        frame.SetProperties(std::move(block));
    };
    const auto restore = [&frame, this] {
        if (const auto& material = frame.SharedMaterial()) material->SetColor(_originalColor);
    };
    Sequence(frame)
        .Append(TweenValue(frame, get, set, FlashColor, FlashIn))
        .AppendInterval(FlashHold)
        .Append(TweenValue(frame, get, set, _originalColor, FlashOut))
        .OnKill(restore);
}

void TutorialManager::HighlightController(const Ref<InteractiveObjectController>& hand, Seconds delay) {
    auto& sphere = _setup.controllerHighlightSphere;
    if (!sphere || !hand) return;
    const auto controller = hand->Source().Controller() ? hand->Source().Controller() : hand->Source().SceneObject();
    if (!controller) return;
    sphere->GetNode().SetPosition(controller->Position());
    sphere->GetNode().SetParent(controller);
    sphere->Initialize("tutorialControllerHighlight", "", delay);
}

void TutorialManager::HighlightRightController() {
    HighlightController(RightHand() ? RightHand() : AnyHand(), 0.01s);
}

void TutorialManager::HighlightLeftController() {
    HighlightController(LeftHand() ? LeftHand() : AnyHand(), 0s);
}

void TutorialManager::UnhiglightControllers() {
    auto& sphere = _setup.controllerHighlightSphere;
    if (!sphere) return;
    sphere->GetNode().SetParent(GetNode());
    sphere->Kill();
}

std::function<void()> TutorialManager::EmissionHighlightMesh(Renderer& renderer) {
    const std::shared_ptr<Material> material = renderer.OwnMaterial();
    material->EnableKeyword("_EMISSION");
    material->SetColor(EmissionColor, GlowColor);
    return [material] {
        material->SetColor(EmissionColor, Colors::Black);
        material->DisableKeyword("_EMISSION");
    };
}

void TutorialManager::OpenHandMenu() {
    const auto menu = HandMenuHandler::Instance();
    if (!menu || menu->Active()) return;
    const auto hand = AnyHand();
    menu->ToggleHandMenu(hand && IsHeadset(ControllersType()) ? hand->Source().SceneObject() : Ref<Node>());
}

void TutorialManager::KeepMonitorInView() {
    const auto player = Player();
    const auto camera = player ? player->PlayerCamera() : nullptr;
    Node& monitor = *_setup.infomonitor;
    if (!camera || _warping || !monitor.IsActiveInHierarchy()) return;
    const Renderer& frame = *_setup.infomonitorMeshRenderer;
    const auto shown = Shown(*camera, frame);
    // At a desk, clear of the docked panels too.
    const Vec2 shift = shown ? IntoPicture(*shown, Viewer::Uncovered(*camera)) : Vec2();
    if (shown && glm::length(shift) < 1) return;
    const Node& eyes = camera->GetNode();
    if (shown) {
        // It slides along the edge that it would leave by, as little as it takes.
        const Vec2 middle = shown->Center();
        const float depth = camera->WorldToScreenPoint(frame.WorldBounds().Center()).z;
        monitor.SetPosition(monitor.Position() + camera->ScreenToWorldPoint({middle + shift, depth}) -
                            camera->ScreenToWorldPoint({middle, depth}));
    } else if (_antmode) {
        // Where it hangs as ant mode begins, beside the eyes as they now look.
        monitor.SetPosition(eyes.Position() + eyes.TransformDirection(AntModeOffset(*camera)));
    } else {
        // Behind the user, it comes round to the right of the line of sight, as far off as it was.
        PlaceMonitorAside(glm::length(monitor.Position() - eyes.Position()));
    }
    Viewer::Face(monitor, *camera);
}

void TutorialManager::PlaceMonitorAside(float distance) {
    Node& monitor = *_setup.infomonitor;
    const Node& eyes = Camera();
    const Vec3 toCentre = _setup.infomonitorMeshRenderer->WorldBounds().Center() - monitor.Position();
    monitor.SetPosition(eyes.Position() + eyes.TransformDirection(Euler(AsideOfSight) * Vec3(0, 0, distance)) -
                        toCentre);
}

void TutorialManager::FaceModel() {
    if (!_setup.model || !HasMonitor()) return;
    // Walking on past the mark, the user turns where they stop.
    Node& eyes = Camera();
    _facing = Watch(eyes, [&eyes] { return eyes.Position(); }).Throttle(StandingStill).First().Subscribe([this] {
        TurnToModel();
    });
}

void TutorialManager::TurnToModel() {
    // Whichever of its systems the next step shows: those that show now may not be the same.
    std::vector<Vec3> corners;
    for (const auto& part : _setup.model->GetAllInChildren<MeshRenderer>(Inactive::Include))
        if (const auto& mesh = part->GetMesh())
            for (const Vec3 corner : mesh->Bounds().Corners())
                corners.push_back(part->GetNode().TransformPoint(corner));
    if (corners.empty()) return;
    Bounds body{corners.front(), corners.front()};
    for (const Vec3 corner : corners) body.Encapsulate(corner);
    Node& eyes = Camera();
    Node& rig = Rig();
    const bool headset = IsHeadset(ControllersType());
    // The floor turns under the eyes until the body is ahead. A headset's head looks where it will; at a desk the view
    // comes round level, as after a warp.
    const auto heading = [](Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); };
    const Quat turn =
        Euler(0, heading(body.Center() - eyes.Position()) - heading(headset ? eyes.Forward() : rig.Forward()), 0);
    const Vec3 pivot = eyes.Position();
    rig.SetPosition(pivot + turn * (rig.Position() - pivot)).SetRotation(glm::normalize(turn * rig.Rotation()));
    if (!headset) {
        eyes.SetLocalRotation({1, 0, 0, 0});
        // The menu before the window opens again at its side of the view.
        if (const auto menu = HandMenuHandler::Instance(); menu && menu->Active()) menu->ShowMenu({});
    }
    PlaceMonitorAside(MonitorBesideBody);
    if (const auto camera = Player()->PlayerCamera()) Viewer::Face(*_setup.infomonitor, *camera);
}

void TutorialManager::ResetInfomonitor() {
    if (!_setup.infomonitor) return;
    _setup.infomonitor->SetParent(GetNode());
    _setup.infomonitor->SetLocalScale(_infomonitorOriginalTransform.localScale);
    _setup.infomonitor->SetPosition(MonitorPlace());
    _setup.infomonitor->SetRotation(_infomonitorOriginalTransform.rotation);
}

Vec3 TutorialManager::MonitorPlace() const {
    const Vec3 place = _infomonitorOriginalTransform.position;
    const auto player = Player();
    const auto camera = player ? player->PlayerCamera() : nullptr;
    if (!camera || !_setup.tutorialStartTransform || Viewer::InHeadset()) return place;
    // From where the user stands at the start, at the height of the eyes, which a warp keeps.
    Vec3 eyes = _setup.tutorialStartTransform->Position();
    eyes.y = Camera().Position().y;
    const float fit = Viewer::WindowFit(*camera);
    return fit < 1 ? eyes + (place - eyes) / (fit * NarrowWindowRoom) : place;
}

Vec3 TutorialManager::AntModeOffset(const Engine::Camera& eyes) const {
    if (IsHeadset(ControllersType())) return HeadsetOffset;
    return DeskOffset * Vec3(Viewer::WindowFit(eyes), 1, 1);
}

void TutorialManager::StartAntMode(const Node& playerPosition) {
    _facing.Clear();
    if (std::exchange(_antmode, true)) return;
    const auto player = Player();
    if (const auto agent = player->Agent()) agent->SetEnabled(false);
    Node& rig = Rig();
    Node& camera = Camera();
    if (_setup.infomonitor) {
        _setup.infomonitor->SetParent(rig);
        const bool headset = IsHeadset(ControllersType());
        // A window narrower than 16:9 shows less at the sides: there the monitor comes in and shrinks as the docked
        // panels do.
        const auto eyes = player->PlayerCamera();
        const float fit = headset || !eyes ? 1 : Viewer::WindowFit(*eyes);
        _setup.infomonitor->SetLocalPosition(camera.LocalPosition() + (eyes ? AntModeOffset(*eyes) : HeadsetOffset))
            .SetLocalScale(headset ? NearScale : DeskScale * fit);
        // Its text reads from its -z, so it looks away from the eyes.
        const Vec3 away = 2.f * _setup.infomonitor->Position() - camera.Position();
        _setup.infomonitor->LookAt(away);
    }
    _controllerHolder = rig.AddChild("Demo controller holder").SetLocalPosition({0.5f, -0.4f, 0.4f});
    if (TutorialAnimationContainer::Instance())
        TutorialObjectsContainer::ControllerRight().SetParent(_controllerHolder);
    GetNode().SetLocalScale(AntModeScale).SetLocalPosition(AntModeScale * _originalPosition);
    if (const auto environment = Enviroment()) environment->SetLocalScale(AntModeScale);
    rig.SetPosition(playerPosition.Position());
    rig.SetEulerAngles({0, playerPosition.EulerAngles().y, 0});
    // At a desk the view arrives looking ahead, as after a warp, wherever the mouse had turned it.
    if (!IsHeadset(ControllersType())) camera.SetLocalRotation({1, 0, 0, 0});
    InputSettings::Instance().SetTeleportEnabled(false);
    Interaction().SetFlying(true);
}

void TutorialManager::StopAntMode() {
    if (!std::exchange(_antmode, false)) return;
    InputSettings::Instance().SetTeleportEnabled(true);
    Interaction().SetFlying(false);
    GetNode().SetLocalScale(1).SetPosition(_originalPosition);
    if (const auto environment = Enviroment()) environment->SetLocalScale(1);
    // Back on the floor of the area, where the tutorial began, and facing its monitor as then.
    const auto player = Player();
    if (_setup.tutorialStartTransform) Warp(*_setup.tutorialStartTransform, true);
    ResetInfomonitor();
    if (TutorialAnimationContainer::Instance()) TutorialObjectsContainer::ResetController();
    if (_controllerHolder) _controllerHolder->Destroy();
    if (const auto agent = player->Agent()) agent->SetEnabled(true);
}

Vec3 TutorialManager::ComputePosition(const TransformContainer& destination) const {
    return destination.position - Camera().Position() + Rig().Position();
}

} // namespace Tutorial
