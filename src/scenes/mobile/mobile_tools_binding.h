#pragma once

#include "engine/scene/node.h"
#include "mobile_ui/presenters/mobile_ui_binding.h"

class AnimationUiPresenter;
namespace Mobile::Presenters {
class ItemToolsBinding;
}

namespace Scenes {

/// Binds the tools of the phone's and tablet's interface, from its template, at the presenter's steps: the item tools
/// and the info panel's content, the databases, animations, languages and backdrop, the animations' panel and the keys
/// of augmented reality. It sits on the interface's root beside the presenter, and puts each binder there.
class MobileToolsBinding final : public Engine::Component, public Mobile::Presenters::IMobileUiBinding {
public:
    void Bind(Mobile::Presenters::BindStep step, Mobile::Presenters::MobileUiPresenter& presenter) override;

private:
    void BindItemTools(Mobile::Presenters::MobileUiPresenter& presenter);
    void BindModelControls(Mobile::Presenters::MobileUiPresenter& presenter);
    void BindArControls(Mobile::Presenters::MobileUiPresenter& presenter);

    Engine::Ref<Mobile::Presenters::ItemToolsBinding> _itemTools;
    Engine::Ref<AnimationUiPresenter> _animations;
};

} // namespace Scenes
