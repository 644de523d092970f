/*
 * Ties the room keys, room screens and microphone toggle to the network manager, and switches the
 * interface between its normal, host and student layouts. The presenter drives it through `Bind`:
 * one step subscribes to the manager's state, one wires the screens and carries out a screen
 * request left by the hub, and one follows whether a room is active. State changes arrive in
 * `NetworkedStateChanges`; a joining client goes on through `WaitForModel`, because its layout
 * waits for the model. Most subscriptions live in the presenter's `UiDisposable`, while those of
 * the room-only controls live in `NetworkingDisposable`, which is emptied at each change between
 * in and out of a room.
 */
#include "mobile_ui/presenters/room_controls_binding.h"

#include "anatomy_data/modules/model_loader_module.h"
#include "engine/net/manager.h"
#include "engine/reactive/frame_streams.h"
#include "engine/tasks/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/application/room_route.h"
#include "foundation/localization/localization_manager.h"
#include "mobile/ar/ar_switcher.h"
#include "mobile/models/mobile_anatomy_model.h"
#include "mobile/networking/room_users_modules.h"
#include "mobile_ui/presenters/mobile_ui_presenter.h"
#include "mobile_ui/ui/connected_users_panel.h"
#include "mobile_ui/ui/modal_panel.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/matchmaking/matchmaking_ui.h"
#include "rooms/sync/room_rights.h"
#include "vr_ui/widgets/screen/ui_button_toggle.h"

using namespace Engine;
using State = enum ::Networking::AnatomyNetworkManager::State;

