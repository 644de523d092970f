/*
 * On the first frame, activates the left model if the grandparent node's name contains "left" in
 * any case, and otherwise the right one; both ancestors must exist.
 */
#include "vr_shell/player/controller_handedness_model_override.h"

#include "engine/text/unicode.h"

using namespace Engine;

namespace Utils {

void ControllerHandednessModelOverride::OnFirstFrame() {
    Node& holder = *GetNode().Parent();
    const bool left = Unicode::ToLower(holder.Parent()->Name()).find("left") != std::string::npos;
    (left ? _setup.left : _setup.right)->SetActive(true);
    holder.SetLocalEulerAngles({25, 0, 0});
}

} // namespace Utils
