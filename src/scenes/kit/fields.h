#pragma once

#include "scenes/kit/panels.h"
#include "vr_ui/widgets/keyboard/interactive_keyboard.h"
#include "vr_ui/widgets/sliders/interactive_scroller.h"
#include "vr_ui/widgets/text/interactive_input_field.h"
#include "vr_ui/widgets/text/interactive_pageable_text_field.h"

/// Sliders, texts to page through or type, and the keyboard.
namespace Kit {

struct SliderLook {
    std::string icon;
    Words caption;
    float minValue = 0, maxValue = 1, value = 0;
    float step = 0.05f; ///< In each physics step of a hold.
    bool showPercent = true;
    float flex = 0;
};
/// The row "<name> row", with icon, caption, slider and percentage.
Views::UI::InteractiveScroller& Slider(Engine::Node& parent, const std::string& name, const SliderLook& look = {});

/// Two handles, dragged through the event system.
Engine::Ui::RangeSlider& RangeSlider(Engine::Node& parent, std::string name, Engine::Ui::ValueRange limits = {},
                                     bool wholeNumbers = false);

struct FieldLook {
    Engine::Ref<Views::Keyboard::InteractiveKeyboard> keyboard;
    Words placeholder;
    std::string icon = "edit";
    Engine::Ref<Views::UI::InteractiveUIElement> submit;
    Engine::Ref<Views::UI::ToggleGroupUiElements> group;
    Engine::Ui::InputField::ContentType contentType = Engine::Ui::InputField::ContentType::Standard;
    std::size_t characterLimit = 60;
    float flex = 0;
};
/// With a keyboard, it also gets the key "<name> clear".
Views::UI::InteractiveInputField& InputField(Engine::Node& parent, const std::string& name, const FieldLook& look);

struct KeyboardLook {
    Words prompt = "Keyboard_Prompt";
    bool hideOnEnter = true;
    bool moveKeyboard = false;
    float metresPerUnit = Theme::MetresPerUnit;
};
/// A panel of its own, about 800 by 400 units, under an unscaled node; it starts shown. Its keys are named as in
/// assets/Keyboard.json: "Key A", "Key Enter". A keyboard serves one field at a time, so give each panel its own.
Views::Keyboard::InteractiveKeyboard& Keyboard(Engine::Node& parent, std::string name, const KeyboardLook& look = {});

/// A text over a row with the keys "Previous page" and "Next page" and the counter. Give it a height, or `flex`.
Views::UI::InteractivePageableTextField& PagedText(Engine::Node& parent, std::string name, const BoxLook& box,
                                                   float fontSize = 24);

} // namespace Kit
