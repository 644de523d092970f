#include "tutorials/tasks/task_kinds.h"

#include "engine/animation/sequence_player.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_tweens.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer_names.h"
#include "tutorials/tutorial/tutorial_animation_container.h"
#include "tutorials/tutorial/tutorial_interactive_anatomy_item.h"
#include "tutorials/tutorial/tutorial_manager.h"
#include "vr_ui/menus/entries/interactive_system_ui_component.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

using namespace Engine;

namespace Tutorial::TaskSystem {
namespace {

using Objects = TutorialObjectsContainer;
using WrapMode = Engine::SequencePlayer::WrapMode;

} // namespace

// A timeline.

void AnimationSequenceTask::PostBegin() {
    if (!_sequencePlayer) return;
    const Ref<Engine::SequencePlayer> player = _sequencePlayer;
    player->Stopped()
        .Where([player] { return player && player->GetWrapMode() != WrapMode::Hold; })
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
    player->Play();
    WatchHold();
    player->Paused().Subscribe([this] { _holdWatch.Clear(); }).AddTo(TaskDisposable());
    // A resume after a pause waits out what is left of the timeline.
    player->Played().Subscribe([this] { WatchHold(); }).AddTo(TaskDisposable());
}

void AnimationSequenceTask::WatchHold() {
    const Ref<Engine::SequencePlayer> player = _sequencePlayer;
    _holdWatch = Timer(player->Duration() - player->Time()).Subscribe([this, player] {
        if (player && player->GetWrapMode() == WrapMode::Hold && CurrentState() == State::InProgress)
            MoveNext(Transition::Complete);
    });
}

// A click.

void ClickableTask::PostBegin() {
    if (!_clickable) return;
    _clickable->OnClickAsObservable()
        .First()
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
}

namespace TutorialTasks {

// The part of a lesson.

Ref<Tutorial::TutorialManager> TutorialSubTask::TutorialManager() const {
    return _manager ? _manager : Tutorial::TutorialManager::Instance();
}

void TutorialSubTask::PostInitialize() {
    if (!_manager) _manager = Tutorial::TutorialManager::Instance();
}

void TutorialSubTask::PostBegin() {
    if (_sub.order >= 0 && TutorialManager()) TutorialManager()->PrintText(_sub.taskName, _sub.order);
    Log::Info("Post begin for: {}", GetNode().Name());
    if (_sub.animation) {
        _sub.animation->MoveNext(Transition::Initialize);
        _sub.animation->MoveNext(Transition::Begin);
    }
}

void TutorialSubTask::PostComplete() {
    // Cleared, not disposed, so that the part can be run again.
    Disposable().Clear();
    // A timeline that has come to its end is done already; asking it again would only be refused.
    if (_sub.animation && _sub.animation->CurrentState() == State::InProgress)
        _sub.animation->MoveNext(Transition::Complete);
}

// A widget to click.

void ClickInteractiveElement::PostInitialize() {
    TutorialSubTask::PostInitialize();
    if (!_element.interactiveElement) {
        Log::Error("{} [ClickInteractiveTask] is missing interactive element reference. WROOONG!!", GetNode().Name());
        return;
    }
    _interactiveMeshRenderer = _element.interactiveElement->GetNode().Get<Renderer>();
    if (_interactiveMeshRenderer && _interactiveMeshRenderer->SharedMaterial())
        _originalColor = _interactiveMeshRenderer->SharedMaterial()->Color();
    if (_element.turnOffInteractiveElementOnInitialize) _element.interactiveElement->GetNode().SetActive(false);
}

void ClickInteractiveElement::PreBegin() {
    if (!_element.interactiveElement) return;
    _element.interactiveElement->GetNode().SetActive(true);
    if (_interactiveMeshRenderer && _interactiveMeshRenderer->SharedMaterial())
        TweenColor(*_interactiveMeshRenderer, _element.highlightColor.WithAlpha(_originalColor.a),
                   _element.animationTime)
            .Link(*this);
}

void ClickInteractiveElement::PostBegin() {
    TutorialSubTask::PostBegin();
    if (!_element.interactiveElement) return;
    _element.interactiveElement->OnClickAsObservable()
        .First()
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
}

void ClickInteractiveElement::PostComplete() {
    TutorialSubTask::PostComplete();
    if (_interactiveMeshRenderer && _interactiveMeshRenderer->SharedMaterial()) {
        KillTweensOf(*_interactiveMeshRenderer);
        _interactiveMeshRenderer->OwnMaterial()->SetColor(_originalColor);
    }
}

// A place to go.

bool TeleportTutorial::IsObjectPlayer(const Collider& collider) {
    static const std::optional<Layer> camera = LayerNamed("Camera");
    return camera && collider.GetNode().GetLayer() == *camera;
}

void TeleportTutorial::PostInitialize() {
    TutorialSubTask::PostInitialize();
    if (_placeToTeleport) _placeToTeleport->GetNode().SetActive(false);
}

void TeleportTutorial::PostBegin() {
    TutorialSubTask::PostBegin();
    if (!_placeToTeleport) return;
    _placeToTeleport->GetNode().SetActive(true);
    _placeToTeleport->TriggerEnter()
        .Where([](const Ref<Collider>& other) { return other && IsObjectPlayer(*other); })
        .First()
        .Subscribe([this] { MoveNext(Transition::Complete); })
        .AddTo(TaskDisposable());
}

void TeleportTutorial::PostComplete() {
    TutorialSubTask::PostComplete();
    if (_placeToTeleport) _placeToTeleport->GetNode().SetActive(false);
}

// A lesson.

void TutorialNewTask::PreInitialize() {
    TaskOrderedSequenceTask::PreInitialize();
    GetNode().SetActive(false);
    if (!_lesson.tutorialManager) _lesson.tutorialManager = Tutorial::TutorialManager::Instance();
}

void TutorialNewTask::PreBegin() {
    Objects::SetOriginalValues();
    Log::Info("START TASK pre begin: {}", GetNode().Name());
    GetNode().SetActive(true);
    if (_lesson.model) _modelOriginalTransform = _lesson.model->GetPose();
    Objects::SetState(Objects::SystemToggle(Database::SystemType::Skeletal), false, true, false);
    Objects::BodyPartSelection().SetActive(false);
    TaskOrderedSequenceTask::PreBegin();
}

void TutorialNewTask::PostComplete() {
    Log::Info("END TASK: {}", GetNode().Name());
    const TutorialOriginalValues& original = Objects::Original();
    Objects::ControllerLeft().SetPosition(original.leftControllerPosition).SetActive(false);
    Objects::ControllerRight().SetPosition(original.rightControllerPosition).SetActive(false);
    Objects::SystemSceneObject(Database::SystemType::Skeletal).SetActive(true);
    Objects::SystemSceneObject(Database::SystemType::Muscular).SetActive(false);
    Objects::SystemSceneObject(Database::SystemType::Veins).SetActive(false);
    Objects::BoneItem().UnSelectItem();
    if (_lesson.model && _modelOriginalTransform) _lesson.model->SetPose(*_modelOriginalTransform);
    for (Node* prop : {&Objects::Plane(), &Objects::Raycast().GetNode(), &Objects::Button()}) prop->SetActive(false);
    Objects::ResetAll(_lesson.resetBoneItem);
    GetNode().SetActive(false);
    if (_lesson.tutorialManager) _lesson.tutorialManager->UnhiglightControllers();
    Disposable().Clear();
}

} // namespace TutorialTasks
} // namespace Tutorial::TaskSystem
