#include "scenes/main_scene.h"

#include "scenes/anatomy/anatomy_setup.h"
#include "scenes/application_node.h"
#include "scenes/rig/rig.h"

namespace Scenes {

void BuildMainScene(Scene& scene) {
    auto& references = AddSceneServices(scene);
    AddPlayer(scene, MainSceneStart);
    AddAnatomy(scene, references);
}

} // namespace Scenes
