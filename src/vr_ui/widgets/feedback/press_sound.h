#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"

namespace UI {

/// Plays a clip where a screen control is, whenever that acts. The sound outlives a control that hides itself.
class PressSound : public Engine::Component {
protected:
    PressSound(Engine::Node& control, Engine::Observable<> presses, Engine::AudioClip::Shared clip)
        : _control(control), _presses(std::move(presses)), _clip(std::move(clip)) {}

private:
    void OnFirstFrame() override;
    void Play() const;

    Engine::Ref<Engine::Node> _control;
    Engine::Observable<> _presses;
    Engine::AudioClip::Shared _clip;
};

class ButtonPressSound final : public PressSound {
public:
    ButtonPressSound(Engine::Ui::Button& button, Engine::AudioClip::Shared clip)
        : PressSound(button.GetNode(), button.Clicked(), std::move(clip)) {}
};

class TogglePressSound final : public PressSound {
public:
    TogglePressSound(Engine::Ui::Toggle& toggle, Engine::AudioClip::Shared clip)
        : PressSound(toggle.GetNode(), toggle.ValueChanged().SelectUnit(), std::move(clip)) {}
};

} // namespace UI
