/*
 * Asks the engine's network session anew on each call, so the answer can change from one call to
 * the next.
 */
#include "foundation/application/room_route.h"

#include "engine/net/session.h"
#include "engine/scene/world.h"

bool InRoom() {
    return Engine::Service<Engine::NetworkSession>().IsActive();
}
