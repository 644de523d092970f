/*
 * Lists the room's members from the networked objects spawned on this device, and answers voice
 * questions by asking the voice client or a member's voice handler afresh on each call. The
 * client, its link, a handler or its participant may be missing, and the methods turn that into a
 * plain answer: false for muted, true for able to speak or hear, and no action for a setter.
 */
#include "mobile/networking/room_users_modules.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/voice_link.h"
#include "engine/net/manager.h"
#include "engine/scene/world.h"
#include "mobile/networking/mobile_network_player_handler.h"
#include "rooms/sync/room_voice_handler.h"
#include "services/voice/voice_client.h"

using namespace Engine;

namespace Mobile::Networking::Modules {
namespace {

Ref<Services::VoiceClient> VoiceClient() {
    return Find<Services::VoiceClient>();
}

/// That member's voice handler on this device, or none.
Ref<VoiceChat::RoomVoiceHandler> Handler(Net::ObjectId netId) {
    const Ref<Node> player = Net::FindObject(netId);
    return player ? player->Get<VoiceChat::RoomVoiceHandler>() : nullptr;
}

} // namespace

std::string NetworkUsersModule::NetworkUser::Name() const {
    return _player ? _player->Name() : std::string();
}

// False also when the player reference is empty.
bool NetworkUsersModule::NetworkUser::IsLocalPlayer() const {
    return _player && _player->IsLocalPlayer();
}

std::vector<std::shared_ptr<INetworkUser>> NetworkUsersModule::GetConnectedUsers() const {
    std::vector<std::shared_ptr<INetworkUser>> users;
    for (const Ref<Net::Identity>& object : Net::SpawnedObjects())
        for (const Ref<Net::Behaviour>& behaviour : object->Behaviours())
            if (auto player = behaviour.As<::Networking::MobileNetworkPlayerHandler>()) {
                users.push_back(std::make_shared<NetworkUser>(std::move(player), object->Id()));
                // One entry per object, even if it carries two such handlers.
                break;
            }
    return users;
}

bool VoiceChatModule::IsMuted() const {
    const auto voice = VoiceClient();
    return voice && voice->IsInputMuted();
}

void VoiceChatModule::SetMuted(bool value) {
    if (const auto voice = VoiceClient()) voice->SetInputMuted(value);
}

bool VoiceChatModule::CanSpeak() const {
    const auto voice = VoiceClient();
    // Only a link that reports no microphone gives false; a missing client or link reads as able
    // to speak.
    return !voice || !voice->Link() || voice->Link()->HasMicrophone();
}

bool VoiceChatModule::CanHear() const {
    const auto voice = VoiceClient();
    // The sound device is consulted only once a link exists.
    return !voice || !voice->Link() || Service<AudioOutput>().IsOpen();
}

bool VoiceChatModule::IsMuted(Net::ObjectId netId) const {
    const auto handler = Handler(netId);
    // Player, handler and participant can each be missing, and all three cases read as not muted.
    const auto participant = handler ? handler->Participant() : nullptr;
    return participant && participant->IsLocallyMuted();
}

void VoiceChatModule::SetMuted(Net::ObjectId netId, bool value) {
    if (const auto handler = Handler(netId); handler && handler->Participant()) handler->SetSilencedHere(value);
}

} // namespace Mobile::Networking::Modules
