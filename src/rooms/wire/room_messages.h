#pragma once

#include "engine/net/wire.h"
#include "engine/net/wire_names.h"

// The room's own records, as every member writes them. Their wire names and field orders must never change.
namespace Networking {

/// The host is always the teacher; every other member is a student. Travels as int32.
enum class SelectedRole : std::int32_t { Teacher = 0, Student = 1 };
/// How a member takes part. Travels as int32.
enum class ClientMode : std::int32_t { Interactive = 0, Observer = 1 };

constexpr bool IsKnown(SelectedRole role) {
    return role == SelectedRole::Teacher || role == SelectedRole::Student;
}
constexpr bool IsKnown(ClientMode mode) {
    return mode == ClientMode::Interactive || mode == ClientMode::Observer;
}

struct UserModel {
    std::optional<std::string> Name;

    bool operator==(const UserModel&) const = default;
    friend auto WireFields(UserModel& model) { return std::tie(model.Name); }
};

/// A member's request for its player object, sent after each change of scene.
struct CreatePlayerMessage {
    static constexpr std::string_view WireName = "Networking.AnatomyNetworkManager+CreatePlayerMessage";
    ::Networking::SelectedRole SelectedRole = ::Networking::SelectedRole::Student;
    ::Networking::ClientMode ClientMode = ::Networking::ClientMode::Interactive;
    UserModel PlayerModel;

    friend auto WireFields(CreatePlayerMessage& m) { return std::tie(m.SelectedRole, m.ClientMode, m.PlayerModel); }
};

} // namespace Networking
