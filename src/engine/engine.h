#pragma once

// The vocabulary that the application is written in: nodes and components, streams, tasks and tweens. Every folder but
// the engine itself uses it unqualified. Rendering, physics, widgets, sound and devices have headers of their own.

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "engine/reactive/subject.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"

using namespace Engine;
using namespace std::chrono_literals;
