#pragma once

#include "engine/audio/microphone.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "services/matchmaking/match_client.h"

namespace grpc { // NOLINT(readability-identifier-naming): the library's
class Channel;
}

namespace Engine {
class VoiceLink;
}

namespace Services {

enum class VoiceLoginState { LoggedOut, LoggingIn, LoggedIn, LoggingOut };
enum class VoiceChannelState { Disconnected, Connecting, Connected, Disconnecting };
enum class VoiceChannelKind { Positional, NonPositional };

/// How a positional channel's speakers fade with their distance from the listener: fully heard within the
/// conversational distance, and fading in a straight line, by the fade intensity of it at the audible distance.
struct VoicePlacement {
    float audibleDistance = 32, conversationalDistance = 1, fadeIntensity = 1;
};

class VoiceClient;

/// Someone in a channel, this user too.
class VoiceParticipant {
public:
    VoiceParticipant(VoiceClient& client, std::string channel, std::uint32_t number, std::string key, bool isSelf);

    const std::string& Channel() const { return _channel; }
    /// The same in every member's client.
    const std::string& Key() const { return _key; }
    bool IsSelf() const { return _isSelf; }
    std::uint32_t Number() const { return _number; }
    /// Silences this participant here alone.
    bool IsLocallyMuted() const { return _locallyMuted; }
    void SetLocallyMuted(bool muted);
    /// Where this user is heard from by the others, in a positional channel; none is everywhere alike. The others' own
    /// datagrams say where they are.
    void SetPosition(std::optional<Engine::Vec3> position);
    const std::optional<Engine::Vec3>& Position() const { return _position; }

private:
    /// It may outlive its client, as when everything goes at the end.
    Engine::Ref<VoiceClient> _client;
    std::string _channel;
    std::uint32_t _number;
    std::string _key;
    bool _isSelf;
    bool _locallyMuted = false;
    std::optional<Engine::Vec3> _position;
};

/// A channel that this client has joined or is joining.
class VoiceChannel {
public:
    VoiceChannel(std::string name, VoiceChannelKind kind, VoicePlacement placement)
        : _name(std::move(name)), _kind(kind), _placement(placement) {}

    const std::string& Name() const { return _name; }
    VoiceChannelState State() const { return _state; }
    VoiceChannelKind Kind() const { return _kind; }
    const VoicePlacement& Placement() const { return _placement; }
    const std::vector<std::shared_ptr<VoiceParticipant>>& Participants() const { return _participants; }
    /// The match whose pass let this client in; 0 before it asked.
    std::uint64_t Match() const { return _match; }

private:
    friend class VoiceClient;
    std::string _name;
    VoiceChannelKind _kind;
    VoicePlacement _placement;
    VoiceChannelState _state = VoiceChannelState::Connecting;
    std::uint32_t _number = 0;
    /// The match it was joined in.
    std::uint64_t _match = 0;
    std::vector<std::shared_ptr<VoiceParticipant>> _participants;
};

/// The client of the voice service, on a scene object that outlives the rooms: one login, the channels joined, their
/// participants, and the speech both ways through the engine's `VoiceLink`. Its events come on the main thread, and no
/// frame waits for the network. Without a microphone it only listens, and without a sound device it is silent; it says
/// each once.
class VoiceClient final : public Engine::Component {
public:
    struct Setup {
        /// "host:port" of the service's remote calls, named as its certificate names it.
        std::string address;
        /// The school's file for its devices: the authority that the service's certificate must come from, and the
        /// certificate and key by which the service knows this device.
        Engine::Path authority;
        /// Real time, as every network wait.
        Engine::Seconds requestTimeout{5};
        /// The microphone, opened at login; by default the system's. Null for none.
        std::function<std::unique_ptr<Engine::Microphone>(std::string& why)> openMicrophone = Engine::OpenMicrophone;
        /// What the login shows: the voice ticket of this device's matchmaking session, without which the service
        /// refuses it. The login ends with that session.
        std::function<std::string()> loginTicket;
        /// The room that the channels are joined for, once this device is in its match; none outside a room.
        std::function<std::optional<RoomPass>()> roomPass;
        /// How long a channel waits for its room's match, which a host registers after it has started.
        Engine::Seconds roomPassTimeout{30};
    };
    struct ParticipantEvent {
        std::shared_ptr<VoiceChannel> channel;
        std::shared_ptr<VoiceParticipant> participant;
    };

    explicit VoiceClient(Setup setup);
    ~VoiceClient() override;

    VoiceLoginState LoginState() const { return _loginState; }
    /// Completes with `LoggedIn`; a login that fails or is refused is logged and never raises it.
    void Login(const std::string& displayName);
    /// Leaves every channel.
    void Logout();
    Engine::Observable<> LoggedIn() const { return _loggedIn; }
    Engine::Observable<ParticipantEvent> ParticipantAdded() const { return _participantAdded; }
    Engine::Observable<ParticipantEvent> ParticipantRemoved() const { return _participantRemoved; }

    /// The channels that are joined or joining, or leaving.
    const std::vector<std::shared_ptr<VoiceChannel>>& ActiveChannels() const { return _channels; }
    /// With `transmit`, this user's speech goes to it from now on, and to no other channel. It is the channel of that
    /// name in the room whose match this device is in, and is refused outside one.
    void JoinChannel(const std::string& name, VoiceChannelKind kind, bool transmit, VoicePlacement placement = {});
    /// Completes when the channel is disconnected.
    Engine::Task<> DisconnectAsync(std::shared_ptr<VoiceChannel> channel);

    /// The microphone's mute: nothing of this user is sent while it is on.
    bool IsInputMuted() const { return _inputMuted; }
    void SetInputMuted(bool muted);
    /// Held to talk, where talking takes a key: while it is false, nothing is sent either.
    void SetPushToTalk(std::optional<bool> held);
    /// In decibels, from -50 to 50, over every speaker.
    int OutputVolumeAdjustment() const { return _outputAdjustment; }
    void SetOutputVolumeAdjustment(int decibels);

    /// Where the next login takes its speech from.
    void SetOpenMicrophone(std::function<std::unique_ptr<Engine::Microphone>(std::string& why)> open) {
        _setup.openMicrophone = std::move(open);
    }
    /// The speech link while logged in, as for its figures.
    const Engine::VoiceLink* Link() const { return _link.get(); }
    /// The datagrams of speech that this login sent, in bytes.
    std::uint64_t SpeechBytesSent() const;

private:
    friend class VoiceParticipant;
    struct Session;
    struct Calls;

    void OnFrame() override;
    void OnDestroy() override;
    Engine::Task<> LoginAsync(std::string displayName);
    void TakeEvents();
    void Place(const VoiceParticipant& participant);
    void UpdateTransmission();
    std::shared_ptr<VoiceChannel> Find(const std::string& name) const;

    Setup _setup;
    std::shared_ptr<grpc::Channel> _grpc;
    std::shared_ptr<Session> _session;
    std::unique_ptr<Engine::VoiceLink> _link;
    VoiceLoginState _loginState = VoiceLoginState::LoggedOut;
    std::vector<std::shared_ptr<VoiceChannel>> _channels;
    std::string _transmitChannel;
    bool _inputMuted = false;
    std::optional<bool> _pushToTalk;
    int _outputAdjustment = 0;
    bool _saidNoMicrophone = false, _saidNoDevice = false;
    Engine::Subject<> _loggedIn;
    Engine::Subject<ParticipantEvent> _participantAdded, _participantRemoved;
};

} // namespace Services
