/*
 * Adds the real time since construction to an earlier total that the constructor is given.
 */
#pragma once

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Utils {

/// Counts for how long the application has been in use.
class OsmiraStatistics final : public Engine::Component {
public:
    explicit OsmiraStatistics(Engine::Seconds earlierUse = {}) : _earlierUse(earlierUse) {}

    // Computed at each call, so nothing has to tick: 100 s of earlier use and 20 s since
    // construction give 120 s.
    Engine::Seconds GetActualAllTimeApp() const {
        return _earlierUse + (Engine::Time::Now(Engine::TimeBase::Real) - _loginTime);
    }
    Engine::Subject<bool>& UpdateStatistics() { return _updateStatistics; }

private:
    Engine::Seconds _earlierUse;
    // On the same time base as the reading it is subtracted from.
    Engine::Instant _loginTime = Engine::Time::Now(Engine::TimeBase::Real);
    Engine::Subject<bool> _updateStatistics;
};

} // namespace Utils
