#pragma once

#include "engine/core/time.h"
#include "engine/net/calls.h"
#include "engine/net/synced.h"

namespace Engine::Net {

/// Makes one node of a networked object move on every member as it does on the object's owner, or on the server if it
/// has no owner. Poses are sent some times a second, and only when they change; the others glide from one to the next.
class PoseSync final : public Behaviour {
public:
    struct Setup {
        Ref<Node> target;
        Seconds interval{0.05f};
        /// A follower's target that something else has moved goes back to the leader's pose.
        bool holds = false;
    };
    explicit PoseSync(Setup setup);

    const Ref<Node>& Target() const { return _setup.target; }
    /// The pose is the target's local one. Where the leader's target hangs deeper than the others' do, `space` is the
    /// ancestor that stands for their parent.
    void SetTarget(Ref<Node> target, Ref<Node> space = {});
    /// The leader sends its pose now, and a follower jumps to the last one received. Called before a command and again
    /// in its broadcast, it lets every member act on the same pose.
    void CatchUp();

private:
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1};

        bool operator==(const Placement&) const = default;
        bool IsSound() const;
        /// Within rounding.
        bool IsNear(const Placement& other) const;
        friend auto WireFields(Placement& p) { return std::tie(p.position, p.rotation, p.scale); }
    };

    void OnStartServer() override;
    void OnStartClient() override;
    void OnLateFrame() override;

    bool Leads() const;
    void Send();
    void Follow();
    Placement Measure() const;
    Placement Received() const { return {_position.Value(), _rotation.Value(), _scale.Value()}; }
    void Place(const Placement& placement) const;
    void Publish(Placement placement);

    Setup _setup;
    Ref<Node> _space;
    Placement _from, _to; ///< For the leader, `_to` is what it last sent.
    Instant _since{};

    Synced<Vec3> _position{*this};
    Synced<Quat> _rotation{*this};
    Synced<Vec3> _scale{*this, {}, Vec3(1)};
    Command<Placement> _cmdMove{*this, {"Engine.Net.PoseSync", "CmdMove"}, &PoseSync::Publish};
};

} // namespace Engine::Net
