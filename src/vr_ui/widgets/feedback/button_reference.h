#pragma once

#include "engine/engine.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace VR::UI {

/// Names the parts of a screen button, for code that fills it.
class ButtonReference final : public Component {
public:
    struct Setup {
        Ref<Ui::Button> button;
        Ref<Ui::Text> text;
        Ref<Ui::Image> icon;
    };
    explicit ButtonReference(Setup setup) : _setup(std::move(setup)) {}

    const Ref<Ui::Button>& Button() const { return _setup.button; }
    const Ref<Ui::Text>& Text() const { return _setup.text; }
    const Ref<Ui::Image>& Icon() const { return _setup.icon; }

private:
    Setup _setup;
};

} // namespace VR::UI
