/*
 * Translates the names that scripts use for keys and buttons into Control values, and applies a
 * hand's button to a simulated controller. ControlNamed tries the keys first and then a table of
 * hand buttons, where a ".touch" at the end asks for a resting finger. HandButton::Set changes
 * touch, press and the trigger's or grip's own value in one call, so that they agree with each
 * other.
 */
#include "apps/drive/control.h"

#include "apps/drive/words.h"

#include <fmt/format.h>

#include <map>

namespace Drive {

using namespace Engine;

void HandButton::Set(XrState& state, bool on) const {
    XrController& controller = state.Controller(hand);
    // Whoever presses a button touches it, and the finger stays there afterwards only on the trigger.
    const bool touched = on || (!touchOnly && button == XrButton::Trigger);
    controller.touched.Set(button, touched);
    controller.nearTouched.Set(button, touched);
    // A touch leaves the press and the trigger's and grip's values as they were.
    if (touchOnly) return;
    controller.pressed.Set(button, on);
    if (button == XrButton::Trigger) controller.SetTrigger(on);
    if (button == XrButton::Grip) controller.SetGrip(on);
}

Control ControlNamed(std::string_view name) {
    if (const auto key = KeyNamed(name)) return *key;

    using enum XrButton;
    // Built at the first call and kept. The transparent comparison lets find take a string_view
    // without making a string of it.
    static const std::map<std::string, HandButton, std::less<>> buttons = [] {
        std::map<std::string, HandButton, std::less<>> all{{"right.a", {Hand::Right, Primary}},
                                                           {"right.b", {Hand::Right, Secondary}},
                                                           {"left.x", {Hand::Left, Primary}},
                                                           {"left.y", {Hand::Left, Secondary}}};
        const std::pair<std::string, XrButton> onBoth[] = {
            {"trigger", Trigger},   {"grip", Grip}, {"stick", Stick},   {"menu", Menu},     {"back", Back},
            {"touchpad", Touchpad}, {"up", DpadUp}, {"down", DpadDown}, {"left", DpadLeft}, {"right", DpadRight}};
        // Ten words for two hands add twenty entries to the four above. "left.right" is the left
        // hand's right direction.
        for (const auto& [word, button] : onBoth) {
            all.emplace("left." + word, HandButton{Hand::Left, button});
            all.emplace("right." + word, HandButton{Hand::Right, button});
        }
        return all;
    }();
    constexpr std::string_view Touch = ".touch";
    const bool touchOnly = name.ends_with(Touch);
    // "right.touchpad.touch" has 20 characters and loses the last 6, which leaves "right.touchpad"
    // to look up.
    const auto found = buttons.find(name.substr(0, name.size() - (touchOnly ? Touch.size() : 0)));
    if (found == buttons.end()) throw Failure(fmt::format("there is no key or button \"{}\"", name));
    return HandButton{found->second.hand, found->second.button, touchOnly};
}

} // namespace Drive
