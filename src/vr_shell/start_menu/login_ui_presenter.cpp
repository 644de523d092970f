/*
 * Runs the start menu as a stack of panels of which only the top one is shown, with a back button
 * while there is more than one. The first frame binds the parts that are wired, then loads the
 * stored environment and makes sure that an avatar is stored. Clicks lead to the panels, the
 * credits, the tutorial or the main scene. An action that needs the user's name waits in
 * _afterName until the avatar panel is confirmed, and going back drops it.
 */
#include "vr_shell/start_menu/login_ui_presenter.h"

#include "anatomy/ant_mode/environment_reference_provider.h"
#include "engine/text/unicode.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/localization/localization_manager.h"
#include "vr_input/player/player_handler.h"
#include "vr_shell/environments/osmira_scene_presenter.h"
#include "vr_shell/main_menu/menu_player.h"
#include "vr_shell/start_menu/credits_script.h"
#include "vr_ui/menus/radial/radial_menu.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Presenters {
namespace {

constexpr Seconds FadeTime = 0.5s, NameHintTime = 6s;

template <class T>
void Show(const Ref<T>& nodeOrKey, bool shown) {
    // Much of the wiring is optional, so an absent part is passed over here instead of at each
    // call.
    if (nodeOrKey) nodeOrKey->SetActive(shown);
}

} // namespace

void LoginUiPresenter::OnFirstFrame() {
    BindPanels();
    BindTutorial();
    BindRooms();
    BindSettings();
    BindAvatar();
    LoadLastScene();
    CheckAndAddDefaultAvatarValue();
}

void LoginUiPresenter::OnDispose() {
    // The room coroutines hold a token of this source, so cancelling tells them that the menu is
    // going away.
    _roomOperation.Cancel();
    _tutorialRun.Clear();
    if (_setup.rooms) _setup.rooms->StopRefreshAll();
    RemoveMatchmakingListeners();
}

void LoginUiPresenter::OnClick(const Setup::Button& button, std::function<void()> action) {
    if (button) button->OnClickAsObservable().Subscribe(std::move(action)).AddTo(Disposable());
}

Wait LoginUiPresenter::FadeOut() {
    const auto player = MenuPlayer::Main();
    // The fade starts once, as the lambda is built, and each poll asks that same tween. A default
    // Tween stands in when there is no player.
    return WaitUntil([fade = player ? player->FadeOut(FadeTime) : Tween()] { return !fade.IsPlaying(); });
}

void LoginUiPresenter::FadeIn() {
    if (const auto player = MenuPlayer::Main()) player->FadeIn(FadeTime);
}

void LoginUiPresenter::BindPanels() {
    for (const Ref<Node>& panel : {_setup.settingsPanel, _setup.multiUserPanel, _setup.createRoomPanel,
                                   _setup.joinRoomPanel, _setup.avatarPanel})
        Show(panel, false);
    // The main panel is the bottom entry, which RemovePanelFromStack never pops.
    _panelsStack = {_setup.mainPanel};
    Show(_setup.mainPanel, true);
    Show(_setup.backButton, false);
    Show(_setup.creditsButton, bool(_setup.creditsScript));

    OnClick(_setup.backButton, [this] {
        // Going back gives up the action that waited for a name. Kept, it would run at a later,
        // unrelated confirmation of the avatar.
        _afterName = nullptr;
        RemovePanelFromStack();
        if (_setup.keyboard) _setup.keyboard->HideKeyboardAnimated();
    });
    OnClick(_setup.creditsButton, [this] {
        SetUiVisible(false);
        _setup.creditsScript->StartCredits();
    });
    OnClick(_setup.singleplayerButton, [this] { StartSingleUser(); });
    OnClick(_setup.settingsButton, [this] { AddPanelToStack(_setup.settingsPanel); });
}

void LoginUiPresenter::SetUiVisible(bool visible) {
    Show(_setup.mainPanel, visible);
    Show(_setup.meshUi, visible);
}

void LoginUiPresenter::AddPanelToStack(const Ref<Node>& panel) {
    if (!panel) return;
    // Hides the panel below but keeps its entry, so that going back can show it again.
    if (!_panelsStack.empty()) Show(_panelsStack.back(), false);
    _panelsStack.push_back(panel);
    Show(panel, true);
    Show(_setup.backButton, true);
}

void LoginUiPresenter::RemovePanelFromStack() {
    if (_panelsStack.size() < 2) return;
    Show(_panelsStack.back(), false);
    _panelsStack.pop_back();
    Show(_panelsStack.back(), true);
    // From main, settings the stack shrinks to main alone, and the button goes with it.
    Show(_setup.backButton, _panelsStack.size() > 1);
}

