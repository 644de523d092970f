#pragma once

#include "engine/scene/node.h"

// clang-format off
namespace Engine::Ui { class Text; }
namespace Localization { class LocalizedText; }
// clang-format on

namespace Utils {

/// The pulsing text that the player sees while a scene loads. It switches its own node, which hangs on the camera.
class OverlayScreen final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Ref<Localization::LocalizedText> localizedText;
    };
    explicit OverlayScreen(Setup setup) : _setup(std::move(setup)) {}

    /// Shows or hides it; only `StopLoading` also ends the pulse.
    void StartLoading(bool show, std::string textKey);
    void StopLoading();
    void DoPingPong(float alpha);

private:
    Setup _setup;
};

} // namespace Utils
