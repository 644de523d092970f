#pragma once

#include "anatomy/labels/label_item.h"
#include "vr_input/interaction/interactive_object.h"

// clang-format off
namespace Engine { class Camera; class LineRenderer; }
namespace Engine::Ui { class Image; }
// clang-format on

namespace Labels {

/// One floating label. It follows its anchor, faces the camera, keeps its apparent size, and draws a line from the
/// anchor to the nearer corner of the text and on along its foot. It goes when its anchor does.
class LabelObject final : public Views::InteractiveObject {
public:
    struct Setup {
        Ref<Node> sign; ///< Turned to the camera; it carries all of the following but the line.
        Ref<Ui::Text> worldText;
        Ref<Ui::Image> plate;                 ///< Behind the text. Optional.
        Ref<Node> midTextPoint, endTextPoint; ///< Under the text's node.
        Ref<LineRenderer> line;               ///< Three points in the world; its width is the one at a metre.
        /// The pixels that the label leaves uncovered, such as those of an open menu, if any.
        std::function<std::optional<Rect>(const Camera&)> keepOff;
    };
    explicit LabelObject(Setup setup);

    const Ref<Ui::Text>& WorldText() const { return _setup.worldText; }
    LineRenderer& Line() const { return *_setup.line; }
    Node& End() const { return *_setup.endTextPoint; }
    const LabelItem& Label() const { return _label; }
    float DistanceToMid() const { return _distanceToMid; }

    /// Fades in at `position`, or as near to it as is in view. `fontSize` is the size at a metre from the camera.
    void StartHandle(LabelItem label, Vec3 position, float fontSize);
    /// Does nothing while it is fading out already.
    void FadeOut(Seconds time, std::function<void()> faded);
    /// Calls off a fade-out, and shows the label in full.
    void Restore();

private:
    void OnLateFrame() override;
    void OnDestroy() override;

    void SetAlpha(float alpha);
    void Resize(const Camera& camera);
    void MoveIntoView(const Camera& camera);
    void KeepOff(const Camera& camera);
    void FitToText();
    void Follow(const Camera& camera);
    void SwapEnds();

    Setup _setup;
    LabelItem _label;
    float _defaultFontSize = 48, _lineWidth, _plateAlpha, _distanceToMid = 1;
    Vec3 _positionOffset;
    std::optional<Rect> _fitted;
    bool _rewound = false, _isInit = false;
    Tween _fadeIn, _fadeOut, _swap;
};

} // namespace Labels
