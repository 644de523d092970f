#pragma once

#include "content/model/body_model.h"

namespace Content {

/// The atlas draws a muscle and its tendons as one surface. This turns a long muscle pale wherever it has narrowed to
/// a small share of its belly, and leaves any other shape alone.
void PaintTendons(Structure& muscle);

} // namespace Content
