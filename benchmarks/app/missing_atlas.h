#pragma once

namespace Bench {

/// Says so, on standard error, if the application will fall back on the built-in pack.
void MentionMissingAtlas();

} // namespace Bench
