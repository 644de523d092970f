#pragma once

// The vocabulary that the application is written in: nodes and components, streams, tasks and tweens. Headers name it
// `Engine::`; a .cpp file may say `using namespace Engine;` after its includes. Rendering, physics, widgets, sound and
// devices have headers of their own.

#include "engine/core/log.h"
#include "engine/reactive/frame_streams.h"
#include "engine/reactive/subject.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"
