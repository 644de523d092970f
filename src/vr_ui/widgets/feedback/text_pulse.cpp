/*
 * Each finished tween starts the next with the opposite alpha: 0, then 1, then 0.
 */
#include "vr_ui/widgets/feedback/text_pulse.h"

#include "engine/ui/graphics/graphic.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {

void PulseText(const Object& owner, Ui::Graphic& text, float alpha) {
    const Ref<const Object> id(owner);
    KillTweens(id);
    // The link ends the tween with its owner, whose reference the callback holds.
    Ui::TweenColor(text, Colors::White.WithAlpha(alpha), 1.5s).SetId(id).Link(owner).OnComplete([&owner, &text, alpha] {
        PulseText(owner, text, 1 - alpha);
    });
}

} // namespace Utils
