/*
 * Declares four tutorial steps about hiding anatomy items and about ant mode. Each derives from
 * TutorialTask, passes it a task name, and overrides StartTask to set the step up and EndTask to
 * take it down. Subscriptions are held in SerialDisposable members, so assigning a new one drops
 * the one before. HiddenItems is the common currency: one step exposes its list by reference, and
 * the finishing step is given a list before it needs it.
 */
#pragma once

#include "engine/tween/tween.h"
#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Tutorial {
class TutorialInteractiveAnatomyItem;
}

namespace Tutorial::TutorialTasks {

using HiddenItems = std::vector<Engine::Ref<TutorialInteractiveAnatomyItem>>;

/// Switch hiding on and hide six muscles, which come back at the end.
class HideItemTutorialTask final : public TutorialTask {
public:
    HideItemTutorialTask() : TutorialTask({.taskName = "hideitem"}) {}
    void StartTask() override;
    void EndTask(bool next) override;
    // Refers to the step's own list, so it changes with the step and must be copied to outlive it.
    const HiddenItems& Hidden() const { return _hiddenItems; }

private:
    void HidePressed();
    void HideFirst(const Engine::Ref<TutorialInteractiveAnatomyItem>& item);
    void Hide(const Engine::Ref<TutorialInteractiveAnatomyItem>& item);
    void AnimateController();

    Engine::SerialDisposable _hideDisposable, _buttonDisposable;
    Engine::Tween _seq;
    std::function<void()> _end;
    int _count = 0;
    HiddenItems _hiddenItems;
};

/// Switch ant mode on, start flying, and reach a point before the heart.
class AntmodeTutorialTask final : public TutorialTask {
public:
    struct Setup {
        Engine::Ref<Engine::Node> playerPosition, finalPosition;
        std::string flyAnimation = "Fly";
    };
    explicit AntmodeTutorialTask(Setup setup) : TutorialTask({.taskName = "antmode"}), _setup(std::move(setup)) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void AntmodePressed();
    void FlyStarted();
    void AnimateController();

    Setup _setup;
    Engine::SerialDisposable _flyDisposable, _buttonDisposable, _followDisposable;
    std::function<void()> _end;
};

/// In ant mode, look at the pericardium, then hide six structures.
class AntmodeHideTutorialTask final : public TutorialTask {
public:
    struct Setup {
        Engine::Ref<Engine::Node> playerPosition;
        Engine::Ref<TutorialInteractiveAnatomyItem> pericardium;
    };
    explicit AntmodeHideTutorialTask(Setup setup)
        : TutorialTask({.taskName = "antmodehide"}), _setup(std::move(setup)) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void GazedItem();
    void Hide();
    void SetFlightPaused(bool paused);

    Setup _setup;
    Engine::SerialDisposable _hideDisposable, _gazeDisposable;
    // Starts at -1, where the count in HideItemTutorialTask starts at 0, so the two are not
    // interchangeable.
    int _count = -1;
    bool _flightPaused = false;
    HiddenItems _hiddenItems;
};

/// Switch ant mode off; whatever was hidden since the step before comes back.
class AntModeFinishTutorialTask final : public TutorialTask {
public:
    AntModeFinishTutorialTask() : TutorialTask({.taskName = "antmodefinish"}) {}
    void StartTask() override;
    void EndTask(bool next) override;
    // Takes the list by value, so the caller keeps its own unless it moves it in. A second call
    // replaces the first list.
    void SetHiddenItems(HiddenItems items) { _hiddenItems = std::move(items); }

private:
    void AntmodePressed();

    Engine::SerialDisposable _buttonDisposable, _hideDisposable;
    // Has no value until SetHiddenItems is called, which keeps "nothing was handed over" apart
    // from "an empty list was handed over".
    std::optional<HiddenItems> _hiddenItems;
};

} // namespace Tutorial::TutorialTasks
