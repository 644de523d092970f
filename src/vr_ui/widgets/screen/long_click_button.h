#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"

/// A screen button that also reports, once, a press that is held. The ordinary click still follows on release.
class LongClickButton final : public Engine::Ui::Button {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Graphic> targetGraphic;
        Engine::Seconds requiredHoldTime{0.4};
    };
    explicit LongClickButton(Setup setup) : Button({setup.targetGraphic}), _requiredHoldTime(setup.requiredHoldTime) {}

    Engine::Observable<> OnLongClick() const { return _longClick; }
    /// Forgets the press that is going on.
    void ResetImg() { _hold.Clear(); }

    void OnPointerDown(Engine::Ui::PointerEventData& pointer) override;
    void OnPointerUp(Engine::Ui::PointerEventData& pointer) override;

private:
    void OnDisable() override;

    Engine::Seconds _requiredHoldTime;
    Engine::Subject<> _longClick;
    Engine::SerialDisposable _hold;
};
