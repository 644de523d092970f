/*
 * Awaits the session's availability answer in a coroutine and passes it on to the subscribers.
 */
#include "mobile/ar/ar_compatibility_check.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
using namespace Engine;

void ARCompatibilityCheck::StartCheck() {
    Log::Info("StartCheck");
    Check();
}

Task<> ARCompatibilityCheck::Check() {
    _availability.OnNext(co_await Service<ArSession>().CheckAvailability());
}
