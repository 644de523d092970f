/*
 * Each press gets a node of its own for the sound, which removes itself once the source has gone
 * quiet.
 */
#include "vr_ui/widgets/feedback/press_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/reactive/frame_streams.h"
#include "engine/scene/world.h"

using namespace Engine;

namespace UI {

void PressSound::OnFirstFrame() {
    _presses.Subscribe([this] { Play(); }).AddTo(Disposable());
}

void PressSound::Play() const {
    if (!_clip) return;
    auto& source = NewNode("Press sound").SetPosition(_control->Position()).Add<AudioSource>({.spatial = true});
    // Must start before the watch below, which destroys the node as soon as `IsPlaying` is false.
    source.PlayOneShot(_clip);
    Watch(source, [&source] { return source.IsPlaying(); })
        .WhereIs(false)
        .Subscribe([&source] { source.GetNode().Destroy(); })
        .AddTo(source.Disposable());
}

} // namespace UI
