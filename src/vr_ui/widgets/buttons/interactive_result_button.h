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
    explicit InteractiveResultButton(Ref<Node> keyButton) : _keyButton(std::move(keyButton)) {}

    Node& KeyButton() const { return *_keyButton; }
    /// It also holds the mesh.
    Ref<Engine::MeshRenderer> MeshRenderer() const;
    Ref<Ui::Text> Text() const { return GetNode().GetInChildren<Ui::Text>(Inactive::Include); }
    Vec3 OriginScale() const { return _originScale; }
    /// What it loses while highlighted.
    Vec3 HoverScale() const { return _hoverScale; }
    void SetOriginScale(Vec3 scale) { _originScale = scale; }
    void SetHoverScale(Vec3 scale) { _hoverScale = scale; }

    void Highlight(bool on);

protected:
    void OnCreate() override;
    void OnGazeOnFirst() override { Highlight(true); }
    void OnGazeOffLast() override { Highlight(false); }
    void OnTouchOnFirst() override { OnClick(); }
    void OnTouchOffLast() override;

private:
    Ref<Node> _keyButton;
    Vec3 _originScale{1}, _hoverScale;
    Tween _highlight;
};

} // namespace Views
