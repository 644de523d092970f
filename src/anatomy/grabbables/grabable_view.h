#pragma once

#include "anatomy/grabbables/grabable_item.h"
#include "engine/tween/tween.h"
#include "foundation/lifetime/lazy_instance_behaviour.h"

namespace Engine {
class MeshRenderer;
}

namespace Views {

struct GrabableViewSettings {
    Engine::Ref<Engine::MeshRenderer> MeshRenderer;
    Engine::Color OriginalColor, HighlightColor;
    Engine::Seconds TweenDuration{0.3};

    /// Starts the change to the colour that suits these counts.
    Engine::Tween TweenFor(unsigned gazeCount, unsigned touchCount, unsigned grabCount) const;
};

/// Lights a renderer while its item is pointed at or touched, and not held.
class GrabableView final : public IView<GrabableItem> {
public:
    explicit GrabableView(GrabableViewSettings settings) : _settings(std::move(settings)) {}

    void Update(const GrabableItem& item) override;

private:
    GrabableViewSettings _settings;
    Engine::Tween _colorTweener;
};

/// Supplies a `GrabableView` to a `GrabableItemBehaviour`.
class GrabableViewBehaviour final : public Utilities::LazyInstanceBehaviour<IView<GrabableItem>> {
public:
    using Setup = GrabableViewSettings;
    explicit GrabableViewBehaviour(Setup settings) : _settings(std::move(settings)) {}

private:
    std::unique_ptr<IView<GrabableItem>> CreateInstance() override { return std::make_unique<GrabableView>(_settings); }

    GrabableViewSettings _settings;
};

} // namespace Views
