#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/reactive/subject.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "vr_input/interaction/interactive_object.h"

namespace Views {

/// Lets the VR pointer work an engine control on a world canvas: an outline or a colour while it is pointed at, and a
/// punch when it is clicked. Leave the control's graphics out of the event system's ray casts, which would work it
/// again.
class InteractiveUIBaseObject : public InteractiveObject, public IClickable, public IScrollable, public IAudible {
public:
    enum class AnimationType { Outline, Colour, None };

    struct Setup {
        Engine::Ref<Engine::Ui::Image> gazeOutline;
        Engine::Ref<Engine::Ui::Image> baseImage;      ///< The node's own if not set.
        Engine::Ref<Engine::Ui::Selectable> uiElement; ///< The node's own if not set.
        AnimationType animation = AnimationType::Outline;
        Engine::Color animationColour = Engine::Colors::White;
        Engine::Seconds animationTime{0.5};
        float punchForce = 0.25f;
        Engine::AudioClip::Shared audioClip;
    };
    explicit InteractiveUIBaseObject(Setup setup) : _base(std::move(setup)) {}

    bool ClickEnabled() const final { return _clickEnabled; }
    void SetClickEnabled(bool enabled) final { _clickEnabled = enabled; }
    Engine::Observable<> OnClickAsObservable() const { return _onClick; }
    Engine::Observable<> OnDoubleClickAsObservable() const { return _onDoubleClick; }

    void OnClick() override;
    void OnDoubleClick() override { _onDoubleClick.OnNext(); }
    void PlaySound() final;
    void OnScrollStarted() final {}
    void OnScrollCompleted() final {}
    void OnScroll(Engine::Vec2) final {}
    virtual void OnSelectWithPoint(Engine::Vec3) {}

    virtual void SetSpecificUISkin(Engine::Color) {}
    void SetSkin() const { Engine::Log::Info("setting skin {}", GetNode().Name()); }
    void SetOriginalScale(Engine::Vec3 scale);

    virtual void GazeAnimation(bool on);
    virtual void BaseColourGaze(bool on);
    virtual void OutlineGaze(bool on) { FadeOutline(on, _base.animationTime); }
    virtual void ClickAnimation();
    virtual void OutlineClickAnimation() { Punch(_base.gazeOutline, Engine::Vec3(1)); }
    virtual void BaseClickAnimation() { Punch(_base.baseImage, _originalScale); }

protected:
    void OnFirstFrame() override;
    void OnGazeOnFirst() override { GazeAnimation(true); }
    void OnGazeOffLast() override { GazeAnimation(false); }

    Setup& Base() { return _base; }
    /// Takes over from any fade that is running or waiting.
    Engine::Tween FadeOutline(float alpha, Engine::Seconds duration);
    /// Ends at `restScale`, also if the next punch cuts it short.
    void Punch(const Engine::Ref<Engine::Ui::Image>& image, Engine::Vec3 restScale);

private:
    Setup _base;
    Engine::Subject<> _onClick, _onDoubleClick;
    Engine::Color _originalColour;
    Engine::Vec3 _originalScale{1};
    Engine::Tween _outlineFade, _punch;
    bool _clickEnabled = true;
};

} // namespace Views
