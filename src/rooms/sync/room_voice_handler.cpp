#include "rooms/sync/room_voice_handler.h"

#include "engine/audio/voice_link.h"
#include "engine/tasks/waits.h"
#include "foundation/application/osmira_application_controller.h"
#include "foundation/speech/stt_handler.h"
#include "rooms/connection/anatomy_network_manager.h"
#include "rooms/matchmaking/match_service_matchmaker.h"
#include "rooms/sync/room_rights.h"
#include "services/voice/positional_voice.h"

using namespace Engine;

namespace VoiceChat {
namespace {

using Services::VoiceChannelState;
using Services::VoiceLoginState;

/// How often a lost voice is looked at, as the room lists look at their matchmaker.
constexpr Seconds RegainInterval{1};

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
    RegainAsync();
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

Task<> RoomVoiceHandler::RegainAsync() {
    for (;;) {
        co_await Delay(RegainInterval, {}, TimeBase::Real);
        const auto voice = VoiceManager();
        const auto rooms = Networking::AnatomyNetworkManager::Instance();
        const auto matches = Find<Services::MatchClient>();
        if (!voice || !rooms || !matches) co_return;
        // Only where no channel of this room lives: one that was joined again stands beside the one that went.
        const bool live = std::ranges::any_of(voice->ActiveChannels(), [this](const auto& channel) {
            return channel->Name() == GetChannelName() && channel->State() != VoiceChannelState::Disconnected;
        });
        if (!_channel || live) continue;
        if (voice->LoginState() == VoiceLoginState::LoggingIn || voice->LoginState() == VoiceLoginState::LoggingOut)
            continue;
        // A room that this device is leaving takes it out of the match and the channel on purpose, before the room's
        // objects go: that is no loss.
        using RoomState = enum Networking::AnatomyNetworkManager::State;
        if (const RoomState state = rooms->CurrentState();
            state != RoomState::ClientConnected && state != RoomState::ServerRunning)
            continue;
        // As the room lists do: a matchmaker that is not ready is told to connect again, each pass, until it is.
        auto& matchmaker = rooms->GetMatchmaker(Networking::ServerType::WAN);
        if (!matchmaker.IsReady()) {
            matchmaker.Connect();
            continue;
        }
        // The voice lets in only a member of the room's match. A member whose session was lost joins it again; a
        // host's match ends with its session, and the room with it.
        if (!matches->CurrentPass()) {
            if (!IsServer()) (void)co_await Networking::MatchService::JoinMatchAsync(matches, _channel->Match(), {});
            continue;
        }
        Log::Info("Joining the room's voice again");
        if (voice->LoginState() == VoiceLoginState::LoggedOut)
            voice->Login(_setup.member ? _setup.member->Name() : "member"); // Which joins once it is in.
        else
            JoinAsync();
        // Until this member is in again, or the attempt has failed and the next pass may try anew.
        co_await WaitUntil([this, voice] {
            if (_channel->State() != VoiceChannelState::Disconnected) return true;
            switch (voice->LoginState()) {
            case VoiceLoginState::LoggingIn: return false;
            case VoiceLoginState::LoggedIn: break;
            case VoiceLoginState::LoggedOut:
            case VoiceLoginState::LoggingOut: return true;
            }
            return std::ranges::none_of(voice->ActiveChannels(),
                                        [this](const auto& channel) { return channel->Name() == GetChannelName(); });
        });
    }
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

std::shared_ptr<Services::VoiceParticipant> RoomVoiceHandler::Participant() {
    const auto voice = VoiceManager();
    if (!voice || ParticipantId().empty()) return nullptr;
    for (const auto& channel : voice->ActiveChannels())
        for (const auto& participant : channel->Participants())
            if (participant->Key() == ParticipantId()) return participant;
    return nullptr;
}

void RoomVoiceHandler::SetSilencedHere(bool silenced) {
    _silencedHere = silenced;
    // A participant is had anew with each channel that either device joins again, and with each login of this
    // member's: the silencing goes on to the new one.
    if (const auto voice = VoiceManager(); voice && silenced && !std::exchange(_watchingParticipants, true))
        voice->ParticipantAdded()
            .Subscribe([this](const Services::VoiceClient::ParticipantEvent& added) {
                if (_silencedHere && added.participant->Key() == ParticipantId())
                    added.participant->SetLocallyMuted(true);
            })
            .AddTo(_subscriptions);
    ApplySilence();
}

void RoomVoiceHandler::ApplySilence() {
    if (const auto participant = Participant()) participant->SetLocallyMuted(_silencedHere);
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
