/*
 * Places a message before the main camera and scales it up from nothing, then scales it down and
 * deactivates its node. Both forms of ShowModal go through Show, which stops whatever the previous
 * message had under way; the timed form then starts its own timer.
 */
#include "vr_shell/messages/modal_handler.h"

#include "engine/reactive/frame_streams.h"
#include "engine/render/camera.h"
#include "engine/scene/node_tweens.h"
#include "engine/ui/graphics/text.h"
#include "foundation/localization/localization_manager.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Utils {
namespace {
constexpr float Distance = 0.75f;
/// A message that stays stands this far below the line of sight, out of the way of what the user goes on with.
constexpr float LastingDrop = 0.2f;
constexpr Seconds ScaleTime = 0.5s;
} // namespace

void ModalHandler::OnCreate() {
    if (!_content) _content = GetNode().GetInChildren<Ui::Text>(Inactive::Include);
    GetNode().SetActive(false).SetLocalScale(0);
}

void ModalHandler::ShowModal(const std::string& text, bool isTextValue, Seconds time) {
    Show(text, isTextValue, 0);
    // Must follow Show, which clears the timer.
    _hideTimer = Timer(time).Subscribe([this] { HideModal(); });
}

void ModalHandler::ShowModal(const std::string& text, bool isTextValue) {
    Show(text, isTextValue, LastingDrop);
}

void ModalHandler::Show(const std::string& text, bool isTextValue, float drop) {
    if (const auto camera = Camera::Main()) {
        const Node& eyes = camera->GetNode();
        // With the eyes at height 1.6 looking level, a drop of 0.2 puts the message 0.75 ahead at
        // height 1.4.
        const Vec3 at = eyes.Position() + eyes.Forward() * Distance - eyes.Up() * drop;
        // Panels are read from -z.
        GetNode().SetPosition(at).LookAt(at + eyes.Forward() * Distance);
    }
    _content->SetText(isTextValue ? text : Localization::Translate(text));
    GetNode().SetActive(true);
    // A hiding tween left running would deactivate the node under the new message when it
    // completes.
    _scaling.Kill();
    _scaling = TweenScale(GetNode(), 1.f, ScaleTime);
    _hideTimer.Clear();
}

void ModalHandler::HideModal() {
    _scaling.Kill();
    _scaling = TweenScale(GetNode(), 0.f, ScaleTime).Link(*this).OnComplete([this] { GetNode().SetActive(false); });
}

} // namespace Utils
