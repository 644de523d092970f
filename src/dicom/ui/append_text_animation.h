#pragma once

#include "engine/scene/node.h"

namespace Engine::Ui {
class Text;
}

namespace VR::DICOM {

/// The running dots of a wait: while enabled, writes a piece of text more and more times, and starts over.
class AppendTextAnimation final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text;
        std::string appendText = ".";
        Engine::Seconds interval{0.4};
        int min = 0, max = 3;
    };
    explicit AppendTextAnimation(Setup setup) : _setup(std::move(setup)) {}

private:
    void OnEnable() override;
    void OnDisable() override { _ticking.Clear(); }
    void Advance();

    Setup _setup;
    Engine::SerialDisposable _ticking;
    int _count = 0;
};

} // namespace VR::DICOM
