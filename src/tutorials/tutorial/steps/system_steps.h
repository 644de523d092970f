#pragma once

#include "anatomy_data/database/anatomy_types.h"
#include "engine/tween/tween.h"
#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Tutorial {
class TutorialInteractiveAnatomyItem;
}

namespace Tutorial::TutorialTasks {

/// Switch the muscles on in the hand menu.
class PushButtonTutorialTask final : public TutorialTask {
public:
    PushButtonTutorialTask() : TutorialTask({.taskName = "pushbutton"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void AnimateController();

    Engine::Tween _seq;
    std::function<void()> _endHighlight;
};

/// Switch the muscles off, then systems until all three are on, then leave the skeleton and the muscles.
class ChangeSystemTutorialTask final : public TutorialTask {
public:
    ChangeSystemTutorialTask() : TutorialTask({.taskName = "changesystem"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void MusclesInactive();
    void ChangeSystem(Database::SystemType system, bool on);
    void AllSystemsOn();
    void AnimateController();
    /// How many of the three systems are on: the count follows them, and never drifts from them.
    static int SystemsOn();

    Engine::Tween _seq;
    Engine::SerialDisposable _stage, _countDisposable;
    Engine::ReactiveProperty<int> _activeCount{0};
};

/// Take the muscles' outer levels away with minus, and bring them back with plus.
class LevelSystemTutorialTask final : public TutorialTask {
public:
    LevelSystemTutorialTask() : TutorialTask({.taskName = "levelsystem"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void UpdateLevel(int level);
    void OnStage(bool minus, std::function<void()> handler);
    void LevelMinusPressed();
    void LevelMinusPressed2();
    void LevelPlusPressed();
    void LevelPlusPressed2();
    /// Lets only plus, or only minus, be pressed.
    void AllowOnly(bool minus) const;

    std::vector<Engine::Ref<TutorialInteractiveAnatomyItem>> _items;
    Engine::SerialDisposable _levelsDisposable, _timeDisposable;
    int _currentLevel = 1;
};

} // namespace Tutorial::TutorialTasks
