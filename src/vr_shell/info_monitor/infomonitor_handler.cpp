#include "vr_shell/info_monitor/infomonitor_handler.h"

#include "anatomy/model/reactive_anatomy_model.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy/presenter/anatomy_presenter.h"
#include "engine/devices/xr.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/tasks/waits.h"
#include "engine/ui/graphics/canvas_group.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/settings/settings_manager.h"
#include "vr_input/interaction/grabable_interactive_item.h"
#include "vr_input/xr/xr_handler.h"
#include "vr_shell/player/osmira_player_handler.h"
#include "vr_ui/widgets/text/interactive_pageable_text_field.h"
#include "vr_ui/widgets/text/presentable.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include <array>
#include <sstream>

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {
namespace {

constexpr Seconds StartDelay = 2s, OpenTime = 0.5s, CloseTime = 0.3s, PresentDelay = 500ms;
constexpr int FontStep = 4, SmallestFont = 20, LargestFont = 48;
constexpr float SeeThrough = 0.6f;
/// In a headset, from the eyes: to the right, or to the left where it would hide something there.
constexpr std::array Offsets{Vec3{0.8f, 0, 1}, Vec3{-0.8f, 0, 1}};

bool QuizRuns() {
    return OsmiraSettings::InteractionSettings::Instance().TestEnabled();
}

/// Makes the first line a title, and colours what stands before a colon in the others.
std::string MarkUpControls(const std::string& text, Color controlColor) {
    const auto color = Color32::From(controlColor);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::string marked = fmt::format("<size=125%><b>{}</b></size>", line);
    while (std::getline(lines, line)) {
        if (const std::size_t colon = line.find(':'); colon != line.npos)
            line = fmt::format("<color=#{:02x}{:02x}{:02x}>{}</color> {}", color.r, color.g, color.b,
                               line.substr(0, colon), line.substr(colon + 1));
        marked += '\n' + line;
    }
    return marked;
}

/// The welcome text for the device in use.
const char* ControlsKey() {
    if (!Viewer::InHeadset()) return "defaultinfomonitor_desk";
    using XrHandlers::SupportedXrDevices;
    switch (XrHandlers::XrHandler::SupportedXrDeviceByName(Service<Xr>().DeviceName())) {
    case SupportedXrDevices::daydream: return "defaultinfomonitor_remote";
    case SupportedXrDevices::cardboard:
    case SupportedXrDevices::Hololens: return "defaultinfomonitor_gaze";
    default: break;
    }
    switch (Service<Xr>().Controller(Hand::Right).kind) {
    case XrControllerKind::Wand: return "defaultinfomonitor_wand";
    case XrControllerKind::Motion: return "defaultinfomonitor_motion";
    case XrControllerKind::Remote: return "defaultinfomonitor_trackedremote";
    default: return "defaultinfomonitor";
    }
}

} // namespace

void InfomonitorHandler::OnCreate() {
    if (!_setup.grabableInteractiveItem)
        _setup.grabableInteractiveItem = GetNode().Get<Views::GrabableInteractiveItem>();
    if (!_setup.infoMonitorPageable)
        _setup.infoMonitorPageable =
            GetNode().GetInChildren<Views::UI::InteractivePageableTextField>(Inactive::Include);
    _monitorEnabled.SetValue(GetNode().IsActiveInHierarchy());
    ShowControls();
}

void InfomonitorHandler::OnFirstFrame() {
    const auto application = ApplicationController::Instance();
    application->MainPlayer(); // The property changes only when someone asks.
    application->MainPlayerProperty()
        .Subscribe([this](const Ref<Presenters::PlayerHandler>& player) {
            if (player) Attach(*player);
        })
        .AddTo(Disposable());
    BindKeys();
    if (_setup.anatomyPresenter)
        _setup.anatomyPresenter
            ->PresentedInteractiveObject()
            // Wherever the pointer happens to lie as the scene begins, a newcomer gets to see the controls.
            .Where([this] { return !_opening; })
            .Throttle(PresentDelay)
            .Subscribe([this](const Ref<Views::IPresentable>& item) { Present(item); })
            .AddTo(Disposable());
    OsmiraSettings::SettingsManager::LanguageProperty().Subscribe([this] { UpdateContent(); }).AddTo(Disposable());
    if (_setup.anatomyPresenter) ForgetEarlierBodiesAsync();
}

Task<> InfomonitorHandler::ForgetEarlierBodiesAsync() {
    const auto& presenter = _setup.anatomyPresenter;
    co_await WaitUntil([&presenter] { return !presenter || presenter->Initialized(); });
    if (!presenter) co_return;
    // What it tells of went with the body; until the pointer finds the new one, the controls are the better text.
    presenter->ReactiveModel()
        .ActiveDatabaseType()
        .Skip(1)
        .Subscribe([this] {
            _actualPresentable = nullptr;
            _showsControls = true;
            ShowControls();
        })
        .AddTo(Disposable());
}

void InfomonitorHandler::Attach(Presenters::PlayerHandler& player) {
    HangOn(player.GetNode());
    DisableInfoMonitor();
    if (_setup.enableOnStart)
        _opening = Timer(StartDelay).Subscribe([this] {
            EnableInfoMonitor(true);
            // A student's monitor shows what the teacher presented meanwhile, rather than the welcome.
            if (_setup.anatomyPresenter && OsmiraApplicationController::IsRoomClient())
                Present(_setup.anatomyPresenter->PresentedInteractiveObject().Value());
        });
}

void InfomonitorHandler::BindKeys() {
    _setup.textPlus->OnClickAsObservable()
        .SelectValue(FontStep)
        .Merge(_setup.textMinus->OnClickAsObservable().SelectValue(-FontStep))
        .Subscribe([this](int step) {
            const int size = _setup.infoMonitorPageable->TextFontSize();
            if (step > 0 ? size < LargestFont : size > SmallestFont)
                _setup.infoMonitorPageable->SetFontSize(_actualPresentable, step);
        })
        .AddTo(Disposable());
    _setup.infoMonitorBg->OnValueChangedAsObservable()
        .Where([this] { return _monitorEnabled.Value(); })
        .Subscribe([this] { FadeMonitorTo(BackgroundAlpha()); })
        .AddTo(Disposable());
}

bool InfomonitorHandler::LatEnabled() const {
    return _setup.toggleLat->IsOn();
}

void InfomonitorHandler::SetMonitorActive(bool value, bool resetPosition, std::optional<std::string> info) {
    if (!value) return DisableInfoMonitor();
    EnableInfoMonitor(resetPosition);
    if (info) DisplayInfo(std::move(*info));
}

void InfomonitorHandler::EnableInfoMonitor(bool resetPosition) {
    if (const auto player = Presenters::OsmiraPlayerHandler::Instance(); player && player->IsObserver()) return;
    FadeMonitorTo(BackgroundAlpha());
    if (_monitorEnabled.Value()) return;

    _opening.Clear();
    if (resetPosition) Place();
    if (_showsControls) ShowControls();
    GetNode().SetActive(true);
    _contentFade.Kill();
    _contentFade = Ui::TweenFade(*_setup.content, 1, OpenTime);
    _monitorEnabled.SetValue(true);
}

void InfomonitorHandler::DisableInfoMonitor() {
    if (!_monitorEnabled.Value()) return;
    _setup.infoMonitorPageable->OnPositionReset();
    _contentFade.Kill();
    _backgroundFade.Kill();
    _backgroundFade = Ui::TweenFade(*_setup.background, 0, CloseTime);
    _contentFade = Ui::TweenFade(*_setup.content, 0, CloseTime).Link(*this);
    _contentFade.OnComplete([this] { GetNode().SetActive(false); });
    _monitorEnabled.SetValue(false);
}

void InfomonitorHandler::FadeMonitorTo(float bgValue) {
    _backgroundFade.Kill();
    _backgroundFade = Ui::TweenFade(*_setup.background, bgValue, OpenTime);
}

float InfomonitorHandler::BackgroundAlpha() const {
    return _setup.infoMonitorBg->IsOn() ? 1 : SeeThrough;
}

void InfomonitorHandler::Place() {
    const auto camera = Viewer::PlayerCamera();
    if (!camera) return;
    Node& eyes = camera->GetNode();
    if (const auto dock = GetNode().Get<Viewer::WindowDock>(); dock && dock->Dock()) return HangOn(eyes);

    Node& rig = ApplicationController::Instance()->MainPlayer()->GetNode();
    GetNode().SetParent(rig);
    // Placed anew in the room, it has its own size again. Two hands may make a thing a hundred times its size at home,
    // so a home taken at the size that they had given it would let them enlarge it a hundredfold again.
    if (_ownSize) GetNode().SetLocalScale(*_ownSize);
    if (_setup.outline) {
        Viewer::PlaceClearOf(GetNode(), *camera, Offsets, *_setup.outline, _setup.keepInSight);
    } else {
        GetNode().SetPosition(eyes.Position() + eyes.TransformDirection(Offsets[0]));
        Viewer::Face(GetNode(), *camera);
    }
    HangOn(rig);
}

/// It goes back to this parent when it is let go, and to this place when everything is returned.
void InfomonitorHandler::HangOn(Node& parent) {
    if (!_ownSize) _ownSize = GetNode().LocalScale();
    GetNode().SetParent(parent, Keep::LocalPose);
    const auto& grabable = _setup.grabableInteractiveItem;
    if (!grabable) return;
    grabable->ReSetOriginalTransform();
    grabable->SetHoldCompletedParent(parent);
    grabable->SetAccioParent(parent);
}

void InfomonitorHandler::DisplayInfo(std::string info) {
    // Otherwise a change of font or language would bring the earlier item back over this text.
    if (_actualPresentable && _actualPresentable->GetDisplayText() != info) _actualPresentable = nullptr;
    _showsControls = false;
    _setup.infoMonitorPageable->SetContent(std::move(info));
}

void InfomonitorHandler::Present(const Ref<Views::IPresentable>& item) {
    if (!item || !item->IsPresentable() || QuizRuns()) return;
    _actualPresentable = item;
    DisplayInfo(item->GetDisplayText());
}

void InfomonitorHandler::UpdateContent() {
    if (_showsControls)
        ShowControls();
    else if (GetNode().IsActiveSelf())
        Present(_actualPresentable);
}

void InfomonitorHandler::ShowControls() {
    // A student's leaves out what only the teacher may do.
    std::string controls = OsmiraApplicationController::IsRoomClient()
                               ? Localization::Translate(std::string(ControlsKey()) + "_student")
                               : "";
    if (controls.empty()) controls = Localization::Translate(ControlsKey());
    _setup.infoMonitorPageable->SetContent(MarkUpControls(controls, _setup.controlColor));
}

} // namespace Utils
