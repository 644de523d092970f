#pragma once

#include "engine/scene/scene.h"
#include "vr_shell/messages/modal_handler.h"

namespace Scenes {

/// The hidden "Modal" of a scene: a message that pops up before the user's eyes and goes by itself. The pointer's ray
/// passes through it.
Utils::ModalHandler& AddModal(Engine::Scene& scene);

} // namespace Scenes
