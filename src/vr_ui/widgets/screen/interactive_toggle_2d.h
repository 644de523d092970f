#pragma once

#include "engine/scene/node.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace UI {

/// Shows the state of a screen toggle by sprite, colour and text, and can dim it. Every part but the toggle is
/// optional.
class InteractiveToggle2D final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Ui::Toggle> toggle;
        Engine::Ref<Engine::Ui::Image> frame, toggleBackground, icon;
        Engine::Ref<Engine::Ui::Image> baseImage; ///< The node's own if not set.
        Engine::Ui::Sprite onSprite, offSprite;
        bool changeColor = false;
        Engine::Color offColor = Engine::Colors::White, onColor = Engine::Colors::White;
        Engine::Ref<Engine::Ui::Text> text;
        std::string textOn, textOff;
        /// Works the toggle's group itself, so that the other members turn off without telling their listeners.
        bool useCustomToggleGroup = false;
    };
    explicit InteractiveToggle2D(Setup setup) : _setup(std::move(setup)) {}

    Engine::Ui::Toggle& Toggle() const { return *_setup.toggle; }
    static void SetToggleGroup(Engine::Ui::Toggle& toggle, const Engine::Ref<Engine::Ui::ToggleGroup>& group);
    void SetVisual();
    void OnToggleValueChanged(bool value);
    /// Only the look: `amount` is the alpha of a toggle that is not interactable.
    void SetInteractability(bool interactable, float amount);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    Engine::Color StateColor() const { return Toggle().IsOn() ? _setup.onColor : _setup.offColor; }

    Setup _setup;
    Engine::Ref<Engine::Ui::ToggleGroup> _toggleGroup;
    bool _lastToggleValue = false;
};

} // namespace UI
