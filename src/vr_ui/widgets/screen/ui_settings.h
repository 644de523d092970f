/*
 * Offers the language as a property to observe, holds the backdrop's node, and sets the frame rate
 * target on creation.
 */
#pragma once

#include "engine/app/frame_rate.h"
#include "engine/scene/world.h"
#include "foundation/localization/language.h"

/// The interface settings of a hand-held screen: its language, its backdrop and its frame rate.
class UiSettings final : public Engine::Component {
public:
    struct Setup {
        // Only the starting value; later changes go through Language().
        Localization::LocalizationLanguage language = Localization::LocalizationLanguage::EN;
        Engine::Ref<Engine::Node> bgImage;
    };
    explicit UiSettings(Setup setup) : _language(setup.language), _bgImage(setup.bgImage) {}

    // A mutable reference, so callers can both set the language and subscribe to it.
    Engine::ReactiveProperty<Localization::LocalizationLanguage>& Language() { return _language; }
    const Engine::Ref<Engine::Node>& BgImage() const { return _bgImage; }

private:
    // The target belongs to a shared service, so it reaches beyond this component, and nothing
    // here restores the earlier one.
    void OnCreate() override { Engine::Service<Engine::FrameRate>().target = 120; }

    Engine::ReactiveProperty<Localization::LocalizationLanguage> _language;
    Engine::Ref<Engine::Node> _bgImage;
};
