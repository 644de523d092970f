#pragma once

#include "engine/scene/node.h"

/// Where push-to-talk reaches speech recognition. There is no recogniser, so it records nothing; but a room's voice
/// listens to the key, and where one is bound, it sends only while the key is held.
class STTHandler final : public Engine::Component {
public:
    bool Active() const { return false; }
    void StartRecording() { _pushToTalk = true; }
    void StopRecording() { _pushToTalk = false; }
    void OnError(const std::string& /*error*/) {}

    /// Whether the key is held; none where no key is bound.
    std::optional<bool> PushToTalk() const { return _pushToTalk; }
    void SetPushToTalkBound(bool bound) { _pushToTalk = bound ? std::optional(false) : std::nullopt; }

private:
    std::optional<bool> _pushToTalk;
};
