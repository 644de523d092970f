#include "anatomy/animations/animation_item_instance.h"

#include "anatomy/presentation/info_display.h"
#include "engine/animation/animator.h"
#include "engine/text/unicode.h"
#include "foundation/localization/localization_manager.h"

const std::string& AnimationItemInstance::AnimationId() const {
    return Unicode::IsBlank(_animationId) ? GetNode().Name() : _animationId;
}

Animator& AnimationItemInstance::Animator() const {
    return *GetNode().Get<Engine::Animator>();
}

void AnimationItemInstance::SetAnimationSpeed(float speed) {
    Animator().SetSpeed(speed);
}

void AnimationItemInstance::SetAnimationTime(float time) {
    Animator().Seek(time);
}

void AnimationItemInstance::Play() {
    SetAnimationTime(0);
    SetAnimationSpeed(1);
}

void AnimationItemInstance::OnDisplay() const {
    const auto monitor = Find<IInfoDisplay>(Inactive::Include);
    if (!monitor) return;
    std::string description = Localization::Translate(AnimationId() + "desc");
    for (std::size_t at; (at = description.find("\\n")) != std::string::npos;) description.replace(at, 2, "\n");
    monitor->DisplayInfo(fmt::format("<b>{}</b>\n\n{}", Localization::Translate(AnimationId()), description));
}

void AnimationItemInstance::OnLateFrame() {
    Engine::Animator& animator = Animator();
    const float time = animator.NormalizedTime();
    if (time > 0 && time <= 1) return;
    // The end that was passed sets the direction, so a long frame cannot turn it round twice.
    animator.SetFloat("Speed", std::copysign(animator.GetFloat("Speed"), time > 1 ? -1.f : 1.f));
    if (time != 0) animator.Seek(std::clamp(time, 0.f, 1.f));
}
