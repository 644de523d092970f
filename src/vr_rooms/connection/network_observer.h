#pragma once

#include "engine/net/behaviour.h"

class FollowCamera;
namespace Presenters {
class OsmiraPlayerHandler;
}
namespace VoiceChat {
class RoomVoiceHandler;
}

namespace Networking {

class OsmiraNetworkPlayerHandler;

/// On an observer's player object: on the observer's own device it makes a rig that takes no input and whose eyes ease
/// after the teacher's head, puts the observer's voice there too, hides the teacher's figure, and 1.5 s later puts away
/// the labels and the hand menu. It looks for the teacher each frame until there is one, and again once the teacher has
/// gone.
class NetworkObserver final : public Engine::Net::Behaviour {
public:
    struct Setup {
        /// Of the eyes: the share of the gap to the teacher's head that a second closes.
        float followSpeed = 3;
        Engine::Seconds setupDelay{1.5f};
        /// The observer's own, on the same object.
        Engine::Ref<VoiceChat::RoomVoiceHandler> voiceHandler;
    };
    NetworkObserver() : NetworkObserver(Setup{}) {}
    explicit NetworkObserver(Setup setup) : _setup(std::move(setup)) {}

    /// The first teacher among the spawned objects, or none.
    static Engine::Ref<OsmiraNetworkPlayerHandler> GetTeacher();
    void TryInitTeacher();
    void SetupScene();

    /// Set by the server when it makes the observer; not shared.
    std::string name;

private:
    void OnFrame() override;

    Setup _setup;
    Engine::Ref<Presenters::OsmiraPlayerHandler> _playerHandler;
    Engine::Ref<OsmiraNetworkPlayerHandler> _teacher;
    Engine::Ref<FollowCamera> _followCamera;
    Engine::SerialDisposable _setupLater;
};

} // namespace Networking
