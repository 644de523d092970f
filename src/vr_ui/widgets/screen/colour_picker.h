#pragma once

#include "engine/engine.h"
#include "engine/ui/graphics/text.h"

/// Marks a colour swatch, and names its label.
class ColourPicker final : public Component {
public:
    explicit ColourPicker(Ref<Ui::Text> label) : _label(std::move(label)) {}

    const Ref<Ui::Text>& Label() const { return _label; }

private:
    Ref<Ui::Text> _label;
};
