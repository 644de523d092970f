/*
 * Shows a long text one page at a time and keeps the buttons and the counter in step with it. Page
 * changes go through `_currentPage`, whose subscription calls ShowPage to redraw the controls and
 * turn the text. New text or a new font size can change the page count, so both force a
 * notification even if the page number stays the same.
 */
#include "vr_ui/widgets/text/interactive_pageable_text_field.h"

#include "foundation/settings/settings_manager.h"
#include "vr_ui/widgets/text/presentable.h"

using namespace Engine;

namespace Views::UI {
namespace {

void StoreTitleSize(float fontSize) {
    // The fraction is cut off: a font size of 36 gives 43.2 and stores 43.
    OsmiraSettings::SettingsManager::SetMonitorTitleSize(int(fontSize * 1.2f));
}

} // namespace

InteractivePageableTextField::InteractivePageableTextField(Setup setup)
    : InteractiveTextField({.contentText = setup.contentText}), _setup(std::move(setup)) {
    _currentPage.Skip(1).Subscribe([this](int page) { ShowPage(page); }).AddTo(Disposable());
}

void InteractivePageableTextField::OnFirstFrame() {
    if (_setup.prevButton && _setup.nextButton && _setup.pageCountText) {
        _setup.prevButton->OnClickAsObservable().Subscribe([this] { Turn(-1); }).AddTo(Disposable());
        _setup.nextButton->OnClickAsObservable().Subscribe([this] { Turn(1); }).AddTo(Disposable());
    } else {
        Log::Warning("Unassigned prev/next references in pageable /{}", GetNode().FullName());
    }
    StoreTitleSize(Content().FontSize());
    OnPositionReset();
}

void InteractivePageableTextField::SetContent(std::string text) {
    Content().SetText(std::move(text));
    // Comes after the new text is set, so that ShowPage counts the pages of that text.
    OnPositionReset();
}

void InteractivePageableTextField::SetFontSize(const Ref<IPresentable>& presentable, int step) {
    const float size = Content().FontSize() + float(step);
    if (presentable) {
        // Stored before GetDisplayText is called, so that the title is built with the new size.
        StoreTitleSize(size);
        Content().SetText(presentable->GetDisplayText());
    }
    Content().SetFontSize(size);
    // With page 5 of 5 showing, a smaller font that leaves 4 pages gives min(5, 4), so page 4 is
    // shown.
    _currentPage.SetValueAndForceNotify(std::min(Content().Page(), MaxPage()));
}

void InteractivePageableTextField::Turn(int pages) {
    // On page 3 of 3, Turn(1) clamps 4 back to 3; on page 1, Turn(-1) clamps 0 to 1.
    _currentPage.SetValue(std::clamp(_currentPage.Value() + pages, 1, MaxPage()));
}

void InteractivePageableTextField::ShowPage(int page) {
    // With a single page, both buttons and the counter are hidden.
    const int count = MaxPage();
    if (_setup.prevButton) _setup.prevButton->SetActive(page > 1);
    if (_setup.nextButton) _setup.nextButton->SetActive(page < count);
    if (_setup.pageCountText) {
        _setup.pageCountText->GetNode().SetActive(count > 1);
        _setup.pageCountText->SetText(fmt::format("{} / {}", page, count));
    }
    SeePage(page);
}

} // namespace Views::UI
