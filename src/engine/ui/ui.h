#pragma once

// All of the canvas toolkit, for code that builds panels.

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/range_slider.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/rect_collider.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
