#pragma once

#include "vr_input/fade/fader.h"

#include <list>

namespace Utilities::CameraFade {

/// Lets several parties fade one view: each gets an input of its own, and the darkest wins. The player rig owns it.
class FadeAggregator {
public:
    class FadeAggregatorFader final : public Engine::Object, public IFader {
    public:
        FadeAggregatorFader(FadeAggregator& aggregator, int id) : _aggregator(aggregator), _id(id) {}

        int Id() const { return _id; }
        float FadeAmount() const override { return _fadeAmount; }
        void SetFadeAmount(float value) override;

    private:
        FadeAggregator& _aggregator;
        const int _id;
        float _fadeAmount = 0;
    };

    explicit FadeAggregator(Engine::Ref<IFader> fader) : _fader(std::move(fader)) {}
    FadeAggregator(const FadeAggregator&) = delete;

    FadeAggregatorFader& CreateFader();
    /// False if it was not one of these. The view changes when an input is next set.
    bool DestroyFader(const Engine::Ref<FadeAggregatorFader>& fader);
    const std::list<FadeAggregatorFader>& RegisteredFaders() const { return _registeredFaders; }

private:
    void Apply() const;

    Engine::Ref<IFader> _fader;
    std::list<FadeAggregatorFader> _registeredFaders;
};

} // namespace Utilities::CameraFade
