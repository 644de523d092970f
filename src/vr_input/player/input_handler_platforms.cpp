#include "engine/devices/input.h"
#include "engine/devices/xr.h"
#include "vr_input/elements/input_rx.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_input/xr/xr_handler.h"

// Which controllers each platform gets.

using XrHandlers::SupportedXrDevices;
using XrHandlers::XrHandler;
using Type = SupportedControllers;
using Model = ControllerModels;

void InputHandler::InitInput() {
    _gaze = AddSource(_playerHandler.GetNode(), ControllerSourceType::Gaze);
    const auto& platform = XrHandler::Instance()->LoadedPlatform();
    // A headset gives its name before it is ready, so one that is still starting is not taken for a desk.
    if (!platform.HasValue() && Service<Xr>().DeviceName().empty()) InitDesk();
    platform.Subscribe([this](SupportedXrDevices loaded) { InitPlatform(loaded); }).AddTo(_disposable);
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

    const auto standing = [this](Type type, Model model) {
        SetFloorRelativeTracking();
        InitHandTracking(type, model);
    };
    const HeadsetKind headset = Service<Xr>().State().headset;
    const bool quest2 = headset == HeadsetKind::Quest2 || headset == HeadsetKind::LinkQuest2;

    using enum SupportedXrDevices;
    switch (platform) {
    case None:
    case Oculus:
    case Hololens: return;
    case WindowsMR: return standing(Type::WmrController, Model::Acer);
    case OculusStandalone:
    case OculusQuest: return standing(Type::OculusTouchController, quest2 ? Model::OculusQuest2 : Model::OculusQuest);
    case OculusAndroid:
        AddController({Type::GearVrController}, Gaze());
        return standing(Type::OculusTrackedRemote, Model::GearVr);
    case OculusGo: return standing(Type::OculusTrackedRemote, Model::OculusGo);
    case OpenVR: return standing(Type::OpenVrController, Model::Default);
    case OpenVR_WMR: return standing(Type::OpenVrController, Model::Acer);
    case OpenVR_Oculus: return standing(Type::OpenVrController, Model::OculusRift);
    case OpenVR_Vive: return standing(Type::OpenVrController, Model::Vive);
    case daydream:
        SetHeadRelativeTracking();
        QuitOnBackButton();
        return InitHandTracking(Type::DaydreamController, Model::Default);
    case cardboard:
        SetHeadRelativeTracking();
        QuitOnBackButton();
        AddController({Type::CardboardController}, Gaze());
        AddController({Type::GazeController}, Gaze());
        return;
    case PlayStationVR: return SetHeadRelativeTracking();
    }
    throw std::out_of_range(fmt::format("val: {}", int(platform)));
}

void InputHandler::QuitOnBackButton() {
    InputRx::GetKeyDownAsObservable(KeyCode::Escape)
        .Subscribe([] { World::Current().RequestQuit(); })
        .AddTo(_platformDisposable);
}

void InputHandler::InitHandTracking(SupportedControllers type, ControllerModels model) {
    const auto track = [&](const Observable<bool>& acquired, ControllerHandedness hand) {
        // A hand that the headset reports as a wand is worked as one, and one that turns into it is found anew.
        const Observable<ControllerInfo> kind =
            EveryFrame()
                .StartWith({})
                .Select([info = ControllerInfo{type, hand, model}] {
                    const XrController& reported = Service<Xr>().Controller(
                        info.handedness == ControllerHandedness::Left ? Hand::Left : Hand::Right);
                    return reported.kind == XrControllerKind::Wand
                               ? ControllerInfo{Type::ViveController, info.handedness, Model::Vive}
                               : info;
                })
                .DistinctUntilChanged();
        acquired.DistinctUntilChanged()
            .CombineLatest(kind, [](bool present, ControllerInfo info) { return std::pair(present, info); })
            .DistinctUntilChanged()
            .Subscribe([this, shown = std::make_shared<std::optional<ControllerInfo>>()](
                           const std::pair<bool, ControllerInfo>& now) {
                const auto& [present, info] = now;
                if (*shown && (!present || **shown != info))
                    CmdSetControllerActive(*std::exchange(*shown, std::nullopt), false);
                if (present && !*shown) ControllerAcquired(shown->emplace(info));
            })
            .AddTo(_platformDisposable);
    };
    track(XrHandler::Instance()->LeftHandAcquired(), ControllerHandedness::Left);
    track(XrHandler::Instance()->RightHandAcquired(), ControllerHandedness::Right);
}
