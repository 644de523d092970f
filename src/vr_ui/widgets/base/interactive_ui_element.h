#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/reactive/subject.h"
#include "engine/ui/graphics/image.h"
#include "foundation/audio/audio_files.h"
#include "vr_input/interaction/interactive_object.h"

namespace Engine {
class SpriteRenderer;
}

namespace Views::UI {

/// The base of the widgets that the VR pointer drives. A widget never polls a device: the controller mapping calls it.
class InteractiveUIElement : public InteractiveObject, public IClickable, public IScrollable, public IAudible {
public:
    /// Every part is optional.
    struct Setup {
        Engine::Ref<Engine::Ui::Image> background; ///< Flashes on a click.
        Engine::Ref<Engine::Ui::Image> content;
        Engine::Ref<Engine::SpriteRenderer> graphicsContent;
        Utils::AudioFiles sound = Utils::AudioFiles::Beep2;
        Engine::AudioClip::Shared audioClip; ///< In place of `sound`.
    };
    explicit InteractiveUIElement(Setup setup) : _element(std::move(setup)) {}
    InteractiveUIElement() : InteractiveUIElement(Setup{}) {}

    const Engine::Ref<Engine::Ui::Image>& Background() const { return _element.background; }
    const Engine::Ref<Engine::Ui::Image>& Content() const { return _element.content; }
    const Engine::Ref<Engine::SpriteRenderer>& GraphicsContent() const { return _element.graphicsContent; }
    Engine::ReactiveProperty<bool>& IsVisibleProperty() { return _isVisible; }
    bool Visible() const { return _isVisible.Value(); }
    void SetVisible(bool visible) { _isVisible.SetValue(visible); }

    bool ClickEnabled() const final { return _clickEnabled; }
    void SetClickEnabled(bool enabled) final;
    Engine::Observable<> OnClickAsObservable() const { return _click; }
    /// Whether anything hears its clicks: a widget that nobody listens to does nothing.
    virtual bool IsListenedTo() const { return _click.HasObservers(); }

    void OnClick() override;
    void OnDoubleClick() override {}
    void PlaySound() override;
    /// In each physics step of a hold, with the held point in the world.
    virtual void OnHold(Engine::Vec3 /*point*/) {}
    void OnScrollStarted() override {}
    void OnScrollCompleted() override {}
    void OnScroll(Engine::Vec2) override {}
    /// Brings its look up to date with its state.
    virtual void SetVisual() {}

protected:
    void OnCreate() override { ReSetOriginalTransform(); }
    /// Colours the content image and the sprite.
    void SetContentColor(Engine::Color color);

private:
    Setup _element;
    Engine::Subject<> _click;
    Engine::ReactiveProperty<bool> _isVisible;
    bool _clickEnabled = true;
};

} // namespace Views::UI
