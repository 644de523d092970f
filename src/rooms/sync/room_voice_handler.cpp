#include "rooms/sync/room_voice_handler.h"

#include "engine/audio/voice_link.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/speech/stt_handler.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/sync/room_rights.h"
#include "services/voice/positional_voice.h"

using namespace Engine;

namespace VoiceChat {
namespace {

using Services::VoiceChannelState;

bool IsInternetRoom() {
    const auto rooms = Networking::AnatomyNetworkManager::Instance();
    return rooms && rooms->CurrentServerInfo().ServerType() == Networking::ServerType::WAN;
}

} // namespace

bool RoomVoiceHandler::IsLocalPlayerMuted() const {
    return _voiceManager && (_voiceManager->IsInputMuted() || !CanSpeak());
}

bool RoomVoiceHandler::CanSpeak() const {
    return !_voiceManager || !_voiceManager->Link() || _voiceManager->Link()->HasMicrophone();
}

void RoomVoiceHandler::SetLocalPlayerMuted(bool muted) {
    if (const auto voice = VoiceManager()) voice->SetInputMuted(muted);
}

void RoomVoiceHandler::SetPositionalSceneObjectOverride(Ref<Node> target) {
    _positionalSceneObjectOverride = std::move(target);
    if (_positionalVoice) _positionalVoice->SetTarget(VoiceTarget());
}

Ref<Services::VoiceClient> RoomVoiceHandler::VoiceManager() {
    if (!_voiceManager) _voiceManager = Find<Services::VoiceClient>();
    return _voiceManager;
}

void RoomVoiceHandler::OnStartServer() {
    if (const auto rooms = Networking::AnatomyNetworkManager::Instance()) _channelId.Set(rooms->Id());
}

void RoomVoiceHandler::OnFirstFrame() {
    if (IsInternetRoom()) Initialise();
}

void RoomVoiceHandler::Initialise() {
    if (!IsLocalPlayer()) return;
    const auto voice = VoiceManager();
    if (!voice) {
        Log::Info("This room has no voice: no voice service is configured");
        return;
    }
    // A little louder than the room's own sounds, in a headset; a phone keeps its own volume.
    if (!_setup.onPhone) voice->SetOutputVolumeAdjustment(10);
    voice->LoggedIn().Subscribe([this] { JoinAsync(); }).AddTo(_subscriptions);
    voice->ParticipantAdded()
        .Subscribe([this](const Services::VoiceClient::ParticipantEvent& added) { OnParticipantAdded(added); })
        .AddTo(_subscriptions);
    // A phone, which logs out as it leaves, logs in anew for each room. One that is in already joins at once, since its
    // login would raise nothing.
    if (voice->LoginState() == Services::VoiceLoginState::LoggedIn)
        JoinAsync();
    else
        voice->Login(_setup.member ? _setup.member->Name() : "member");
    _initialized = true;
}

Task<> RoomVoiceHandler::JoinAsync() {
    const auto voice = VoiceManager();
    if (!voice) co_return;
    if (_setup.onPhone) {
        // Heard alike from everywhere; what else it is in stays as it is.
        voice->JoinChannel(GetChannelName(), Services::VoiceChannelKind::NonPositional, true, GetChannelProperties());
        co_return;
    }
    // What an earlier room left open goes first. A coroutine of a member ends with its object, so a handler that is
    // destroyed meanwhile joins nothing.
    for (const auto& channel : std::vector(voice->ActiveChannels())) {
        switch (channel->State()) {
        case VoiceChannelState::Disconnected: break;
        case VoiceChannelState::Connecting:
        case VoiceChannelState::Connected:
        case VoiceChannelState::Disconnecting: co_await voice->DisconnectAsync(channel); break;
        }
    }
    voice->JoinChannel(GetChannelName(), Services::VoiceChannelKind::Positional, true, GetChannelProperties());
}

void RoomVoiceHandler::OnParticipantAdded(const Services::VoiceClient::ParticipantEvent& added) {
    if (added.channel->Name() != GetChannelName() || !added.participant->IsSelf()) return;
    _channel = added.channel;
    _cmdSetParticipantId(added.participant->Key());
    if (_setup.onPhone) return;
    if (_positionalVoice) _positionalVoice->Destroy();
    _positionalVoice =
        GetNode().Add<Services::PositionalVoice>({.participant = added.participant, .target = VoiceTarget()});
}

void RoomVoiceHandler::OnSetParticipantId(std::string key) {
    // Keys are short; a longer one is no participant's.
    if (key.size() > 128) return;
    _participantId.Set(std::move(key));
}

Ref<Node> RoomVoiceHandler::VoiceTarget() const {
    if (_positionalSceneObjectOverride) return _positionalSceneObjectOverride;
    if (!_setup.camera) return {};
    return _setup.camera();
}

void RoomVoiceHandler::OnFrame() {
    if (!_initialized || !_voiceManager) return;
    // At a desk, talking takes a key.
    const auto speech = Located(&OsmiraApplicationController::SttHandler);
    _voiceManager->SetPushToTalk(speech ? speech->PushToTalk() : std::nullopt);
}

void RoomVoiceHandler::OnDestroy() {
    _subscriptions.Clear();
    if (!_voiceManager || !_initialized) return;
    _voiceManager->SetPushToTalk(std::nullopt);
    if (_setup.onPhone) {
        // Which leaves the channel too.
        _voiceManager->Logout();
        _initialized = false;
        return;
    }
    // The login stays, for the next room.
    if (_channel &&
        std::ranges::find(_voiceManager->ActiveChannels(), _channel) != _voiceManager->ActiveChannels().end())
        _voiceManager->DisconnectAsync(_channel);
}

} // namespace VoiceChat
