#include "engine/devices/input.h"
#include "engine/devices/xr.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "vr_input/elements/input_rx.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/xr/xr_handler.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace Engine;

// Which controllers each platform gets.

using XrHandlers::SupportedXrDevices;
using XrHandlers::XrHandler;
using Type = SupportedControllers;
using Model = ControllerModels;

namespace {

enum class Height { Kept, Floor, Eyes };

/// What a platform sets up: the height of the player, the class and model of the hands that it tracks, the
/// controllers that act through the head, and whether Escape quits.
struct PlatformSetup {
    SupportedXrDevices platform;
    Height height = Height::Kept;
    std::optional<Type> hands;
    Model model = Model::Default;
    std::array<std::optional<Type>, 2> onHead{};
    bool quitsOnEscape = false;
};

// clang-format off
constexpr std::array Platforms{
    PlatformSetup{SupportedXrDevices::None},
    PlatformSetup{SupportedXrDevices::WindowsMR, Height::Floor, Type::WmrController, Model::Acer},
    PlatformSetup{SupportedXrDevices::Oculus},
    PlatformSetup{SupportedXrDevices::OculusStandalone, Height::Floor, Type::OculusTouchController, Model::OculusQuest},
    PlatformSetup{SupportedXrDevices::OculusAndroid, Height::Floor, Type::OculusTrackedRemote, Model::GearVr, {Type::GearVrController}},
    PlatformSetup{SupportedXrDevices::OculusGo, Height::Floor, Type::OculusTrackedRemote, Model::OculusGo},
    PlatformSetup{SupportedXrDevices::OculusQuest, Height::Floor, Type::OculusTouchController, Model::OculusQuest},
    PlatformSetup{SupportedXrDevices::OpenVR, Height::Floor, Type::OpenVrController, Model::Default},
    PlatformSetup{SupportedXrDevices::daydream, Height::Eyes, Type::DaydreamController, Model::Default, {}, true},
    PlatformSetup{SupportedXrDevices::cardboard, Height::Eyes, {}, Model::Default, {Type::CardboardController, Type::GazeController}, true},
    PlatformSetup{SupportedXrDevices::Hololens},
    PlatformSetup{SupportedXrDevices::OpenVR_WMR, Height::Floor, Type::OpenVrController, Model::Acer},
    PlatformSetup{SupportedXrDevices::OpenVR_Oculus, Height::Floor, Type::OpenVrController, Model::OculusRift},
    PlatformSetup{SupportedXrDevices::OpenVR_Vive, Height::Floor, Type::OpenVrController, Model::Vive},
    PlatformSetup{SupportedXrDevices::PlayStationVR, Height::Eyes},
};
// clang-format on

/// The class that a hand is worked as when the headset reports it as another kind than the platform's own. Touch
/// controllers, and the simple ones that stand in for them where a runtime knows no better, are the platform's.
struct HandClass {
    XrControllerKind kind;
    Type type;
    Model model;
};

constexpr std::array HandClasses{
    HandClass{XrControllerKind::Wand, Type::ViveController, Model::Vive},
    HandClass{XrControllerKind::Motion, Type::WmrController, Model::MotionController},
    HandClass{XrControllerKind::Remote, Type::OculusTrackedRemote, Model::OculusGo},
    // Sticks and A and B as Touch has, and the wand's touchpad beside them.
    HandClass{XrControllerKind::Index, Type::OculusTouchController, Model::Default},
};

consteval bool EveryClassIsMade() {
    const auto made = [](const std::optional<Type>& type) { return !type || IsMadeByFactory(*type); };
    for (std::size_t index = 0; index < Platforms.size(); ++index) {
        const PlatformSetup& setup = Platforms[index];
        if (std::size_t(setup.platform) != index || !made(setup.hands) || !made(setup.onHead[0]) ||
            !made(setup.onHead[1]))
            return false;
    }
    for (const HandClass& hand : HandClasses)
        if (!IsMadeByFactory(hand.type)) return false;
    return true;
}
static_assert(EveryClassIsMade(), "each platform in its place, and every class one that the factory makes");

} // namespace

void InputHandler::InitInput() {
    _gaze = AddSource(_playerHandler.GetNode(), ControllerSourceType::Gaze);
    const auto& platform = XrHandler::Instance()->LoadedPlatform();
    // A headset gives its name before it is ready, so one that is still starting is not taken for a desk.
    if (!platform.HasValue() && Service<Xr>().DeviceName().empty()) InitDesk();
    platform.Subscribe([this](SupportedXrDevices loaded) { InitPlatform(loaded); }).AddTo(_disposable);
    XrHandler::HeadsetLost().WhereIs(true).Subscribe([this] { FallBackToDesk(); }).AddTo(_disposable);
    XrHandler::HeadsetBack().Subscribe([this, &platform] { InitPlatform(platform.Value()); }).AddTo(_disposable);
}

