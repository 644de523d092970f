#pragma once

#include "engine/net/behaviour.h"
#include "engine/net/calls.h"
#include "engine/net/synced.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"
#include "rooms/sync/voice_chat.h"
#include "services/voice/voice_client.h"

class IRoomMember;

namespace Services {
class PositionalVoice;
}

namespace VoiceChat {

/// On every member's player object in a room: the room's voice channel. The server gives every copy the channel's
/// identifier, which is the room's; only the local player's copy, and only in an internet room, logs in to the school's
/// voice service and joins the channel. A headset's is heard from its member's camera, and keeps its login for the next
/// room; a phone's is heard alike everywhere, and logs out when it goes. Each copy says which of the channel's
/// participants its member is, so that others can silence that member for themselves. The hand menu, or the phone's own
/// toggle, mutes it.
class RoomVoiceHandler final : public Engine::Net::Behaviour, public Presenters::IVoiceChat {
public:
    struct Setup {
        /// Whose name the login gives.
        Engine::Ref<IRoomMember> member;
        /// Where the voice comes from on the member's own device: its rig's camera, once it has one.
        std::function<Engine::Ref<Engine::Node>()> camera;
        /// A phone's or a tablet's, which shows no figure of the others.
        bool onPhone = false;
    };
    static constexpr std::string_view ChannelPrefix = "OsmiraTest-";

    explicit RoomVoiceHandler(Setup setup) : _setup(std::move(setup)) {}

    /// The microphone's mute; false without a voice client.
    bool IsLocalPlayerMuted() const override;
    void SetLocalPlayerMuted(bool muted) override;
    bool CanSpeak() const override;
    /// Where the voice comes from in place of the camera, such as what an observer follows.
    const Engine::Ref<Engine::Node>& PositionalSceneObjectOverride() const { return _positionalSceneObjectOverride; }
    void SetPositionalSceneObjectOverride(Engine::Ref<Engine::Node> target);

    std::string GetChannelName() const { return std::string(ChannelPrefix) + _channelId.Value(); }
    /// How the headset's channel fades with distance; a phone's channel has the voice client's own.
    Services::VoicePlacement GetChannelProperties() const {
        if (_setup.onPhone) return {};
        return {.audibleDistance = 1024, .conversationalDistance = 64, .fadeIntensity = 0.8f};
    }
    /// The channel once this member is in it.
    const std::shared_ptr<Services::VoiceChannel>& Channel() const { return _channel; }
    /// This member's key among the channel's participants; empty until it is in.
    const std::string& ParticipantId() const { return _participantId.Value(); }
    /// This member's participant in a channel of this device's voice, if it is in one.
    std::shared_ptr<Services::VoiceParticipant> Participant();
    /// Silences this member on this device alone, for as long as the member is in the room: through every channel or
    /// login that either device has anew.
    void SetSilencedHere(bool silenced);

private:
    void OnStartServer() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnQuit() override { _voiceManager = nullptr; }

    /// Looked up once, and kept.
    Engine::Ref<Services::VoiceClient> VoiceManager();
    void Initialise();
    Engine::Task<> JoinAsync();
    /// Once this member has been in the channel: whenever the login or the channel is lost, as when the service's
    /// process that held them dies, it is had again through whichever process answers now.
    Engine::Task<> RegainAsync();
    void OnParticipantAdded(const Services::VoiceClient::ParticipantEvent& added);
    void OnSetParticipantId(std::string key);
    /// The silencing, on this member's participant as this device has it now.
    void ApplySilence();
    /// A member's new login gives it a new key, which is silenced as the one before was.
    void OnParticipantIdChanged() {
        if (_silencedHere) ApplySilence();
    }
    Engine::Ref<Engine::Node> VoiceTarget() const;

    Setup _setup;
    Engine::Ref<Engine::Node> _positionalSceneObjectOverride;
    Engine::Net::Synced<std::string> _channelId{*this};
    Engine::Net::Synced<std::string> _participantId{*this, [this](auto&&...) { OnParticipantIdChanged(); }};
    Engine::Net::Command<std::string> _cmdSetParticipantId{
        *this, {"VoiceChat.RoomVoiceHandler", "CmdSetParticipantId"}, &RoomVoiceHandler::OnSetParticipantId};
    Engine::Ref<Services::VoiceClient> _voiceManager;
    Engine::Ref<Services::PositionalVoice> _positionalVoice;
    bool _initialized = false;
    bool _silencedHere = false, _watchingParticipants = false;
    std::shared_ptr<Services::VoiceChannel> _channel;
    Engine::CompositeDisposable _subscriptions;
};

} // namespace VoiceChat
