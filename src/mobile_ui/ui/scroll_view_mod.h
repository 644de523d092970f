#pragma once

#include "engine/ui/controls/scroll_view.h"

namespace Mobile::Utils {

/// A scroll view that ignores drags: only code moves its content, as the info panel's names scroll by themselves.
class ScrollViewMod final : public Engine::Ui::ScrollView {
public:
    using ScrollView::ScrollView;

    void OnBeginDrag(Engine::Ui::PointerEventData&) override {}
    void OnDrag(Engine::Ui::PointerEventData&) override {}
    void OnEndDrag(Engine::Ui::PointerEventData&) override {}
};

} // namespace Mobile::Utils
