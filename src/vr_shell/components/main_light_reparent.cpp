/*
 * On the first frame, takes the first node with the configured name from the loaded scenes and
 * hangs it under the configured parent, at that parent's origin and with the configured rotation.
 */
#include "vr_shell/components/main_light_reparent.h"

#include "engine/engine.h"

using namespace Engine;

namespace {

Ref<Node> FindNamed(std::string_view name) {
    for (const Ref<Scene>& scene : World::Current().LoadedScenes())
        for (const Ref<Node>& root : scene->Roots())
            if (const Ref<Node> found = root->Name() == name ? root : root->FindChild(name)) return found;
    return nullptr;
}

} // namespace

void MainLightReparent::OnFirstFrame() {
    const Ref<Node> light = FindNamed(_setup.mainLightTag);
    if (!light) return Log::Error("No Main light found!");
    light->SetParent(_setup.lightParent);
    // Set after the move, because local values count from the new parent.
    light->SetLocalPosition({}).SetLocalEulerAngles(_setup.lightRotation);
}
