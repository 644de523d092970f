#pragma once

#include "vr_input/controllers/controller_tool.h"
#include "vr_input/interaction/contracts.h"

/// A thing that, once picked up, takes over what the controller does.
class IGrabableTool : public IInteractiveTool, public virtual Views::IGrabable {};
