#include "engine/tween/ease.h"

#include <glm/gtx/easing.hpp>

namespace Engine {

float Eased(Ease ease, float fraction) {
    if (fraction <= 0) return 0;
    if (fraction >= 1) return 1;

    using Curve = float (*)(const float&);
    // The "in" curve of each family, in the order of the enumeration; the other two forms are its reflections.
    static constexpr Curve Families[] = {glm::sineEaseIn, glm::quadraticEaseIn, glm::cubicEaseIn, glm::quarticEaseIn,
                                         glm::backEaseIn, glm::elasticEaseIn,   glm::bounceEaseIn};
    if (ease == Ease::Linear) return fraction;
    const Curve in = Families[(int(ease) - 1) / 3];
    switch ((int(ease) - 1) % 3) {
    case 0: return in(fraction);
    case 1: return 1 - in(1 - fraction);
    default: return fraction < 0.5f ? in(2 * fraction) / 2 : 1 - in(2 - 2 * fraction) / 2;
    }
}

} // namespace Engine
