#pragma once

#include "engine/ui/graphics/text.h"
#include "vr_ui/widgets/base/interactive_ui_element.h"

namespace Engine {
class MeshRenderer;
}

namespace Views {

/// One result in a list, shown by a mesh. It shrinks under the pointer; a touch clicks it as it begins and as it ends.
class InteractiveResultButton : public UI::InteractiveUIElement {
public:
    /// `keyButton` carries the mesh.
    explicit InteractiveResultButton(Engine::Ref<Engine::Node> keyButton) : _keyButton(std::move(keyButton)) {}

    Engine::Node& KeyButton() const { return *_keyButton; }
    /// It also holds the mesh.
    Engine::Ref<Engine::MeshRenderer> MeshRenderer() const;
    Engine::Ref<Engine::Ui::Text> Text() const {
        return GetNode().GetInChildren<Engine::Ui::Text>(Engine::Inactive::Include);
    }
    Engine::Vec3 OriginScale() const { return _originScale; }
    /// What it loses while highlighted.
    Engine::Vec3 HoverScale() const { return _hoverScale; }
    void SetOriginScale(Engine::Vec3 scale) { _originScale = scale; }
    void SetHoverScale(Engine::Vec3 scale) { _hoverScale = scale; }

    void Highlight(bool on);

protected:
    void OnCreate() override;
    void OnGazeOnFirst() override { Highlight(true); }
    void OnGazeOffLast() override { Highlight(false); }
    void OnTouchOnFirst() override { OnClick(); }
    void OnTouchOffLast() override;

private:
    Engine::Ref<Engine::Node> _keyButton;
    Engine::Vec3 _originScale{1}, _hoverScale;
    Engine::Tween _highlight;
};

} // namespace Views
