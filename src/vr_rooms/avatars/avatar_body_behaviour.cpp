/*
 * Makes a body trail a tracked head, and turns a figure as the mirror image of one. Both followers
 * put the body on the head's pose in their first frame, then close a share of the remaining way in
 * each late frame, at a rate chosen through StraysBeyondLimits. The member's body also switches
 * between two sets of nodes and moves cargo and name tag to the chosen one. Missing nodes are
 * skipped, so a figure may be wired only in part.
 */
#include "vr_rooms/avatars/avatar_body_behaviour.h"

#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/text.h"
#include "foundation/application/application_controller.h"
#include "vr_input/player/player_handler.h"

using namespace Engine;

namespace Avatars {
namespace {

void Activate(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

/// How near the head a body rests, in metres and degrees. Closing the last of the way by a share of it each frame would
/// move the body, and all that it carries, in every frame for good, by little more than the rounding of the numbers.
constexpr float RestDistance = 0.001f, RestAngle = 0.05f;

/// A share `t` of the way from where the body is to the head's pose, unless it is as near as that already.
void CloseOn(Node& body, const Node& head, float t) {
    const Quat rotation = head.Rotation();
    // The blend of two unit quaternions comes out shorter than unit length, hence the normalising.
    // `t` must lie in 0 to 1, which both callers ensure with Clamp01.
    if (Angle(body.Rotation(), rotation) > RestAngle)
        body.SetRotation(glm::normalize(glm::lerp(body.Rotation(), rotation, t)));
    const Vec3 position = head.Position();
    if (glm::distance(body.Position(), position) > RestDistance) body.SetPosition(Lerp(body.Position(), position, t));
}

// Pieces keep their local pose, so they sit on the new carrier as they sat on the old. Without a
// carrier they stay where they are.
void Carry(const std::vector<Ref<Node>>& cargo, const Ref<Node>& carrier) {
    if (!carrier) return;
    for (const Ref<Node>& node : cargo)
        if (node && node->Parent() != carrier) node->SetParent(carrier, Keep::LocalPose);
}

} // namespace

bool StraysBeyondLimits(Quat body, Quat followed, int pitchLimit, int yawLimit, int rollLimit) {
    // One axis is enough, and the limit itself counts: with a yaw limit of 30, yaws of 10 and 40
    // stray, 10 and 39 do not.
    const Vec3 difference = glm::abs(EulerAngles(body) - EulerAngles(followed));
    return difference.x >= float(pitchLimit) || difference.y >= float(yawLimit) || difference.z >= float(rollLimit);
}

void AvatarBodyBehaviour::SetupAvatar(bool woman, std::optional<std::string> aName) {
    // Must come first, since BodyTransform() below chooses by it.
    _womanAvatar = woman;
    Activate(_setup.manBodyTransform, !woman);
    Activate(_setup.manHead, !woman);
    Activate(_setup.womanHead, woman);
    Activate(_setup.womanBodyTransform, woman);
    Carry(_setup.headCargo, woman ? _setup.womanHead : _setup.manHead);
    Carry(_setup.bodyCargo, BodyTransform());
    if (aName && _setup.nameTag) {
        // At its place over the body, which the other body, left behind where it was, may not share.
        if (const auto body = BodyTransform()) _setup.nameTag->SetParent(body, Keep::LocalPose);
        if (_setup.nameTagText) _setup.nameTagText->SetText(*aName);
    }
    // Keeps OnFirstFrame from setting the figure up again by `setupAsWoman`, over a role given
    // earlier.
    _setupCompleted = true;
}

void AvatarBodyBehaviour::SetAvatarsActive(bool value) {
    if (value) return SetupAvatar(_womanAvatar, std::nullopt);
    for (const Ref<Node>& node :
         {_setup.manHead, _setup.manBodyTransform, _setup.womanHead, _setup.womanBodyTransform, _setup.nameTag})
        Activate(node, false);
}

void AvatarBodyBehaviour::OnFirstFrame() {
    if (!_setupCompleted) SetupAvatar(_setup.setupAsWoman, std::nullopt);
    // Without this the body would drift to the head from its place in the scene.
    if (const auto body = BodyTransform(); body && _setup.transformToFollow)
        body->SetPose(_setup.transformToFollow->GetPose());
}

void AvatarBodyBehaviour::OnLateFrame() {
    const auto body = BodyTransform();
    if (!body || !_setup.transformToFollow) return;
    const Quat followed = _setup.transformToFollow->Rotation();
    // The rate is chosen only when the head's rotation changes, and then holds: a body catching up
    // stays fast while the head is still, even once back within the limits. The all-zero start
    // value equals no unit rotation, so the first pass decides too.
    if (followed != _lastRotation) {
        _animate = StraysBeyondLimits(body->Rotation(), followed, _setup.pitchLimit, _setup.yawLimit, _setup.rollLimit);
        _lastRotation = followed;
    }
    // At speed 0.1 and a frame of 0.02 s the share is 0.002, or 0.0002 at the slow rate. The clamp
    // stops a long frame from carrying the body past the head.
    CloseOn(*body, *_setup.transformToFollow, Clamp01(Time::Delta() * _setup.speed / (_animate ? 1.f : 10.f)));
}

void SingleBodyFollower::OnFirstFrame() {
    const Ref<Node>& body = _setup.bodyTransform;
    const Ref<Node>& followed = _setup.transformToFollow;
    if (!body || !followed) return;
    Watch(*followed, [followed] { return followed ? followed->Rotation() : Quat(); })
        .Subscribe([this](Quat rotation) {
            if (_setup.bodyTransform)
                _animate = StraysBeyondLimits(_setup.bodyTransform->Rotation(), rotation, _setup.pitchLimit,
                                              _setup.yawLimit, _setup.rollLimit);
        })
        .AddTo(Disposable());
    body->SetPose(followed->GetPose());
}

void SingleBodyFollower::OnLateFrame() {
    const Ref<Node>& body = _setup.bodyTransform;
    const Ref<Node>& followed = _setup.transformToFollow;
    if (!body || !followed) return;
    CloseOn(*body, *followed, Clamp01(Time::Delta() * _setup.speed / (_animate ? 1.f : 10.f)));
}

void AvatarMirrorHandler::OnFirstFrame() {
    // A node given in the set-up wins. The camera is sought only here; if none is found, the late
    // frames do nothing.
    if (_setup.transformToMirror) return;
    if (const auto controller = ApplicationController::Instance())
        if (const auto player = controller->MainPlayer(); player && player->PlayerCamera())
            _setup.transformToMirror = player->PlayerCamera()->GetNode();
}

void AvatarMirrorHandler::OnLateFrame() {
    if (!_setup.transformToMirror) return;
    const Quat rotation = _setup.transformToMirror->Rotation();
    if (_last == rotation) return;
    _last = rotation;
    MirrorRotation(rotation);
}

void AvatarMirrorHandler::MirrorRotation(Quat q) {
    if (!_setup.mirrorTransform) return;
    Node& mirror = *_setup.mirrorTransform;
    // Negating y and z reflects the rotation left to right: pitch stays, yaw and roll reverse. The
    // half turn below then makes the figure face the user. Under an unrotated parent, a head yaw
    // of 30 becomes -30, then 150.
    mirror.SetRotation(Quat(q.w, q.x, -q.y, -q.z));
    const Vec3 angles = mirror.LocalEulerAngles();
    mirror.SetLocalEulerAngles({angles.x, angles.y + 180, angles.z});
}

} // namespace Avatars
