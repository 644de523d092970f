#include "scenes/main_scene.h"

#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/rig/player_rig.h"

namespace Scenes {

void BuildMainScene(Scene& scene) {
    auto& references = AddSceneServices(scene);
    AddPlayerRig(scene, {.pose = MainSceneStart});
    AddAnatomy(scene, references);
}

} // namespace Scenes
