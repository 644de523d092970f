#pragma once

#include "engine/app/frame_rate.h"
#include "engine/engine.h"
#include "foundation/localization/language.h"

/// The interface settings of a hand-held screen: its language, its backdrop and its frame rate.
class UiSettings final : public Component {
public:
    struct Setup {
        Localization::LocalizationLanguage language = Localization::LocalizationLanguage::EN;
        Ref<Node> bgImage;
    };
    explicit UiSettings(Setup setup) : _language(setup.language), _bgImage(setup.bgImage) {}

    ReactiveProperty<Localization::LocalizationLanguage>& Language() { return _language; }
    const Ref<Node>& BgImage() const { return _bgImage; }

private:
    void OnCreate() override { Service<FrameRate>().target = 120; }

    ReactiveProperty<Localization::LocalizationLanguage> _language;
    Ref<Node> _bgImage;
};
