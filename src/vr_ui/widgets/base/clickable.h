#pragma once

#include "vr_input/interaction/contracts.h"

namespace Views::UI {

/// A target for the pointer that takes gazes and clicks and does nothing with them.
class Clickable final : public Engine::Component, public IClickable, public virtual IGazeable {
public:
    std::uint32_t Id() const override { return 0xFFFFFFFF; }
    bool IsSynced() const override { return false; }

    bool GazeEnabled() const override { return true; }
    unsigned GazeCount() const override { return 0; }
    void OnGazeOn() override {}
    void OnGazeOff() override {}

    bool ClickEnabled() const override { return _clickEnabled; }
    void SetClickEnabled(bool enabled) override { _clickEnabled = enabled; }
    void OnClick() override {}
    void OnDoubleClick() override {}

private:
    bool _clickEnabled = true;
};

} // namespace Views::UI