namespace Mobile::Presenters {
namespace {

using ModelLoader = Common::Modules::IModelLoaderModule<Models::MobileAnatomyModel>;

// The template may leave any reference empty, so these helpers skip an empty one and their callers
// need no check of their own.
void SetActive(const Ref<Node>& node, bool value) {
    if (node) node->SetActive(value);
}

// For controls, which are shown and hidden through their node. A `Ref<Node>` matches the plain
// overload above exactly and is taken there.
template <class C>
void SetActive(const Ref<C>& control, bool value) {
    if (control) control->GetNode().SetActive(value);
}

void SetInteractable(const Ref<Ui::Toggle>& toggle, bool value) {
    if (toggle) toggle->SetInteractable(value);
}

// Changes the toggle without `Notify::No`, because callers count on the toggle's own binding to
// close the panel that belongs to it.
void SwitchOff(const Ref<Ui::Toggle>& toggle) {
    if (toggle) toggle->SetIsOn(false);
}

// Takes a localization key, not finished text. Without a modal panel the notice is dropped.
void Notice(const std::string& key) {
    if (const auto panel = UI::ModalPanel::Instance()) panel->DisplayInfo(Localization::Translate(key));
}

Ref<::Networking::Matchmaking::MatchmakingUi> RoomList(const MobileUiTemplate& ui) {
    // On the list's node, or on the screen that holds it.
    return ui.roomObjects.matchmakingUi
               ? ui.roomObjects.matchmakingUi->GetInParents<::Networking::Matchmaking::MatchmakingUi>()
               : nullptr;
}

Ref<UI::ConnectedUsersPanel> UsersPanel(const MobileUiTemplate& ui) {
    return ui.roomObjects.connectedUsersPanel ? ui.roomObjects.connectedUsersPanel->Get<UI::ConnectedUsersPanel>()
                                              : nullptr;
}

} // namespace

bool RoomControlsBinding::NetworkingActive() {
    return InRoom();
}

bool RoomControlsBinding::HasAuthority() {
    return ::Networking::HasAuthority();
}

void RoomControlsBinding::Bind(BindStep step, MobileUiPresenter& presenter) {
    // Set at each step, since the handlers bound below reach the template and the disposables
    // through it long after `Bind` has returned.
    _presenter = presenter;
    switch (step) {
    case BindStep::RoomState: BindRoomState(); break;
    case BindStep::RoomScreens: BindRoomScreens(); break;
    case BindStep::RoomActive:
        Watch(*this, [] {
            return NetworkingActive();
        }).Subscribe([this](bool active) {
              OnNetworkingActive(active);
          }).AddTo(_presenter->UiDisposable());
        break;
    default: break;
    }
}

// Has to run again whenever authority may have changed: at binding inside a room, when the server
// starts, and when the student layout begins. Without a key, or a rectangle on its node, it does
// nothing.
void RoomControlsBinding::PlaceDisconnect() {
    const auto& disconnect = _presenter->Template().roomButtons.disconnect;
    const auto rect = disconnect ? disconnect->GetNode().Get<Ui::RectTransform>() : nullptr;
    if (!rect) return;
    // A host's sits in the middle; a student's keys are gone, and it keeps to the corner.
    const Vec2 anchor = HasAuthority() ? Vec2(0.5f, 0) : Vec2(1, 0);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition({0, 0});
}

void RoomControlsBinding::BindRoomState() {
    const MobileUiTemplate& ui = _presenter->Template();
    CompositeDisposable& bindings = _presenter->UiDisposable();
    if (const auto manager = ::Networking::AnatomyNetworkManager::Instance()) {
        // The header declares the handler with a plain `int` and so needs no manager type;
        // `NetworkedStateChanges` casts the number back.
        manager->StateChanged().Subscribe([this](State state) { NetworkedStateChanges(int(state)); }).AddTo(bindings);
        // A room that ends without its member leaving says why, over the body that stays.
        manager->RoomEnded()
            .Subscribe([](::Presenters::RoomFailure end) { Notice(std::string(::Presenters::FailureTextId(end))); })
            .AddTo(bindings);
    }

    // The interface can be bound with a room already running. The key that leaves it is then only
    // placed; otherwise it is hidden until `ServerRunning` or the student layout shows it.
    const bool inRoom = NetworkingActive();
    if (const auto& disconnect = ui.roomButtons.disconnect) {
        if (!inRoom) {
            disconnect->GetNode().SetActive(false);
        } else {
            PlaceDisconnect();
        }
        disconnect->Clicked()
            .Subscribe([] {
                if (const auto manager = ::Networking::AnatomyNetworkManager::Instance()) manager->Disconnect();
            })
            .AddTo(bindings);
    }
    if (const auto& hub = ui.roomButtons.logoutHub) {
        if (inRoom) hub->GetNode().SetActive(false);
        // The scene's name is copied into the handler, which therefore doesn't depend on this
        // component.
        hub->Clicked().Subscribe([scene = _hubScene] { World::Current().LoadScene(scene); }).AddTo(bindings);
    }
    // Must come before the `RoomScreens` step: run after it, this would close the screen that the
    // hub's request had just opened.
    SetActive(ui.roomObjects.loginUi, false);
}

void RoomControlsBinding::BindRoomScreens() {
    const MobileUiTemplate& ui = _presenter->Template();
    CompositeDisposable& bindings = _presenter->UiDisposable();
    if (const auto& create = ui.roomButtons.openCreateRoomButton)
        create->Clicked()
            .Subscribe([this] {
                if (RefuseRoomEntry()) return;
                // The screens stand in place of the settings that opened them.
                SwitchOff(_presenter->Template().settings.settingsToggle);
                // Both nodes are needed: `loginUi` holds the screens, and a screen inside it stays
                // out of sight while its holder is inactive.
                SetActive(_presenter->Template().roomObjects.loginUi, true);
                SetActive(_presenter->Template().roomObjects.createRoom, true);
            })
            .AddTo(bindings);
    if (const auto& join = ui.roomButtons.openJoinRoomButton) {
        join->Clicked().Subscribe([this] { OpenJoinRoom(); }).AddTo(bindings);
        // However the list closes, its polling ends with it.
        Watch(*this,
              [this] {
                  const RoomObjects& objects = _presenter->Template().roomObjects;
                  // The back key and a started server switch off `loginUi` alone and leave
                  // `joinRoom`'s own flag on, so the list counts as open only with both flags set.
                  return objects.loginUi && objects.joinRoom && objects.loginUi->IsActiveSelf() &&
                         objects.joinRoom->IsActiveSelf();
              })
            .Subscribe([this](bool open) {
                if (const auto list = RoomList(_presenter->Template()); list && !open) list->StopRefresh();
            })
            .AddTo(bindings);
    }
    if (const auto& back = ui.roomButtons.backButton)
        back->Clicked()
            .Subscribe([this] { SetActive(_presenter->Template().roomObjects.loginUi, false); })
            .AddTo(bindings);

    // The hub's keys come here to open a screen.
    auto& request = Service<RoomScreenRequest>().screen;
    // Reading the request also resets it to `None`, so a later binding of the interface doesn't
    // open the same screen again.
    const auto asked = std::exchange(request, RoomScreenRequest::Screen::None);
    // Goes through the key's click, so the request meets the same refusals as a tap. The click
    // handlers above must already be subscribed.
    if (asked == RoomScreenRequest::Screen::Create && ui.roomButtons.openCreateRoomButton)
        ui.roomButtons.openCreateRoomButton->Click();
    if (asked == RoomScreenRequest::Screen::Join && ui.roomButtons.openJoinRoomButton)
        ui.roomButtons.openJoinRoomButton->Click();
}

void RoomControlsBinding::OpenJoinRoom() {
    if (RefuseRoomEntry()) return;
    SwitchOff(_presenter->Template().settings.settingsToggle);
    const RoomObjects& objects = _presenter->Template().roomObjects;
    SetActive(objects.loginUi, true);
    SetActive(objects.joinRoom, true);
    // A frame later, once a list shown for the first time has cleared itself.
    EveryFrame()
        .Skip(1)
        .First()
        .Subscribe([this] {
            // The screen may have been closed within that frame. Its closing has then already
            // passed, so no polling may start for a hidden list.
            const auto list = RoomList(_presenter->Template());
            if (!list || !list->GetNode().IsActiveInHierarchy()) return;
            // The mode is set before the refresh starts, so that the list is polled for the
            // selected server type from the beginning.
            list->SetMode(list->View().SelectedServerType());
            list->StartRefresh(Seconds(1));
        })
        .AddTo(_presenter->UiDisposable());
}

// True means refused, with the notice already shown, so the caller just returns. An active room is
// checked before AR; without an AR switcher the second check is passed over.
bool RoomControlsBinding::RefuseRoomEntry() const {
    if (NetworkingActive()) {
        Notice("Rooms_DisconnectFirst");
        return true;
    }
    const auto& ar = _presenter->GetServices().arSwitcher;
    if (ar && ar->CurrentAppMode() == AppMode::AR) {
        Notice("Rooms_ArOffFirst");
        return true;
    }
    return false;
}

void RoomControlsBinding::NetworkedStateChanges(int number) {
    // The handler is public and can be called before the first `Bind` has set the presenter.
    if (!_presenter) return;
    const MobileUiTemplate& ui = _presenter->Template();
    const auto state = State(number);
    switch (state) {
    case State::Disconnected:
        // Leaving may come while the model is still awaited. The cancel ends the short delay and
        // the clear ends the watch; if either went on, the student layout could appear after the
        // room was left.
        _modelWait.Cancel();
        _modelLoadingDisposable.Clear();
        SetStudentLayout(false);
        SetActive(ui.arUiElements.arToggle, true);
        break;
    case State::ServerRunning:
        SetActive(ui.roomObjects.loginUi, false);
        SwitchOff(ui.settings.settingsToggle);
        // The room began in this scene, after the binding.
        PlaceDisconnect();
        SetActive(ui.roomButtons.disconnect, true);
        SetActive(ui.arUiElements.arToggle, false);
        // It also ends the notice that the room screens left waiting.
        if (const auto panel = UI::ModalPanel::Instance()) panel->ClosePanel();
        break;
    // Returns past the log line below, because `WaitForModel` writes that line itself. The task is
    // not awaited here.
    case State::ClientConnected: WaitForModel(); return;
    default: break;
    }
    Log::Info("The room is now {}", ::Networking::ToString(state));
}

// Two ways lead to the student layout. With the model loaded at joining, it follows after
// `StudentLayoutDelay` (0.1 s); otherwise a watch applies it at the first moment the model is
// reported loaded. A cancelled delay ends the run with neither layout nor log line.
Task<> RoomControlsBinding::WaitForModel() {
    _modelLoadingDisposable.Clear();
    _modelWait = CancellationSource();
    const CancellationToken token = _modelWait.Token();
    // A missing loader module counts as not loaded, so the watch also covers a loader that appears
    // later.
    const auto loaded = [this] {
        const auto loader = _presenter->Reading().GetModule<ModelLoader>();
        return loader && loader->ModelLoaded();
    };
    if (loaded()) {
        try {
            co_await Delay(StudentLayoutDelay, token);
        } catch (const OperationCancelled&) {
            co_return;
        }
    }
    // Asked again because the model may have gone during the delay; the watch then takes over.
    if (loaded()) {
        RunStudentSteps();
    } else {
        const Subscription watch =
            Watch(*this, loaded).Where([](bool ready) { return ready; }).First().Subscribe([this](bool) {
                RunStudentSteps();
            });
        // Held twice on purpose: the serial disposable ends the watch on disconnecting or at the
        // next run, the presenter's when the interface's bindings end.
        _modelLoadingDisposable = watch;
        watch.AddTo(_presenter->UiDisposable());
    }
    Log::Info("The room is now {}", ::Networking::ToString(State::ClientConnected));
}

void RoomControlsBinding::RunStudentSteps() {
    const MobileUiTemplate& ui = _presenter->Template();
    SetActive(ui.roomObjects.loginUi, false);
    SwitchOff(ui.settings.settingsToggle);
    SetStudentLayout(true);
}

// Applies both directions from one flag, so whatever the student layout hides here must be given
// back with `normal`. For a host, `ServerRunning` shows the leave key itself, since this method
// shows it for students only.
void RoomControlsBinding::SetStudentLayout(bool state) {
    _studentLayout = state;
    const MobileUiTemplate& ui = _presenter->Template();
    const bool normal = !state;
    if (state) PlaceDisconnect();
    SetActive(ui.roomButtons.disconnect, state);
    // Its own binding closes the systems panel.
    SwitchOff(ui.systems.systemToggle);
    SetActive(ui.roomObjects.upPanelRight, normal);
    SetActive(ui.search.openSearch, normal);
    SetActive(ui.roomObjects.bottomMenuVisible, normal);
    SetActive(ui.arUiElements.arToggle, normal);
    // These two stay in sight but can't be used, unlike the controls around them, which are
    // hidden.
    SetInteractable(ui.itemTools.doubleClickToggle, normal);
    SetInteractable(ui.itemTools.centerToggle, normal);
    SetActive(ui.roomObjects.systemTogglePLaceHolder, normal);
    SetActive(ui.systems.systemsPanel, normal);
    _presenter->SetBottomPanelOnPos(state ? StudentBottomPanelOnPos : NormalBottomPanelOnPos);
    SetActive(ui.roomObjects.footerPanelRight, normal);
    // With animation off the key is left as it is, so returning to the normal layout doesn't bring
    // up a key for an animation that isn't on.
    if (ui.animation.animationToggle && ui.animation.animationToggle->IsOn())
        SetActive(ui.animation.openAnimationPanel, normal);
}

void RoomControlsBinding::OnNetworkingActive(bool value) {
    CompositeDisposable& bindings = _presenter->NetworkingDisposable();
    // Drops the handlers of the previous room first; otherwise entering a second room would leave
    // each key bound twice.
    bindings.Clear();
    const MobileUiTemplate& ui = _presenter->Template();
    // A room begun after the binding hides the hub key too: the hub would take this device out of the room's scene
    // while the room still counts it in, and bring it back with a body that no longer follows the host's.
    SetActive(ui.roomButtons.logoutHub, !value);
    const auto& usersButton = ui.roomButtons.connectedUsersButton;
    if (const auto panel = UsersPanel(ui); usersButton && panel) {
        usersButton->GetNode().SetActive(value);
        if (value) {
            usersButton->Clicked()
                .Subscribe([this, panel] {
                    // The panel is refreshed every `UsersRefresh` (1000 ms) from here until its
                    // close key stops it.
                    panel->GetNode().SetActive(true);
                    panel->StartUpdateConnectedUsers(_presenter->GetServices().moduleProvider, UsersRefresh);
                })
                .AddTo(bindings);
            if (const auto& close = panel->CloseButton())
                close->Clicked()
                    .Subscribe([panel] {
                        panel->GetNode().SetActive(false);
                        panel->StopUpdate();
                    })
                    .AddTo(bindings);
        }
    }
    if (const auto& mute = ui.roomObjects.muteSelfToggle) {
        mute->GetNode().SetActive(value);
        // Leaves the whole method, so anything that must also run outside a room belongs above
        // this block.
        if (!value) return;
        // Asks for the module at each use instead of keeping it, as it may be absent when the room
        // begins.
        const auto voice = [this] { return _presenter->Acting().GetModule<Networking::Modules::IVoiceChatModule>(); };
        // The toggle shows an open microphone, the reverse of muted: `IsMuted()` false gives on.
        // It is set silently, before the handler below is attached.
        if (const auto module = voice()) mute->SetIsOn(!module->IsMuted(), Ui::Notify::No);
        // `StartWith` sends the current position through the handler at once, so the module is
        // brought in line with the toggle without waiting for a tap.
        mute->ValueChanged()
            .StartWith(mute->IsOn())
            .Subscribe([voice, mute](bool open) {
                const auto module = voice();
                if (!module) return;
                // A key that shows an open microphone where there is none would promise what nobody hears.
                if (open && !module->CanSpeak()) {
                    // Set back silently, or the handler would run again with false. With sound but
                    // no microphone the notice is `Rooms_NoMicrophone`; with neither it is
                    // `Rooms_NoVoiceDevices`. `SetMuted` is not reached in either case.
                    mute->SetIsOn(false, Ui::Notify::No);
                    return Notice(module->CanHear() ? "Rooms_NoMicrophone" : "Rooms_NoVoiceDevices");
                }
                // Speaking without hearing is allowed: the notice is shown and the microphone
                // still opens.
                if (open && !module->CanHear()) Notice("Rooms_NoSoundDevice");
                module->SetMuted(!open);
            })
            .AddTo(bindings);
        // The voice finds out what it has once it has logged in.
        Watch(*this,
              [voice] {
                  // No module yet counts as able to speak, so the toggle isn't switched off before
                  // there is a voice to ask.
                  const auto module = voice();
                  return !module || module->CanSpeak();
              })
            .WhereIs(false)
            .Subscribe([mute] { mute->SetIsOn(false, Ui::Notify::No); })
            .AddTo(bindings);
    }
}

} // namespace Mobile::Presenters
