#pragma once

#include "engine/ui/controls/scroll_view.h"

namespace Utils {

/// A scroll view that cannot be dragged: only its bar, the wheel and code move it.
class ScrollViewMod final : public Engine::Ui::ScrollView {
public:
    using ScrollView::ScrollView;

    void OnBeginDrag(Engine::Ui::PointerEventData&) override {}
    void OnDrag(Engine::Ui::PointerEventData&) override {}
    void OnEndDrag(Engine::Ui::PointerEventData&) override {}
};

} // namespace Utils
