/*
 * Plays one animation's model to and fro and fits its whole movement into a given box. `FitInto`
 * relies on `Sweep`, which poses the model at several times to measure it and leaves it at its
 * start. The direction of play is the animator's "Speed" parameter, which `OnLateFrame` turns at
 * either end, while `SetAnimationSpeed` sets the rate apart from that.
 */
#include "anatomy/animations/animation_item_instance.h"

#include "anatomy/presentation/info_display.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/text/unicode.h"
#include "foundation/localization/localization_manager.h"

using namespace Engine;

namespace {

constexpr int SweepSteps = 6;
constexpr float LargestScale = 3;
/// In degrees, for a movement that would otherwise run along the line of sight.
constexpr float SideView = -60;

} // namespace

const std::string& AnimationItemInstance::AnimationId() const {
    // `AnimationsPanelController` adds the component without an id and names the node after the
    // animation, so there the node's name serves.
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

void AnimationItemInstance::FitInto(const Bounds& stage) {
    Node& node = GetNode();
    Bounds sweep = Sweep();
    if (sweep.Size().z > sweep.Size().x) {
        // Multiplied from the left, the turn is about the parent's y axis. It changes the box,
        // hence the second measurement.
        node.SetLocalRotation(Euler(0, SideView, 0) * node.LocalRotation());
        sweep = Sweep();
    }
    const Vec3 room = stage.Size() / sweep.Size();
    // The tightest axis decides, so that nothing sticks out: ratios of 2, 4 and 4 give 2. A very
    // small model grows at most threefold.
    const float scale = std::min({room.x, room.y, room.z, LargestScale});
    node.SetLocalScale(node.LocalScale() * scale);
    // The node's origin need not be the centre of the movement, so their distance is scaled too.
    // With the node at x = 1, the sweep's centre at 1.5, the stage's at 0 and a scale of 2, the
    // node goes to -1 and the centre to 0.
    node.SetLocalPosition(stage.Center() + (node.LocalPosition() - sweep.Center()) * scale);
}

Bounds AnimationItemInstance::Sweep() {
    const Mat4 toParent = glm::inverse(GetNode().Parent()->LocalToWorld());
    const auto renderers = GetNode().GetAllInChildren<MeshRenderer>(Inactive::Include);
    std::optional<Bounds> sweep;
    // Counts down so that the last pose set is time 0, the start at which `FitInto` promises to
    // leave the model.
    for (int step = SweepSteps; step >= 0; --step) {
        SetAnimationTime(float(step) / SweepSteps);
        for (const Ref<MeshRenderer>& renderer : renderers) {
            const Bounds box = renderer->GetMesh()->Bounds().Transformed(toParent * renderer->GetNode().LocalToWorld());
            sweep = sweep.value_or(box);
            sweep->Encapsulate(box);
        }
    }
    return sweep.value_or(Bounds{});
}

void AnimationItemInstance::OnDisplay() const {
    const auto monitor = Find<IInfoDisplay>(Inactive::Include);
    if (!monitor) return;
    std::string description = Localization::Translate(AnimationId() + "desc");
    // The translations hold a backslash and an "n" as two characters. Each pass turns one such
    // pair into a real line break and cannot form a new pair, so the loop ends.
    for (std::size_t at; (at = description.find("\\n")) != std::string::npos;) description.replace(at, 2, "\n");
    monitor->DisplayInfo(fmt::format("<b>{}</b>\n\n{}", Localization::Translate(AnimationId()), description));
}

void AnimationItemInstance::OnLateFrame() {
    Engine::Animator& animator = Animator();
    const float time = animator.NormalizedTime();
    // Exactly 0 goes on to the lines below, so an animation that was sent to its start during the
    // way back runs forwards again.
    if (time > 0 && time <= 1) return;
    // The end that was passed sets the direction, so a long frame cannot turn it round twice.
    animator.SetFloat("Speed", std::copysign(animator.GetFloat("Speed"), time > 1 ? -1.f : 1.f));
    // Puts the pose back on the end that was passed: 1.04 becomes 1 and -0.02 becomes 0.
    if (time != 0) animator.Seek(std::clamp(time, 0.f, 1.f));
}
