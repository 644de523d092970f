#include "mobile/input/input_handler.h"

#include "anatomy_data/database/anatomy_database_helpers.h"
#include "engine/devices/touch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/events/event_system.h"
#include "mobile/ar/ar_place_on_tap.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/camera/camera_setup_module.h"
#include "mobile/commands/func_commands.h"
#include "mobile/networking/network_mobile_module_provider.h"
#include "mobile/views/mobile_anatomy_item_instance.h"

using namespace Engine;

namespace Mobile {

using Actions::Interaction::HasFlag;
using Actions::Interaction::TapEvent;
using Modules::Item;

namespace {

/// The first finger, while it is on the screen.
std::optional<Touch> FirstTouch() {
    const auto touches = Service<Touchscreen>().Touches();
    return touches.empty() ? std::nullopt : std::optional(touches.front());
}

} // namespace

bool IsPointerOverUiObject(Vec2 position) {
    Ui::PointerEventData pointer;
    pointer.position = position;
    std::vector<Ui::RaycastResult> results;
    Ui::EventSystem::Current().RaycastAll(pointer, results);
    return !results.empty();
}

namespace {

Ref<Item> ItemOf(const RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    const auto mesh = hit.collider->GetNode().Get<::Views::MeshItemInstance>();
    return mesh ? mesh->ItemReference().As<Item>() : nullptr;
}

} // namespace

TapEvent GetFocusTapEvent(TapMode tapMode, DoubleTapMode doubleTapMode) {
    return TapEvent((tapMode == TapMode::Center ? int(TapEvent::Tap) : 0) |
                    (doubleTapMode == DoubleTapMode::Focus ? int(TapEvent::DoubleTap) : 0));
}

TapEvent GetHideTapEvent(DoubleTapMode doubleTapMode) {
    return doubleTapMode == DoubleTapMode::Hide ? TapEvent::DoubleTap : TapEvent::None;
}

std::uint8_t SubpartColorId(const Texture& texture, Vec2 textureCoord, Database::SubpartType type) {
    // At u or v of 1, and outside 0 to 1, the texel is the one the texture itself would sample there.
    const int x = int(std::floor(textureCoord.x * float(texture.Width())));
    const int y = int(std::floor(textureCoord.y * float(texture.Height())));
    const Color32 texel = texture.Pixel(x, y);
    return Database::AnatomyDatabaseHelpers::GetSubpartId({texel.r, texel.g, texel.b, texel.a}, type);
}

InputHandler::InputHandler(Setup setup) : _setup(std::move(setup)) {
    _tapProcessor =
        std::make_unique<Actions::Interaction::TapProcessingModule>(Actions::Interaction::TapProcessingModule::Setup{
            .settings = _setup.settings.mouse,
            .pressed = [] { return FirstTouch() && !FirstTouch()->IsUp(); },
            // A finger's last place stays readable in the frame that lifts it.
            .position = [] { return FirstTouch() ? FirstTouch()->position : Vec2(); },
            .overControl = IsPointerOverUiObject});
}

InputHandler::~InputHandler() = default;

void InputHandler::OnFirstFrame() {
    // A tap casts in the pointing phase, with every other pointer, before anything reads what it met.
    EveryFrame(Phase::Pointing)
        .Where([this] { return IsActiveAndEnabled(); })
        .Subscribe([this] { UpdateTaps(); })
        .AddTo(_actions);
    // In the order in which they answer a tap: selection, the bone's region, hiding, the camera.
    _tapProcessor->Tapped()
        .Subscribe([this] {
            // Else the tap that places the body would also let go of what was selected, and the panel that the
            // placement brings back would have nothing to show.
            if (TapPlacedTheBody()) return;
            _tapHit = Raycast();
            SelectItem();
            SelectSubpart();
            if (HasFlag(GetHideTapEvent(_setup.settings.doubleTapMode), TapEvent::Tap)) Hide();
            if (HasFlag(GetFocusTapEvent(_setup.settings.tapMode, _setup.settings.doubleTapMode), TapEvent::Tap))
                _focus.OnNext();
        })
        .AddTo(_actions);
    _tapProcessor->DoubleTapped()
        .Subscribe([this] {
            if (TapPlacedTheBody()) return;
            // One cast for the whole double tap: what a reset brings back is not what the finger met.
            _tapHit = Raycast();
            Reset();
            if (HasFlag(GetHideTapEvent(_setup.settings.doubleTapMode), TapEvent::DoubleTap)) Hide();
            if (HasFlag(GetFocusTapEvent(_setup.settings.tapMode, _setup.settings.doubleTapMode), TapEvent::DoubleTap))
                _focus.OnNext();
        })
        .AddTo(_actions);
    // The orbit camera answers taps only in the normal view: in augmented reality it would carry the placed body off.
    // Made anew on every return, after the handlers above, so that it hears a tap after them.
    if (!_setup.cameraSetup) return;
    if (!_setup.arSwitcher) {
        BuildCameraModule(true);
        return;
    }
    _setup.arSwitcher->ApplicationMode()
        .Subscribe([this](AppMode mode) { BuildCameraModule(mode == AppMode::Normal); })
        .AddTo(_actions);
}

void InputHandler::BuildCameraModule(bool normalView) {
    _cameraModule.reset();
    _orbitLocked.reset();
    if (!normalView) return;
    _cameraModule = std::make_unique<Actions::Anatomy::CameraSetupModule>(
        Actions::Anatomy::CameraSetupModule::Setup{.focusAction = _focus,
                                                   .resetAction = _reset,
                                                   .tapped = [this] { return TappedItem(); },
                                                   .moduleProvider = &Reading(),
                                                   .cameraSetup = _setup.cameraSetup});
}

void InputHandler::UpdateTaps() {
    // A real finger gets a finger's time the moment it first touches.
    _tapProcessor->Settings() =
        Service<Touchscreen>().EmulatesWithMouse() ? _setup.settings.mouse : _setup.settings.touch;
    _tapProcessor->Update();
}

void InputHandler::OnFrame() {
    if (_cameraModule)
        _cameraModule->Update();
    else
        FollowIsolationInAr();
    // In a room only the host turns the camera; a member watches what the host shows.
    const bool movable = !::Modules::NetworkModuleProviderFactory::NetworkingActive() ||
                         Networking::NetworkMobileModuleProvider::HasAuthority();
    if (_setup.cameraSetup && _cameraMovable != movable) _setup.cameraSetup->SetMovementEnabled(movable);
    _cameraMovable = movable;
}

void InputHandler::FollowIsolationInAr() {
    // Without the camera module the placed body still stops turning while a structure stands alone, and turns again
    // when the isolation ends there.
    if (!_setup.cameraSetup) return;
    const auto isolation = Reading().GetModule<Modules::IIsolateModule<Item>>();
    const bool locked = isolation && isolation->IsolatedObject();
    if (_orbitLocked != locked) _setup.cameraSetup->RestrictCameraRotation(!locked);
    _orbitLocked = locked;
}

std::optional<RaycastHit> InputHandler::Raycast() const {
    const bool inAr = _setup.arSwitcher && _setup.arSwitcher->CurrentAppMode() == AppMode::AR;
    const Ref<Camera> camera = inAr                 ? _setup.arCamera
                               : _setup.cameraSetup ? Ref<Camera>(_setup.cameraSetup->Camera())
                                                    : Camera::Main();
    if (!camera) return std::nullopt;
    const auto& settings = _setup.raycastControllerSettings;
    return Service<Physics>().Raycast(camera->ScreenPointToRay(_tapProcessor->LastTapPosition()), settings.maxDistance,
                                      settings.layerMask);
}

bool InputHandler::TapPlacedTheBody() const {
    return _setup.arPlaceOnTap && _setup.arSwitcher && _setup.arSwitcher->CurrentAppMode() == AppMode::AR &&
           _setup.arPlaceOnTap->TouchPlaced();
}

Ref<Item> InputHandler::TappedItem() const {
    return _tapHit ? ItemOf(*_tapHit) : nullptr;
}

void InputHandler::SelectItem() const {
    const auto selection = Reading().GetModule<::Modules::ISelectionModule<Item>>();
    if (!selection) return;
    const Ref<Item> candidate = TappedItem();
    // Compared with what is selected now, and not with this action's last result, so that a selection cleared by other
    // means does not swallow the next tap on the same structure.
    if (candidate == selection->SelectedObject()) return;
    // While a structure stands alone, a tap beside it keeps it selected.
    if (const auto isolation = Reading().GetModule<Modules::IIsolateModule<Item>>();
        !candidate && isolation && isolation->IsolatedObject())
        return;
    Writing().GetModule<::Modules::ISelectionModule<Item>>()->SetSelectedObject(candidate);
}

void InputHandler::SelectSubpart() const {
    using Subparts = Modules::ISubpartModule<Views::ISubpartInstance>;
    const auto& hit = _tapHit;
    const Ref<Item> host = TappedItem();
    const auto subparts = Reading().GetModule<Subparts>();
    const auto systems = Reading().GetModule<::Modules::ISystemsModule>();
    if (!host || !subparts || !systems) return;
    const Database::SubpartType type = subparts->ActiveSubpartType();
    const bool regionsShow = systems->ActiveDatabaseType() == Database::DatabaseType::Male &&
                             type != Database::SubpartType::None &&
                             systems->ActiveSystems().contains(Database::SystemType::Skeletal);
    const auto texture = host->SubpartTexture();
    if (!regionsShow || !host->HasSubparts() || !texture) return;
    const Ref<Views::ISubpartInstance> candidate =
        host->GetSubpartInstance(type, SubpartColorId(*texture, hit->textureCoord, type));
    // As with items, the module's own state decides what counts as a change.
    if (candidate == subparts->SelectedSubpart()) return;
    Writing().GetModule<Subparts>()->SetSelectedSubpart(candidate);
}

void InputHandler::Hide() {
    const Ref<Item> item = TappedItem();
    if (!item) return;
    _functionStack.Do(std::make_shared<FuncCommands::SetHiddenFuncCommand>(item, true, *_setup.moduleProviderFactory));
}

void InputHandler::Reset() {
    if (_tapHit) return;
    if (const auto isolation = Writing().GetModule<Modules::IIsolateModule<Item>>();
        isolation && isolation->IsolatedObject())
        isolation->SetIsolatedObject(nullptr);
    _reset.OnNext();
}

} // namespace Mobile
