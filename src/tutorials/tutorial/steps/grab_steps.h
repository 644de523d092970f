#pragma once

#include "engine/tween/tween.h"
#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Tutorial::TutorialTasks {

/// Reach the bone, grab it, and let it go home.
class GrabTutorialTask final : public TutorialTask {
public:
    GrabTutorialTask() : TutorialTask({.taskName = "grab"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void BoneGazed();
    void BoneSelected();
    void AnimateController();

    Engine::SerialDisposable _gazeDisposable, _grabDisposable, _returnDisposable;
    Engine::Tween _seq;
    std::function<void()> _endHighlight;
};

/// Pull the bone from afar, let it go home, then take it and leave it away from its place.
class AccioTutorialTask final : public TutorialTask {
public:
    AccioTutorialTask() : TutorialTask({.taskName = "accio"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void BoneGazed();
    void BoneSelected();
    void BoneReturned();
    void AnimateController();
    void AnimateAccio();
    void StopDemo();

    Engine::SerialDisposable _gazeDisposable, _grabDisposable, _returnDisposable;
    Engine::Tween _seq;
    std::function<void()> _endHighlight;
};

} // namespace Tutorial::TutorialTasks
