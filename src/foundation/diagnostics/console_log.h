#pragma once

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <mutex>

/// Appends every message of the log, from whatever thread, to its node's text.
class ConsoleLog final : public Engine::Component {
    void OnFirstFrame() override;
    void OnLateFrame() override;

    std::mutex _mutex;
    std::string _unshown;
    std::optional<Engine::Log::Listener> _listener;
};