Task<> LoginUiPresenter::StartSingleUser() {
    // A second click during the fade ends here. CycleEnvironment reads the flag too, so as not to
    // fade the view in again.
    if (std::exchange(_leaving, true)) co_return;
    co_await FadeOut();
    OsmiraScenePresenter::LoadMain();
}

void LoginUiPresenter::BindTutorial() {
    Show(_setup.tutorialButton, bool(_setup.tutorial));
    if (!_setup.tutorial) return;
    _setup.tutorial->SetVisible(false);
    _setup.tutorial->SetRadialMenuEnabled(false);
    if (const auto radialMenu = Located(&OsmiraApplicationController::RadialMenu)) radialMenu->HideMenu(true);
    Show(_setup.tutorial->InfoMonitorNode(), false);
    OnClick(_setup.tutorialButton, [this] { RunTutorial(); });
}

void LoginUiPresenter::RunTutorial() {
    if (!_setup.tutorial) return;
    // Checked before the menu is hidden, so a refusal leaves it in view.
    if (!_setup.tutorial->ControllersCorrectlyConnected())
        return MenuPlayer::Tell(Localization::Translate("tutorial_text_before"), 5s);
    SetUiVisible(false);
    _setup.tutorial->StartTutorial();
    // Only the first true brings the menu back. The subscription is held apart from Disposable()
    // so that a new run replaces the last one's.
    _tutorialRun = _setup.tutorial->TutorialFinished().WhereIs(true).Take(1).Subscribe([this] { SetUiVisible(true); });
}

void LoginUiPresenter::BindAvatar() {
    Show(_setup.avatarButton, bool(_setup.avatarCreatorUI));
    if (!_setup.avatarCreatorUI) return;
    _setup.avatarCreatorUI->Init();
    OnClick(_setup.avatarButton, [this] {
        AddPanelToStack(_setup.avatarPanel);
        _setup.avatarCreatorUI->TryToSetAvatarVisualsToSaved();
    });
    // After the creator has stored what the panel shows.
    OnClick(_setup.avatarConfirmationButton, [this] {
        // A name is demanded only while an action waits for it; otherwise the avatar may be
        // confirmed without one.
        if (_afterName && !_setup.avatarCreatorUI->HasOwnName()) return _setup.avatarCreatorUI->AskForName();
        RemovePanelFromStack();
        // The avatar panel is popped first, so the action builds on the panel below: main,
        // multi-user, avatar becomes main, multi-user, and the action then adds the create panel.
        // Emptying the member beforehand makes the action run once.
        if (const auto then = std::exchange(_afterName, nullptr)) then();
    });
}

void LoginUiPresenter::WithOwnName(std::function<void()> then) {
    // Without the creator or its panel there is nowhere to ask, so the action goes ahead without a
    // name.
    if (!_setup.avatarCreatorUI || _setup.avatarCreatorUI->HasOwnName() || !_setup.avatarPanel) return then();
    _afterName = std::move(then);
    AddPanelToStack(_setup.avatarPanel);
    _setup.avatarCreatorUI->TryToSetAvatarVisualsToSaved();
    _setup.avatarCreatorUI->AskForName();
    MenuPlayer::Tell(Localization::Translate("Start_ChooseName"), NameHintTime);
}

void LoginUiPresenter::CheckAndAddDefaultAvatarValue() const {
    if (!_setup.avatarCreatorUI || !Prefs().GetString("Avatar").empty()) return;
    Log::Info("no avatar, creating a default one");
    // An even whole number picks the female preset and an odd one the male: 6 gives female, 7
    // male.
    const bool female = int(RandomRange(0, 10)) % 2 == 0;
    _setup.avatarCreatorUI->SavePreset(female ? IAvatarCreator::Preset::Female : IAvatarCreator::Preset::Male);
}

Task<> LoginUiPresenter::LoadLastScene() {
    if (!_setup.sceneEnvironmentsAsset) co_return;
    const auto load = Utilities::SceneEnvironmentAssetExtensions::LoadSceneAdditive(*_setup.sceneEnvironmentsAsset,
                                                                                    Views::StoredEnvironmentType());
    if (!load) co_return;
    co_await *load;
    // Looked up after the load has been awaited, so that a provider in the loaded scene can be
    // found.
    if (const auto environment = Find<EnvironmentReferenceProvider>()) {
        environment->SetAntModeColliderEnabled(false);
        environment->SetScale(1);
    }
}

bool LoginUiPresenter::IsNameValid(std::string_view name) {
    // Compared in lower case, so "LabelTeacher" is refused as well.
    return !name.empty() && Unicode::ToLower(name) != "labelteacher";
}

} // namespace Presenters
