#pragma once

#include "anatomy_data/modules/module_provider.h"
#include "engine/net/identity.h"

namespace Networking {
class MobileNetworkPlayerHandler;
}

// Who else is in a room of phones and tablets, and who is heard. The room's module provider holds both while a room is
// active; neither keeps state of its own.
namespace Mobile::Networking::Modules {

/// A member of the room, this device's own included, known by the network id of its player object.
class INetworkUser {
public:
    virtual ~INetworkUser() = default;
    virtual Engine::Net::ObjectId NetId() const = 0;
    /// As the member's player says it now.
    virtual std::string Name() const = 0;
    virtual bool IsLocalPlayer() const = 0;
};

class INetworkUsersModule : public virtual ::Modules::IModule {
public:
    /// A new list, in the order in which this device spawned the players.
    virtual std::vector<std::shared_ptr<INetworkUser>> GetConnectedUsers() const = 0;
};

/// This device's microphone, and the others' voices as this device alone hears them.
class IVoiceChatModule : public virtual ::Modules::IModule {
public:
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool value) = 0;
    /// Whether the others can hear this device, and it them: false once its voice has found no microphone, or no
    /// sound device, and true until it has looked.
    virtual bool CanSpeak() const { return true; }
    virtual bool CanHear() const { return true; }
    /// False for a member who is in no voice channel of this device.
    virtual bool IsMuted(Engine::Net::ObjectId netId) const = 0;
    /// Silences that member here alone, also once either device has joined the channel or logged in again; nothing
    /// for a member who is in no voice channel of this device.
    virtual void SetMuted(Engine::Net::ObjectId netId, bool value) = 0;
};

class NetworkUsersModule final : public INetworkUsersModule {
public:
    using Interfaces = ::Modules::InterfaceList<INetworkUsersModule>;

    /// Reads the player's name each time, so that a list stays true while it is shown.
    class NetworkUser final : public INetworkUser {
    public:
        NetworkUser(Engine::Ref<::Networking::MobileNetworkPlayerHandler> player, Engine::Net::ObjectId netId)
            : _player(std::move(player)), _netId(netId) {}

        Engine::Net::ObjectId NetId() const override { return _netId; }
        std::string Name() const override;
        bool IsLocalPlayer() const override;

    private:
        Engine::Ref<::Networking::MobileNetworkPlayerHandler> _player;
        Engine::Net::ObjectId _netId;
    };

    std::vector<std::shared_ptr<INetworkUser>> GetConnectedUsers() const override;
};

/// Through the school's voice service. Without its client (a room without voice) the microphone reads as open, and
/// nothing is muted.
class VoiceChatModule final : public IVoiceChatModule {
public:
    using Interfaces = ::Modules::InterfaceList<IVoiceChatModule>;

    bool IsMuted() const override;
    void SetMuted(bool value) override;
    bool CanSpeak() const override;
    bool CanHear() const override;
    bool IsMuted(Engine::Net::ObjectId netId) const override;
    void SetMuted(Engine::Net::ObjectId netId, bool value) override;
};

} // namespace Mobile::Networking::Modules
