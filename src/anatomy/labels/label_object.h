#pragma once

#include "anatomy/labels/label_item.h"
#include "engine/tween/tween.h"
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
        Engine::Ref<Engine::Node> sign; ///< Turned to the camera; it carries all of the following but the line.
        Engine::Ref<Engine::Ui::Text> worldText;
        Engine::Ref<Engine::Ui::Image> plate;                 ///< Behind the text. Optional.
        Engine::Ref<Engine::Node> midTextPoint, endTextPoint; ///< Under the text's node.
        Engine::Ref<Engine::LineRenderer> line; ///< Three points in the world; its width is the one at a metre.
        /// The pixels that the label leaves uncovered, such as those of an open menu, if any.
        std::function<std::optional<Engine::Rect>(const Engine::Camera&)> keepOff;
    };
    explicit LabelObject(Setup setup);

    const Engine::Ref<Engine::Ui::Text>& WorldText() const { return _setup.worldText; }
    Engine::LineRenderer& Line() const { return *_setup.line; }
    Engine::Node& End() const { return *_setup.endTextPoint; }
    const LabelItem& Label() const { return _label; }
    float DistanceToMid() const { return _distanceToMid; }

    /// Fades in at `position`, or as near to it as is in view. `fontSize` is the size at a metre from the camera.
    void StartHandle(LabelItem label, Engine::Vec3 position, float fontSize);
    /// Does nothing while it is fading out already.
    void FadeOut(Engine::Seconds time, std::function<void()> faded);
    /// Calls off a fade-out, and shows the label in full.
    void Restore();

private:
    void OnLateFrame() override;
    void OnDestroy() override;

    void SetAlpha(float alpha);
    void Resize(const Engine::Camera& camera);
    void MoveIntoView(const Engine::Camera& camera);
    void KeepOff(const Engine::Camera& camera);
    void FitToText();
    void Follow(const Engine::Camera& camera);
    void SwapEnds();

    Setup _setup;
    LabelItem _label;
    float _defaultFontSize = 48, _lineWidth, _plateAlpha, _distanceToMid = 1;
    Engine::Vec3 _positionOffset;
    std::optional<Engine::Rect> _fitted;
    bool _rewound = false, _isInit = false;
    Engine::Tween _fadeIn, _fadeOut, _swap;
};

} // namespace Labels
