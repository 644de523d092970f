#pragma once

#include "vr_ui/widgets/buttons/interactive_menu_button.h"

/// A menu button that stands for a folder or a file.
class InteractiveButtonFileBrowser final : public Views::UI::InteractiveMenuButton {
public:
    using InteractiveMenuButton::InteractiveMenuButton;

    const std::string& DirectoryPath() const { return _directoryPath; }
    void SetDirectoryPath(std::string path) { _directoryPath = std::move(path); }
    /// The icon.
    const Engine::Ref<Engine::Ui::Image>& Image() const { return Content(); }

private:
    std::string _directoryPath;
};