void InputHandler::FallBackToDesk() {
    _platformDisposable.Clear();
    for (const Ref<InteractiveObjectController>& controller : AvailableControllers())
        if (controller->Source().Type() == ControllerSourceType::Controller)
            CmdSetControllerActive(controller->ControllerInfo(), false);
    RemoveController({Type::GazeController});
    RemoveController({Type::CardboardController});
    Gaze().SetEnabled(true);
    // The head stays where it was last seen, and the window takes the view of a desk, as a start at one has it.
    if (const Ref<Camera> camera = _playerHandler.PlayerCamera())
        camera->GetNode().SetLocalPosition({}).SetLocalRotation(Quat(1, 0, 0, 0));
    InitDesk();
}

void InputHandler::InitDesk() {
    SetHeadRelativeTracking();
    Gaze().MouseRaycast(true);
    AddController({Type::MouseController}, Gaze());
    // Binding a controller empties the hand, so a gamepad that is plugged in waits until the mouse has let go.
    Watch(*this, [this] { return Service<Input>().GamepadConnected() && !Gaze().GrabbedInteractiveObject().Value(); })
        .WhereIs(true)
        .First()
        .Subscribe([this] { AddController({Type::XboxController}, Gaze()); })
        .AddTo(_platformDisposable);
}

void InputHandler::InitPlatform(SupportedXrDevices platform) {
    _platformDisposable.Clear();
    if (GetController({Type::MouseController})) CmdDropAllItems();
    RemoveController({Type::MouseController});
    RemoveController({Type::XboxController});
    Gaze().MouseRaycast(false);

    if (std::size_t(platform) >= Platforms.size()) throw std::out_of_range(fmt::format("val: {}", int(platform)));
    const PlatformSetup& setup = Platforms[std::size_t(platform)];
    if (setup.height == Height::Floor) SetFloorRelativeTracking();
    if (setup.height == Height::Eyes) SetHeadRelativeTracking();
    if (setup.quitsOnEscape) QuitOnBackButton();
    for (const std::optional<Type>& type : setup.onHead)
        if (type) AddController({*type}, Gaze());
    if (!setup.hands) return;
    const HeadsetKind headset = Service<Xr>().State().headset;
    const bool quest2 = headset == HeadsetKind::Quest2 || headset == HeadsetKind::LinkQuest2;
    InitHandTracking(*setup.hands, setup.model == Model::OculusQuest && quest2 ? Model::OculusQuest2 : setup.model);
}

void InputHandler::QuitOnBackButton() {
    InputRx::GetKeyDownAsObservable(KeyCode::Escape)
        .Subscribe([] { World::Current().RequestQuit(); })
        .AddTo(_platformDisposable);
}

void InputHandler::InitHandTracking(SupportedControllers type, ControllerModels model) {
    struct Reported {
        ControllerInfo info;
        XrControllerKind kind;
        bool operator==(const Reported&) const = default;
    };
    const auto track = [&](const Observable<bool>& acquired, ControllerHandedness hand) {
        // A hand is worked as the class of the kind that the headset reports, and one that changes its kind is found
        // anew.
        const Observable<Reported> kind =
            EveryFrame()
                .StartWith({})
                .Select([info = ControllerInfo{type, hand, model}] {
                    const XrController& reported = Service<Xr>().Controller(
                        info.handedness == ControllerHandedness::Left ? Hand::Left : Hand::Right);
                    const auto found = std::ranges::find(HandClasses, reported.kind, &HandClass::kind);
                    return Reported{
                        found == HandClasses.end() ? info : ControllerInfo{found->type, info.handedness, found->model},
                        reported.kind};
                })
                .DistinctUntilChanged();
        acquired.DistinctUntilChanged()
            .CombineLatest(kind, [](bool present, const Reported& reported) { return std::pair(present, reported); })
            .DistinctUntilChanged()
            .Subscribe(
                [this, shown = std::make_shared<std::optional<Reported>>()](const std::pair<bool, Reported>& now) {
                    const auto& [present, reported] = now;
                    if (*shown && (*shown)->info == reported.info && (*shown)->kind != reported.kind) {
                        // The same class, with other controls: what it has is read when it is made.
                        DestroyController(std::exchange(*shown, std::nullopt)->info);
                    } else if (*shown && (!present || (*shown)->info != reported.info)) {
                        CmdSetControllerActive(std::exchange(*shown, std::nullopt)->info, false);
                    }
                    if (present && !*shown) ControllerAcquired(shown->emplace(reported).info);
                })
            .AddTo(_platformDisposable);
    };
    track(XrHandler::Instance()->LeftHandAcquired(), ControllerHandedness::Left);
    track(XrHandler::Instance()->RightHandAcquired(), ControllerHandedness::Right);
}
