#pragma once

#include "engine/reactive/subject.h"
#include "vr_ui/widgets/buttons/interactive_menu_button.h"
#include "vr_ui/widgets/text/interactive_text_field.h"

namespace Views {
class IPresentable;
}

namespace Views::UI {

/// A long text, page by page, with a counter and with only those buttons that lead somewhere.
class InteractivePageableTextField final : public InteractiveTextField {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> contentText; ///< With `TextOverflow::Pages`.
        Engine::Ref<Engine::Ui::Text> pageCountText;
        Engine::Ref<InteractiveMenuButton> prevButton, nextButton;
    };
    explicit InteractivePageableTextField(Setup setup);

    Engine::Ui::Text& ContentTextLabel() { return Content(); }
    int TextFontSize() { return int(Content().FontSize()); }
    int MaxPage() { return Content().PageCount(); }
    /// Counts from 1.
    Engine::ReactiveProperty<int>& CurrentPage() { return _currentPage; }

    void SetContent(std::string text) override;
    void OnPositionReset() override { _currentPage.SetValueAndForceNotify(1); }
    /// Changes the font's size by `step`. A presentable, if given, is shown anew with its title at the new size.
    void SetFontSize(const Engine::Ref<IPresentable>& presentable, int step);
    /// Leaves `CurrentPage` as it is.
    void SeePage(int page) { Content().SetPage(page); }

private:
    void OnFirstFrame() override;
    void ShowPage(int page);
    void Turn(int pages);

    Setup _setup;
    Engine::ReactiveProperty<int> _currentPage{1};
};

} // namespace Views::UI
