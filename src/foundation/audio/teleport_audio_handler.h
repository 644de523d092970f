#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"

namespace Utils {

/// The sound of the teleport arc: an opening each time that its node is switched on, and then the source's own loop.
class TeleportAudioHandler final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::AudioSource> audioSource;
        Engine::AudioClip::Shared teleportStart;
    };
    explicit TeleportAudioHandler(Setup setup) : _setup(std::move(setup)) {}

    /// A template: the handler, with a source and the program's own clips.
    static void Build(Engine::Node& node);

private:
    void OnEnable() override;

    Setup _setup;
};

} // namespace Utils
