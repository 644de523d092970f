/*
 * Runs the list of animations and the play panel, and swaps the body for the chosen animation's
 * model. What the user does goes to a command form, which reaches the local form either through
 * the room or directly, and only the local forms change the model. `SpawnAnimation` clears the old
 * model and starts a load, and `_spawnCount` tells `ShowAsync` afterwards whether its result is
 * still wanted. `_aktAnim` is the model's node and `_aktAnimation` its player, which stays empty
 * during a load and for a model without a clip.
 */
#include "anatomy/animations/animations_panel_controller.h"

#include "anatomy/animations/animation_item_instance.h"
#include "anatomy/presentation/viewer.h"
#include "anatomy_data/current_content.h"
#include "engine/animation/animator.h"
#include "engine/assets/png.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/slider.h"
#include "foundation/application/osmira_application_controller.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/toggles/interactive_menu_toggle.h"

#include <algorithm>

using namespace Engine;

namespace {

/// The first of the list, which is loaded ahead so that the panel opens without a wait.
constexpr const char* PreloadedAnimation = "forearmsupination";
/// Above this speed the slider follows the animation.
constexpr float SlowestFollowed = 0.1f;
/// In a headset, from the eyes to the list: on the left, as the info monitor is on the right.
constexpr Vec3 ListOffset{-0.7f, -0.1f, 0.9f};

const Database::ContentPack& Pack() {
    return Service<Database::CurrentContent>().Pack();
}

// A picture that cannot be read costs only a warning, and the key stays usable without it.
void ShowIcon(Ui::Image& picture, const std::string& name) {
    try {
        const Image icon = ReadPng(Pack().File(Database::PackKeys::AnimationIcon(name)));
        picture.SetSprite(std::make_shared<Texture>(icon, TextureFilter::Mipmapped));
    } catch (const FileError&) {
        Log::Warning("image with {} not found sprite", name);
    }
}

// A docked panel stays where its dock has put it. Only a free one is placed by the eyes and turned
// to the camera.
void PlacePanel(Node& panel, const Camera& camera, Vec3 fromEyes) {
    if (const auto dock = panel.Get<Viewer::WindowDock>(); dock && dock->Dock()) return;
    panel.SetPosition(camera.GetNode().Position() + fromEyes);
    Viewer::Face(panel, camera);
}

} // namespace

void AnimationsPanelController::OnCreate() {
    _setup.nextButton->OnClickAsObservable().Subscribe([this] { ShowPage(_aktPage + 1); }).AddTo(Disposable());
    _setup.prevButton->OnClickAsObservable().Subscribe([this] { ShowPage(_aktPage - 1); }).AddTo(Disposable());
    BindPlayPanel();
    // The pack need not hold this model, so it is asked before the load.
    if (Pack().Find(Database::PackKeys::AnimationModel(PreloadedAnimation))) Load(PreloadedAnimation);
}

void AnimationsPanelController::BindPlayPanel() {
    _setup.playStopToggle->OnValueChangedAsObservableInstant()
        .Where([this] { return bool(_aktAnimation); })
        .Subscribe([this](bool playing) {
            CmdSetAnimationState(playing);
            // The choice held back during the pause follows the start. When it comes back,
            // `SetAnimationSpeed` clears `_unsharedSpeed`, so it is not sent again at the next
            // start.
            if (playing && _unsharedSpeed) CmdSetAnimationSpeed(*_unsharedSpeed);
        })
        .AddTo(Disposable());

    // Playback moves the slider in silence, so whatever is heard of it is the user's doing, and pauses.
    const auto pause = [this] { _setup.playStopToggle->SetIsOn(false); };
    // A click that leaves the value as it was pauses too, which `ValueChanged` alone would miss.
    if (const auto scroller = _setup.slider->GetNode().Get<Views::UI::InteractiveUIElement>())
        scroller->OnClickAsObservable().Subscribe(pause).AddTo(Disposable());
    // `Do` pauses before the time is sent, so that the animation stands still at the chosen place
    // instead of running on from it.
    _setup.slider->ValueChanged()
        .Where([this] { return bool(_aktAnimation); })
        .Do(pause)
        .Subscribe([this](float time) { CmdSetAnimationTime(time); })
        .AddTo(Disposable());

    _setup.slowSpeed->OnClickAsObservable()
        .SelectValue(0.5f)
        .Merge(_setup.normalSpeed->OnClickAsObservable().SelectValue(1.f))
        .Merge(_setup.fastSpeed->OnClickAsObservable().SelectValue(2.f))
        .Subscribe([this](float speed) {
            // While playing, a new speed is sent at once. During a pause it must not be, because
            // `SetAnimationSpeed` also sets the animation going. In a room it waits in
            // `_unsharedSpeed`; alone it goes into `_speedMultiply`, so that slow chosen during a
            // pause makes the next start run at 0.5.
            if (_aktAnimation && _setup.playStopToggle->IsOn())
                CmdSetAnimationSpeed(speed);
            else if (Room())
                _unsharedSpeed = speed;
            else
                _speedMultiply = speed;
        })
        .AddTo(Disposable());
}

