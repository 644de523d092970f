/*
 * Builds left-handed projections whose depth runs from -1 to 1.
 */
#include "engine/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Mat4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Mat4 OffCentrePerspective(Rect tangents, float nearClip, float farClip) {
    // glm's left-handed frustum shifts an off-centre view the wrong way.
    Mat4 projection = Perspective(90, 1, nearClip, farClip);
    // The third column is multiplied by z, which the divide by w cancels, leaving a shift.
    // Tangents from -1 to 3 give 0.5 and -0.5, so 3 lands on 1.
    for (int axis = 0; axis < 2; ++axis) {
        projection[axis][axis] = 2 / tangents.Size()[axis];
        projection[2][axis] = -2 * tangents.Center()[axis] / tangents.Size()[axis];
    }
    return projection;
}

} // namespace Engine
