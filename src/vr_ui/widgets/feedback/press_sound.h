#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"

namespace UI {

/// Plays a clip where a screen control is, whenever that acts. The sound outlives a control that hides itself.
class PressSound : public Component {
protected:
    PressSound(Node& control, Observable<> presses, AudioClip::Shared clip)
        : _control(control), _presses(std::move(presses)), _clip(std::move(clip)) {}

private:
    void OnFirstFrame() override;
    void Play() const;

    Ref<Node> _control;
    Observable<> _presses;
    AudioClip::Shared _clip;
};

class ButtonPressSound final : public PressSound {
public:
    ButtonPressSound(Ui::Button& button, AudioClip::Shared clip)
        : PressSound(button.GetNode(), button.Clicked(), std::move(clip)) {}
};

class TogglePressSound final : public PressSound {
public:
    TogglePressSound(Ui::Toggle& toggle, AudioClip::Shared clip)
        : PressSound(toggle.GetNode(), toggle.ValueChanged().SelectUnit(), std::move(clip)) {}
};

} // namespace UI
