#include "scenes/presentation/labels.h"

#include "anatomy/labels/ant_man_label.h"
#include "anatomy/labels/label_object.h"
#include "anatomy/presentation/viewer.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui.h"
#include "scenes/theme.h"
#include "vr_ui/menus/hand_menu/hand_menu_handler.h"

using namespace Engine;

namespace Scenes {
namespace {

/// Makes a label's 48 units at a metre about 17 pixels in a window 720 high.
constexpr float LabelMetresPerUnit = 0.00056f;

std::shared_ptr<Material> LeaderMaterial() {
    auto material = Material::Create("Line");
    material->SetColor(Theme::Accent);
    material->SetInt("_ZTest", int(DepthTest::Off));
    material->SetRenderQueue(RenderQueue::Overlay - 2); // Over the scene, and just under the sign.
    return material;
}

/// The open hand menu, whose keys a label must not hide.
std::optional<Rect> OpenHandMenu(const Camera& camera) {
    const auto menu = HandMenuHandler::Instance();
    const auto canvas = menu && menu->Active() ? menu->GetNode().GetInChildren<Ui::Canvas>() : nullptr;
    const auto plate = canvas ? canvas->GetNode().Get<Ui::RectTransform>() : nullptr;
    return plate ? Viewer::OnScreen(camera, plate->GetNode(), plate->GetRect()) : std::nullopt;
}

} // namespace

void BuildLabel(Node& label) {
    Node& sign = Ui::AddRect(label.SetLayer(Layer::Ui), "Sign").SetLocalScale(LabelMetresPerUnit);
    sign.Add<Ui::Canvas>({.alwaysOnTop = true});
    auto& plate = Ui::AddRect(sign, "Plate").Add<Ui::Image>({.color = Theme::Panel, .radius = 18});
    // It runs leftwards from its place, which is left of the item, so that a long name covers no more of that.
    Node& text = Ui::AddRect(sign, "Text");
    label.Add<Labels::LabelObject>({
        .sign = sign,
        .worldText = text.Add<Ui::Text>({.style = {.align = Align::Right, .wrap = false, .rich = false}}),
        .plate = plate,
        .midTextPoint = text.AddChild("Middle"),
        .endTextPoint = text.AddChild("End"),
        .line = label.Add<LineRenderer>(
            {.material = LeaderMaterial(), .points = std::vector<Vec3>(3), .width = 0.004f, .worldSpace = true}),
        .keepOff = OpenHandMenu,
    });
}

void AddAntManLabel(Node& camera) {
    Node& label = Ui::AddRect(camera, "Ant mode label", {.size = {640, 0}}).SetActive(false).SetLayer(Layer::Ui);
    label.SetLocalPosition({0, -0.2f, 1}).SetLocalScale(Theme::MetresPerUnit);
    label.Add<Ui::Canvas>({.alwaysOnTop = true});
    label.Add<Ui::Text>({.style = {.size = 36, .bold = true, .align = Align::Center, .rich = false}, .outline = 0.1f});
    label.Add<Labels::AntManLabel>();
}

} // namespace Scenes
