#pragma once

#include "engine/scene/node.h"

/// Where push-to-talk reaches speech recognition. There is no recogniser, so it records nothing.
class STTHandler final : public Engine::Component {
public:
    bool Active() const { return false; }
    void StartRecording() {}
    void StopRecording() {}
    void OnError(const std::string& /*error*/) {}
};
