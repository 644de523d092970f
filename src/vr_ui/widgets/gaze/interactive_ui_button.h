#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/gaze/interactive_ui_base_object.h"

namespace UI {

/// Works an engine button. Its label brightens under the pointer, and its outline shows briefly whenever it appears.
class InteractiveUIButton final : public Views::InteractiveUIBaseObject {
public:
    struct Setup {
        InteractiveUIBaseObject::Setup base;
        Engine::Seconds gazeTimer{0.5};
        bool animateText = true, fadeOnEnable = true;
    };
    explicit InteractiveUIButton(Setup setup) : InteractiveUIBaseObject(setup.base), _setup(std::move(setup)) {}

    void OnClick() override;

private:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnGazeOnFirst() override;
    void OnGazeOffLast() override;

    Setup _setup;
    Engine::Ref<Engine::Ui::Text> _text;
};

} // namespace UI
