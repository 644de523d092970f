#pragma once

#include "engine/engine.h"

namespace Utils {

/// Counts for how long the application has been in use.
class OsmiraStatistics final : public Component {
public:
    explicit OsmiraStatistics(Seconds earlierUse = {}) : _earlierUse(earlierUse) {}

    Seconds GetActualAllTimeApp() const { return _earlierUse + (Time::Now(TimeBase::Real) - _loginTime); }
    Subject<bool>& UpdateStatistics() { return _updateStatistics; }

private:
    Seconds _earlierUse;
    Instant _loginTime = Time::Now(TimeBase::Real);
    Subject<bool> _updateStatistics;
};

} // namespace Utils
