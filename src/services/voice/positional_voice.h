#pragma once

#include "engine/scene/node.h"

namespace Services {

class VoiceParticipant;

/// Moves this user's voice with a scene object: the others hear the participant from where the object is.
class PositionalVoice final : public Engine::Component {
public:
    struct Setup {
        std::shared_ptr<VoiceParticipant> participant;
        /// None for nowhere in particular.
        Engine::Ref<Engine::Node> target;
    };
    explicit PositionalVoice(Setup setup) : _setup(std::move(setup)) {}

    const Engine::Ref<Engine::Node>& Target() const { return _setup.target; }
    /// Heard from there from the next frame on.
    void SetTarget(Engine::Ref<Engine::Node> target) { _setup.target = std::move(target); }
    const std::shared_ptr<VoiceParticipant>& Participant() const { return _setup.participant; }

private:
    void OnLateFrame() override;
    void OnDisable() override;

    Setup _setup;
};

} // namespace Services
