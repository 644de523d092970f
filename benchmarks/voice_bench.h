#pragma once

namespace Bench {

/// The voice figures of the net suite: a tone's way from the encoder to playback, one speaker's stream, and the
/// processor time that a member's voice takes in a class of 30 with 4 talking.
void MeasureVoice();

} // namespace Bench
