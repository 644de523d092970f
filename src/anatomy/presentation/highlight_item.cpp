/*
 * Pulses one colour property of the overlay with two tweens: a lead-in to the lit colour, and an
 * endless sequence whose opening interval is as long, so that the lead-in has the property to
 * itself at first.
 */
#include "anatomy/presentation/highlight_item.h"

#include "engine/render/material_tweens.h"

using namespace Engine;
using namespace std::chrono_literals;

void HighlightItem::StartAnimation(Color hlColor, PropertyId emissionProperty, Seconds delay) {
    // Without this, a second start would leave the earlier endless loop pulling at the same
    // property.
    StopAnimation();
    const auto tweenTo = [&](Color color, Seconds duration) {
        return TweenColor(OverlayRenderer(), color, duration, emissionProperty).SetEase(Ease::Linear);
    };
    const Color lit = hlColor.WithAlpha(1);
    _leadIn = tweenTo(lit, delay);
    _highlightAnim = Sequence(*this)
                         .AppendInterval(delay)
                         .Append(tweenTo(lit, 1s))
                         .Append(tweenTo(Colors::Black, 1s))
                         .Append(tweenTo(lit, 1s))
                         .SetLoops(Forever);
}

void HighlightItem::StopAnimation() {
    _leadIn.Kill();
    _highlightAnim.Kill();
}
