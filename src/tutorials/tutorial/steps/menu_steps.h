#pragma once

#include "tutorials/tutorial/steps/tutorial_task.h"

namespace Tutorial::TutorialTasks {

/// Open the hand menu with the controller's menu button, or the M key.
class MenuTutorialTask final : public TutorialTask {
public:
    MenuTutorialTask() : TutorialTask({.taskName = "menu"}) {}
    void StartTask() override;
    void EndTask(bool next) override;

private:
    void MenuOpened(const Engine::Ref<Engine::Node>& anchor);
    void AnimateController();

    std::function<void()> _endHighlight;
};

} // namespace Tutorial::TutorialTasks
