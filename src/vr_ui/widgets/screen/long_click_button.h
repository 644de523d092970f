#pragma once

#include "engine/engine.h"
#include "engine/ui/controls/button.h"

/// A screen button that also reports, once, a press that is held. The ordinary click still follows on release.
class LongClickButton final : public Ui::Button {
public:
    struct Setup {
        Ref<Ui::Graphic> targetGraphic;
        Seconds requiredHoldTime = 0.4s;
    };
    explicit LongClickButton(Setup setup) : Button({setup.targetGraphic}), _requiredHoldTime(setup.requiredHoldTime) {}

    Observable<> OnLongClick() const { return _longClick; }
    /// Forgets the press that is going on.
    void ResetImg() { _hold.Clear(); }

    void OnPointerDown(Ui::PointerEventData& pointer) override;
    void OnPointerUp(Ui::PointerEventData& pointer) override;

private:
    void OnDisable() override;

    Seconds _requiredHoldTime;
    Subject<> _longClick;
    SerialDisposable _hold;
};
