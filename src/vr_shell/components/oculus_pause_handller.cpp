/*
 * Compares the headset's focus with the time scale on each frame and, where the two disagree,
 * switches the player's camera and hands, the time, the audio output and the ambient music
 * together. SetRunning writes the scale that OnFrame reads on the next frame, so a switch is not
 * repeated while the focus stays the same.
 */
#include "vr_shell/components/oculus_pause_handller.h"

#include "engine/audio/audio_output.h"
#include "engine/devices/xr.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_handler.h"
#include "vr_input/player/input_handler.h"
#include "vr_input/player/player_handler.h"
#include "vr_shell/main_menu/menu_player.h"

using namespace Engine;

namespace {
/// A time scale up to this counts as paused.
constexpr float PausedScale = 0.2f;
} // namespace

void OculusPauseHandller::OnFrame() {
    const XrState& headset = Service<Xr>().State();
    // A lesson that was paused when the runtime went away goes on in the window.
    if (headset.lost && Time::Scale() == 0) SetRunning(true);
    if (headset.deviceName != "Oculus") return;
    const bool focused = headset.inputFocus && headset.vrFocus;
    // With focus, a scale of 0.1 is resumed to 1 and one of 0.5 is left alone; without focus, even
    // 0.1 is brought down to 0.
    if (focused ? Time::Scale() <= PausedScale : Time::Scale() != 0) SetRunning(focused);
}

void OculusPauseHandller::SetRunning(bool running) {
    if (const auto player = Presenters::MenuPlayer::Main()) {
        if (const auto camera = player->PlayerCamera()) camera->SetEnabled(running);
        if (const auto input = player->InputHandler())
            for (const auto& hand : {input->RightHand(), input->LeftHand()})
                if (hand) hand->SetEnabled(running);
    }
    Time::SetScale(running ? 1 : 0);
    Service<AudioOutput>().SetPaused(!running);
    if (const auto music = Utils::AudioHandler::AmbientAudioSource()) running ? music->Play() : music->Stop();
}
