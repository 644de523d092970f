#pragma once

#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Tutorial::TutorialTasks {

/// The last press; its end cancels the tutorial, so no step follows.
class FinishTutorialTask final : public TutorialTask {
public:
    FinishTutorialTask() : TutorialTask({.taskName = "finish"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    std::function<void()> _end;
    bool _ending = false;
};

} // namespace Tutorial::TutorialTasks
