#pragma once

#include "engine/scene/node.h"

namespace Scenes {

/// The tutorial's own small body, which needs no database: a skeleton, muscles over three levels, veins about the
/// heart, the skull's detail, and a bone on a stand beside it to take out.
struct TutorialBody {
    Engine::Ref<Engine::Node> model, bones, muscles, veins, headBones, boneItem;
    Engine::Ref<Engine::Node> pericardium;
    /// Where ant mode puts the user, and the mark to fly to.
    Engine::Ref<Engine::Node> antModeStart, antModeTarget;
};

TutorialBody AddTutorialBody(Engine::Node& area);

} // namespace Scenes
