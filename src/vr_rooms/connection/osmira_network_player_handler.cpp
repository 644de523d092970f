#include "vr_rooms/connection/osmira_network_player_handler.h"

#include "engine/core/log.h"
#include "engine/net/manager.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"
#include "foundation/services/player_identity.h"
#include "vr_input/interaction/interaction_presenter.h"
#include "vr_rooms/avatars/avatar_body_behaviour.h"
#include "vr_rooms/avatars/avatar_container.h"

using namespace Engine;

namespace Networking {

std::string OsmiraNetworkPlayerHandler::Name() const {
    return IsTeacher() ? Localization::Translate("labelteacher") : _name.Value().value_or("");
}

Ref<OsmiraNetworkPlayerHandler> OsmiraNetworkPlayerHandler::FindTeacher() {
    for (const auto& player : Net::SpawnedBehavioursOf<OsmiraNetworkPlayerHandler>())
        if (player->IsTeacher()) return player;
    return {};
}

void OsmiraNetworkPlayerHandler::OnStartLocalPlayer() {
    // The students see what the teacher's pointers rest on. What the teacher presents is shared by the room's anatomy
    // presenter, on the host's side.
    if (const auto interaction = Presenters::InteractionPresenter::Instance(); interaction && IsTeacher())
        interaction->SetSynchronizeGaze(true);
    // The others see this member's figure; here it would only stand in the member's own way.
    SetAvatarActive(false);
    const auto avatar = Avatars::AvatarExtensions::GetAvatarFromPreferences();
    if (avatar) {
        _avatarVisuals.Set(*avatar);
        _cmdSetAvatar(*avatar);
    }
    _cmdSetPlayerName(OsmiraUser::PlayerIdentity::Instance().Name());
}

void OsmiraNetworkPlayerHandler::OnFrame() {
    if (!_lastName || *_lastName != _name.Value()) {
        SetupAvatar(Role(), Name());
        if (_setup.nameTag) _setup.nameTag->SetText(_name.Value().value_or(""));
        _lastName = _name.Value();
    }
    if (_lastRole != Role()) {
        SetupAvatar(Role(), Name());
        _lastRole = Role();
    }
    if (_avatarVisuals.Value() != _lastAvatarVisuals && !IsLocalPlayer()) ApplyAvatarVisuals();
}

void OsmiraNetworkPlayerHandler::ApplyAvatarVisuals() {
    const Avatars::Avatar& avatar = _avatarVisuals.Value();
    // The server checks what it takes, but a member trusts no one with what it draws.
    if (const std::string fault = Avatars::FindFault(avatar); !fault.empty()) {
        if (!std::exchange(_reportedBadAvatar, true))
            Log::Warning("The avatar of {} is not shown, since its {}", Name(), fault);
        _lastAvatarVisuals = avatar;
        return;
    }
    _reportedBadAvatar = false;
    if (_setup.avatarContainer) _setup.avatarContainer->SetAvatar(avatar);
    _lastAvatarVisuals = avatar;
}

void OsmiraNetworkPlayerHandler::SetAvatarActive(bool value) {
    if (!_setup.avatar) return;
    _setup.avatar->SetEnabled(value);
    _setup.avatar->SetAvatarsActive(value);
    _avatarActive = value;
}

void OsmiraNetworkPlayerHandler::SetupAvatar(SelectedRole role, std::optional<std::string> name) {
    if (!_setup.avatar) return;
    _setup.avatar->SetupAvatar(role == SelectedRole::Teacher, std::move(name));
    SetAvatarActive(_avatarActive);
}

void OsmiraNetworkPlayerHandler::OnSetAvatar(Net::Connection& sender, const Avatars::Avatar& avatarVisuals) {
    if (const std::string fault = Avatars::FindFault(avatarVisuals); !fault.empty()) {
        if (!std::exchange(_reportedBadAvatar, true))
            Log::Warning("The avatar from member {} is dropped, since its {}", sender.Id(), fault);
        return;
    }
    _avatarVisuals.Set(avatarVisuals);
}

void OsmiraNetworkPlayerHandler::OnSetPlayerName(std::optional<std::string> name) {
    SetName(std::move(name));
}

void OsmiraNetworkPlayerHandler::SetName(std::optional<std::string> name) {
    if (name && name->size() > 64) {
        // At the start of a character, not inside one: UTF-8's continuation bytes are 10xxxxxx.
        std::size_t end = 64;
        while (end > 0 && (static_cast<unsigned char>((*name)[end]) & 0xC0) == 0x80) --end;
        name->resize(end);
    }
    _name.Set(std::move(name));
}

} // namespace Networking
