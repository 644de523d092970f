/*
 * Keeps references to a button, its text and its icon together, so that code which fills the
 * button need not search the nodes. It checks none of them, so a part left out of the setup stays
 * unset.
 */
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace VR::UI {

/// Names the parts of a screen button, for code that fills it.
class ButtonReference final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Button> button;
        Engine::Ref<Engine::Ui::Text> text;
        Engine::Ref<Engine::Ui::Image> icon;
    };
    explicit ButtonReference(Setup setup) : _setup(std::move(setup)) {}

    // Each getter returns a reference into `_setup`, valid while this component lives.
    const Engine::Ref<Engine::Ui::Button>& Button() const { return _setup.button; }
    const Engine::Ref<Engine::Ui::Text>& Text() const { return _setup.text; }
    const Engine::Ref<Engine::Ui::Image>& Icon() const { return _setup.icon; }

private:
    Setup _setup;
};

} // namespace VR::UI
