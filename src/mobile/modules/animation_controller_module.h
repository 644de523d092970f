#pragma once

#include "engine/assets/model_library.h"
#include "mobile/modules/mobile_module_interfaces.h"

class AnimationItemInstance;

namespace Mobile::Modules {

/// Whether the pack's list of animations has it. Only those are loaded, so that no name can choose a path.
bool IsListedAnimation(const std::string& name);

struct AnimationControllerModuleSettings {
    /// Where an animation's model goes.
    Engine::Ref<Engine::Node> AnimationModelParent;
    /// The body's node.
    Engine::Ref<Engine::Node> ModelParent;
};

/// Loads, shows, drives and removes one animation's model in place of the body. A name is loaded only if the pack's
/// list of animations has it. The module provider owns it; the model's node is the parent's.
class AnimationControllerModule final : public Engine::Object, public IAnimationControllerModule {
public:
    using Interfaces = ::Modules::InterfaceList<IAnimationControllerModule>;

    AnimationControllerModule(const Common::Modules::IModuleProvider& moduleProvider,
                              AnimationControllerModuleSettings settings)
        : _moduleProvider(moduleProvider), _settings(std::move(settings)) {}

    std::optional<std::string> ActiveAnimation() const override;
    float AnimationTime() const override;
    float AnimationSpeed() const override;
    bool IsInTransition() const override;
    void SetActiveAnimation(std::optional<std::string> name) override;
    void SetAnimationSpeed(float speed) override;
    void SetAnimationTime(float time) override;

private:
    Engine::Task<> ShowAsync(std::string name, int load);
    void RemoveAnimation();

    const Common::Modules::IModuleProvider& _moduleProvider;
    AnimationControllerModuleSettings _settings;
    Engine::ModelLibrary _models;
    Engine::Ref<AnimationItemInstance> _aktAnimation;
    Engine::Ref<Engine::Node> _aktNode;
    std::string _aktHandle;
    /// A newer choice overtakes a load still on its way.
    int _loads = 0;
};

} // namespace Mobile::Modules
