#pragma once

#include "engine/engine.h"

namespace Engine::Ui {
class Text;
}

namespace VR::DICOM {

/// The running dots of a wait: while enabled, writes a piece of text more and more times, and starts over.
class AppendTextAnimation final : public Component {
public:
    struct Setup {
        Ref<Ui::Text> text;
        std::string appendText = ".";
        Seconds interval = 0.4s;
        int min = 0, max = 3;
    };
    explicit AppendTextAnimation(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnEnable() override;
    void OnDisable() override { _ticking.Clear(); }
    void Advance();

    Setup _setup;
    SerialDisposable _ticking;
    int _count = 0;
};

} // namespace VR::DICOM