void AnimationsPanelController::OnFrame() {
    // A paused animation has speed 0, so the slider is left to the user then.
    if (_aktAnimation && _aktAnimation->Animator().Speed() > SlowestFollowed)
        _setup.slider->SetValue(_aktAnimation->Animator().NormalizedTime(), Ui::Notify::No);
}

void AnimationsPanelController::SetAnimationPanelActive(bool state) {
    if (state) {
        // The keys must exist before they are reset, paged and clicked below.
        InitializeItems();
        PlacePanels();
    }
    _setup.animationPlayPanel->SetActive(state);
    _setup.animationButtonsPanel->SetActive(state);
    for (const Ref<Toggle>& button : _animationsButtons) button->SetIsOn(false);
    if (!state) {
        // The name is set from the start of a load, so closing also calls off an animation that
        // has not appeared yet.
        if (!_aktName.empty()) CmdRemoveAnimation();
        return;
    }
    ShowPage(0);
    // Acts as a press on the first key, whose click handler asks for its animation.
    if (!_animationsButtons.empty()) _animationsButtons.front()->SetClicked(true);
}

void AnimationsPanelController::InitializeItems() {
    if (!_animationsButtons.empty()) return;
    for (const auto& row : _setup.animationDatabase.Rows()) {
        Toggle& button = _setup.buttonTemplate(row.Name);
        if (button.RawImages()) ShowIcon(*button.RawImages(), row.Name);
        // The handler outlives the loop and therefore keeps its own copy of the name.
        button.OnClickAsObservable()
            .Subscribe([this, name = row.Name] { CmdSpawnAnimation(name); })
            .AddTo(Disposable());
        // Hidden until `ShowPage` shows the keys of its page.
        button.SetActive(false);
        _animationsButtons.emplace_back(button);
    }
}

void AnimationsPanelController::CountItems() const {
    const Node& models = *_setup.animationModelParent;
    Log::Info("Animations count: {}", models.GetAllInChildren<AnimationItemInstance>(Inactive::Include).size());
    Log::Info("Animators count: {}", models.GetAllInChildren<Animator>(Inactive::Include).size());
}

void AnimationsPanelController::PlacePanels() {
    const auto camera = Viewer::PlayerCamera();
    if (!camera) return;
    const Node& eyes = camera->GetNode();
    const Vec3 forward = eyes.Forward();
    // Looking level along +z gives (0, -0.75, 0.75), which is below the eyes and in front.
    // Sideways the distance is half as large again.
    PlacePanel(*_setup.animationPlayPanel, *camera, Vec3(1.5f * forward.x, -1, forward.z) * 0.75f);
    // Only the turn about the vertical counts, so the list keeps its height when the user looks up
    // or down.
    PlacePanel(*_setup.animationButtonsPanel, *camera, Euler(0, eyes.EulerAngles().y, 0) * ListOffset);
}

int AnimationsPanelController::PageCount() const {
    // Rounds up: 23 keys at 10 a page give 32 / 10 = 3 pages, and no keys give 0. `maxSlotCount`
    // must be above 0.
    return (int(_animationsButtons.size()) + _setup.maxSlotCount - 1) / _setup.maxSlotCount;
}

void AnimationsPanelController::ShowPage(int page) {
    // The clamp lets the arrow keys ask for a page beyond either end. The inner `max` keeps its
    // range valid for an empty list, where `PageCount() - 1` is -1.
    _aktPage = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    _setup.aktPageText->SetText(std::to_string(_aktPage + 1));
    _setup.maxPageText->SetText(std::to_string(PageCount()));
    // Whole division gives a key's page: with 10 slots, keys 20 to 29 are on page 2, shown as 3.
    for (int index = 0; const Ref<Toggle>& button : _animationsButtons)
        button->SetActive(index++ / _setup.maxSlotCount == _aktPage);
}

Ref<IAnimationRelay> AnimationsPanelController::Room() const {
    if (!ApplicationController::NetworkingActive()) return {};
    // A relay that was set goes before a search of the scene. If neither yields one, the result is
    // empty and the commands act locally.
    return _animationsNetworkController ? _animationsNetworkController : Find<IAnimationRelay>();
}

// In a room, the local form runs when the call comes back, so a caller of this or the other
// command forms cannot count on the change being made on return.
void AnimationsPanelController::CmdSpawnAnimation(const std::string& name) {
    Route(&IAnimationRelay::CmdSpawnAnimation, &AnimationsPanelController::SpawnAnimation, name);
}

void AnimationsPanelController::CmdRemoveAnimation() {
    Route(&IAnimationRelay::CmdRemoveAnimation, &AnimationsPanelController::RemoveAnimation);
}

