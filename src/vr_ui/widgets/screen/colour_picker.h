#pragma once

#include "engine/scene/node.h"
#include "engine/ui/graphics/text.h"

/// Marks a colour swatch, and names its label.
class ColourPicker final : public Engine::Component {
public:
    explicit ColourPicker(Engine::Ref<Engine::Ui::Text> label) : _label(std::move(label)) {}

    const Engine::Ref<Engine::Ui::Text>& Label() const { return _label; }

private:
    Engine::Ref<Engine::Ui::Text> _label;
};
