#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/controls/selectable.h"

namespace Engine::Ui {

/// Acts on a click or a submit. One click may reach it as both, so it acts at most once a frame.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct Setup {
        Ref<Graphic> targetGraphic;
    };
    explicit Button(Setup setup = {}) : Selectable(std::move(setup.targetGraphic)) {}

    Observable<> Clicked() const { return _clicked; }
    /// As if by the user.
    void Click();

    void OnPointerClick(PointerEventData& pointer) override;
    void OnSubmit(BaseEventData&) override { Click(); }

private:
    Subject<> _clicked;
    std::int64_t _clickedInFrame = -1;
};

} // namespace Engine::Ui