void AnimationsPanelController::CmdSetAnimationState(bool playing) {
    Route(&IAnimationRelay::CmdSetAnimationState, &AnimationsPanelController::SetAnimationState, playing);
}

void AnimationsPanelController::CmdSetAnimationSpeed(float speed) {
    Route(&IAnimationRelay::CmdSetAnimationSpeed, &AnimationsPanelController::SetAnimationSpeed, speed);
}

void AnimationsPanelController::CmdSetAnimationTime(float time) {
    Route(&IAnimationRelay::CmdSetAnimationTime, &AnimationsPanelController::SetAnimationTime, time);
}

void AnimationsPanelController::SpawnAnimation(const std::string& animName) {
    // The name may come from a peer, and other keys of the pack begin as an animation's does.
    if (std::ranges::none_of(_setup.animationDatabase.Rows(), [&](const auto& row) { return row.Name == animName; }))
        return Log::Error("There is no animation named \"{}\".", animName);
    // Has to come before the name is set, because it releases and empties `_aktName`. It also
    // raises the count that `ShowAsync` reads.
    DropModel();
    _aktName = animName;
    _setup.anatomyModel->SetActive(false);
    ShowAsync(animName);
}

ModelLibrary::ModelTask AnimationsPanelController::Load(const std::string& animName) {
    return _models.Load(animName, Pack().File(Database::PackKeys::AnimationModel(animName)));
}

// Takes the name by value, since a reference could dangle once the coroutine is suspended.
Task<> AnimationsPanelController::ShowAsync(std::string animName) {
    const int spawn = _spawnCount;
    std::shared_ptr<const Model> model;
    try {
        model = co_await Load(animName);
    } catch (const FileError& error) {
        Log::Error("The animation \"{}\" could not be loaded: {}", animName, error.what());
    }
    // Comes before the test for failure, so that an overtaken load that fails cannot remove its
    // successor. If A began at count 1 and B raised it to 2, A ends here.
    if (spawn != _spawnCount) co_return;
    // A failed load brings the body back instead of leaving an empty place.
    if (!model) co_return RemoveAnimation();

    _aktAnim = _setup.animationModelParent->Instantiate(animName, [&](Node& root) {
        model->Build(root);
        if (model->clip) _aktAnimation = root.Add<AnimationItemInstance>();
    });
    // A model without a clip stays as it was built, with nothing to fit or play.
    if (!_aktAnimation) co_return;
    if (_setup.stage) _aktAnimation->FitInto(*_setup.stage);
    SetAnimationState(true);
    // The reset can send a command through the play toggle, so in a room only the host does it,
    // not every member whose load ends.
    if (!ApplicationController::NetworkingActive() || OsmiraApplicationController::IsHost()) ResetAnimationUi();
    _aktAnimation->OnDisplay();
}

void AnimationsPanelController::RemoveAnimation() {
    DropModel();
    _setup.anatomyModel->SetActive(true);
}

void AnimationsPanelController::DropModel() {
    // Counts removals as well as spawns, so a load still under way finds itself overtaken.
    ++_spawnCount;
    if (_aktAnim) _aktAnim->Destroy();
    _aktAnim = nullptr;
    _aktAnimation = nullptr;
    // The library knows the model by the name that `Load` gave it. The exchange empties `_aktName`
    // in the same step.
    _models.Release(std::exchange(_aktName, {}));
}

// In a room, a call can arrive while this member is still loading. It is then dropped with the
// warning.
bool AnimationsPanelController::HasAnimation(std::string_view operation) const {
    if (!_aktAnimation)
        Log::Warning("Trying to call {} on AnimationItemInstance that does not exist or has been destroyed.",
                     operation);
    return bool(_aktAnimation);
}

void AnimationsPanelController::SetAnimationState(bool playing) {
    // A pause leaves `_speedMultiply` alone, so an animation at 0.5 goes to 0 and then on at 0.5.
    if (HasAnimation("SetAnimationState")) _aktAnimation->SetAnimationSpeed(playing ? _speedMultiply : 0);
}

void AnimationsPanelController::SetAnimationSpeed(float speed) {
    // Speeds may come from a peer, and infinity or NaN must not reach `_speedMultiply`, which
    // later starts use as well.
    if (!HasAnimation("SetAnimationSpeed") || !std::isfinite(speed)) return;
    _speedMultiply = speed;
    _unsharedSpeed.reset();
    _aktAnimation->SetAnimationSpeed(speed);
}

void AnimationsPanelController::SetAnimationTime(float time) {
    // A finite time outside 0 to 1 is let through, and the item's `OnLateFrame` deals with the
    // overrun.
    if (HasAnimation("SetAnimationTime") && std::isfinite(time)) _aktAnimation->SetAnimationTime(time);
}

void AnimationsPanelController::ResetAnimationUi() {
    _setup.playStopToggle->SetClicked(true);
    // Silent, because a change that is heard would pause the animation that has just started.
    _setup.slider->SetValue(0, Ui::Notify::No);
}
