/*
 * Shows one animation's model in place of the body and answers for its time and speed. A choice
 * first removes the model that is there, then hides the body and checks the name against the
 * pack's list, before a coroutine loads the model and builds it under the parent node. Removals
 * and loads share one counter, which tells a late load that it was overtaken. The getters and
 * setters work on the built instance, so during a load they answer as if nothing were chosen.
 */
#include "mobile/modules/animation_controller_module.h"

#include "anatomy/animations/animation_item_instance.h"
#include "anatomy_data/current_content.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
using namespace Engine;

namespace Mobile::Modules {

bool IsListedAnimation(const std::string& name) {
    const auto& pack = Service<Database::CurrentContent>().Pack();
    try {
        const auto rows = pack.ReadAnimations().Rows();
        return std::ranges::any_of(rows, [&](const auto& row) { return row.Name == name; });
    } catch (const std::exception& error) {
        // A list that cannot be read counts as one without the name, so the animation is refused
        // and the error goes no further.
        Log::Error("The list of animations could not be read: {}", error.what());
        return false;
    }
}

std::optional<std::string> AnimationControllerModule::ActiveAnimation() const {
    return _aktAnimation ? std::optional(_aktAnimation->AnimationId()) : std::nullopt;
}

float AnimationControllerModule::AnimationTime() const {
    return _aktAnimation ? _aktAnimation->Animator().NormalizedTime() : 0;
}

float AnimationControllerModule::AnimationSpeed() const {
    return _aktAnimation ? _aktAnimation->Animator().Speed() : 0;
}

bool AnimationControllerModule::IsInTransition() const {
    // An animation's model has one state, so it never passes from one to another.
    return false;
}

void AnimationControllerModule::SetAnimationSpeed(float speed) {
    if (_aktAnimation) _aktAnimation->SetAnimationSpeed(speed);
}

void AnimationControllerModule::SetAnimationTime(float time) {
    if (_aktAnimation) _aktAnimation->SetAnimationTime(time);
}

void AnimationControllerModule::SetActiveAnimation(std::optional<std::string> name) {
    RemoveAnimation();
    const auto container = _moduleProvider.GetModule<ISystemsContainerModule>();
    if (container) container->SetVisible(!name);
    if (!name || std::ranges::all_of(*name, [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) return;
    if (!IsListedAnimation(*name)) {
        Log::Error("The pack has no animation \"{}\"", *name);
        if (container) container->SetVisible(true);
        return;
    }
    ShowAsync(*name, ++_loads);
}

Task<> AnimationControllerModule::ShowAsync(std::string name, int load) {
    std::shared_ptr<const Model> model;
    const auto& pack = Service<Database::CurrentContent>().Pack();
    model = co_await _models.Load(name, pack.File(Database::PackKeys::AnimationModel(name)));
    // From 0, choosing A takes the counter to 2, one for the removal and one for the load.
    // Choosing B meanwhile makes it 4, so A resumes with 2 and builds nothing.
    if (load != _loads || !_settings.AnimationModelParent) co_return;
    // Noted before the build, so that the removal below also releases a model that turns out to
    // have no clip.
    _aktHandle = name;
    Ref<AnimationItemInstance> instance;
    _aktNode = _settings.AnimationModelParent->Instantiate(name, [&](Node& root) {
        model->Build(root);
        if (model->clip) instance = root.Add<AnimationItemInstance>(name);
    });
    if (!instance) {
        RemoveAnimation();
        throw std::runtime_error("The model of the animation \"" + name + "\" does not move");
    }
    _aktAnimation = instance;
    _aktAnimation->Play();
    _aktAnimation->SetAnimationSpeed(1);
}

void AnimationControllerModule::RemoveAnimation() {
    ++_loads;
    if (_aktNode) _aktNode->Destroy();
    _aktNode = nullptr;
    _aktAnimation = nullptr;
    // The handle is emptied as it is released, so a second removal does not release the model
    // again.
    if (!_aktHandle.empty()) _models.Release(std::exchange(_aktHandle, {}));
}

} // namespace Mobile::Modules
