#pragma once

#include "engine/net/wire.h"
#include "engine/net/wire_names.h"

// The layer's own messages. The application sends none of them itself.
namespace Engine::Net {

/// Names a networked object within its room. No object has 0.
using ObjectId = std::uint32_t;

/// Client to server, before anything else: asks to become a member. Until the server has let it in, nothing else that
/// it sends is heard.
struct JoinMessage {
    static constexpr std::string_view WireName = "Engine.Net.JoinMessage";
    /// It comes to watch, and asks for one of the places that are kept for watchers (`Settings::maxWatchers`).
    bool watching = false;

    friend auto WireFields(JoinMessage& m) { return std::tie(m.watching); }
};

/// Server to client, before it drops a caller that it will not let in: why.
struct RefusedMessage {
    static constexpr std::string_view WireName = "Engine.Net.RefusedMessage";
    /// One of the `Refusals`.
    std::string reason;

    friend auto WireFields(RefusedMessage& m) { return std::tie(m.reason); }
};

/// Why a room turned a device away: the reasons of a `RefusedMessage`, and what the door of a relay's room says.
namespace Refusals {
inline constexpr std::string_view Full = "full";
/// By the door of a relay's room, before the host heard of the device.
inline constexpr std::string_view NotLetIn = "not let in";
} // namespace Refusals

/// Server to client: leave everything behind, load this scene (if it has a name), and answer with `ReadyMessage`.
struct SceneMessage {
    static constexpr std::string_view WireName = "Engine.Net.SceneMessage";
    std::string scene;
    std::uint32_t round = 0; ///< Counts the scene changes, so that an answer to an earlier one is recognised.

    friend auto WireFields(SceneMessage& m) { return std::tie(m.scene, m.round); }
};

struct ReadyMessage {
    static constexpr std::string_view WireName = "Engine.Net.ReadyMessage";
    std::uint32_t round = 0;

    friend auto WireFields(ReadyMessage& m) { return std::tie(m.round); }
};

/// One component's share of its object's state.
struct StatePart {
    std::uint8_t component = 0;
    Bytes bytes;

    friend auto WireFields(StatePart& p) { return std::tie(p.component, p.bytes); }
};

struct SpawnMessage {
    static constexpr std::string_view WireName = "Engine.Net.SpawnMessage";
    ObjectId object = 0;
    std::string key; ///< The name of its template, or of the object in the scene.
    bool inScene = false, owned = false, localPlayer = false;
    Vec3 position;
    Quat rotation;
    std::vector<StatePart> state;

    friend auto WireFields(SpawnMessage& m) {
        return std::tie(m.object, m.key, m.inScene, m.owned, m.localPlayer, m.position, m.rotation, m.state);
    }
};

struct DespawnMessage {
    static constexpr std::string_view WireName = "Engine.Net.DespawnMessage";
    ObjectId object = 0;

    friend auto WireFields(DespawnMessage& m) { return std::tie(m.object); }
};

struct ChangesMessage {
    static constexpr std::string_view WireName = "Engine.Net.ChangesMessage";
    ObjectId object = 0;
    std::vector<StatePart> changes;

    friend auto WireFields(ChangesMessage& m) { return std::tie(m.object, m.changes); }
};

/// The envelope of commands, broadcasts and targeted calls.
struct CallMessage {
    static constexpr std::string_view WireName = "Engine.Net.CallMessage";
    ObjectId object = 0;
    std::int32_t component = 0;
    std::int32_t function = 0;
    Bytes arguments;

    friend auto WireFields(CallMessage& m) { return std::tie(m.object, m.component, m.function, m.arguments); }
};

} // namespace Engine::Net
