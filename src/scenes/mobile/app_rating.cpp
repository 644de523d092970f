/*
 * Adds the node whose handler asks for a rating, and gives it a recipe for the row of three answer
 * keys. The recipe is a function, so no key exists until it is called with a parent to build
 * under. It returns the component that holds the keys and their captions.
 */
#include "scenes/mobile/app_rating.h"

#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_group.h"
#include "mobile_ui/rating/app_rating_additional_content.h"
#include "mobile_ui/rating/app_rating_request_handler.h"
#include "scenes/theme.h"

using namespace Engine;

namespace Scenes {
namespace {

constexpr float KeyHeight = 64;

struct Key {
    Ref<Ui::Button> button;
    Ref<Ui::Text> caption;
};

// The caption gets no text here; the returned references let the content component reach it and
// the button. With flex 1 and no fixed width, the keys of a row share its width equally.
Key AddKey(Node& row, const std::string& name, Color face) {
    Node& node = Ui::AddRect(row, name, {.size = {0, KeyHeight}, .flex = 1});
    auto& image = node.Add<Ui::Image>({.color = face, .radius = 16, .raycastTarget = true});
    auto& caption =
        Ui::AddRect(node, "Caption", Ui::Placement::Fill(Ui::Padding(8, 2)))
            .Add<Ui::Text>({.style = {.size = 24, .align = Align::Center, .minSize = 14}, .color = Theme::Text});
    return {node.Add<Ui::Button>({.targetGraphic = image}), caption};
}

/// As high as its keys, and of no height while they are hidden.
Node& AddRow(Node& parent, const std::string& name) {
    Node& row = Ui::AddRect(parent, name, {.fitHeight = true});
    row.Add<Ui::LinearLayout>({.spacing = 12});
    return row;
}

} // namespace

void AddAppRatingRequest(Scene& scene) {
    const auto answers = [](Node& parent) -> Mobile::UI::AppRatingAdditionalContent& {
        Node& row = AddRow(parent, "Rating answers");
        const Key never = AddKey(row, "Never", Color::Hex(0x252e3c));
        const Key later = AddKey(row, "Later", Color::Hex(0x252e3c));
        const Key rate = AddKey(row, "Rate", Theme::AccentDeep);
        // The row starts hidden, so it takes no room in the parent's layout until it is activated.
        row.SetActive(false);
        return row.Add<Mobile::UI::AppRatingAdditionalContent>({.button = never.button,
                                                                .button2 = later.button,
                                                                .button3 = rate.button,
                                                                .buttonText = never.caption,
                                                                .button2Text = later.caption,
                                                                .button3Text = rate.caption});
    };
    // The project's own page stands where a phone's store would be.
    const std::string page =
        "file://" + (std::filesystem::weakly_canonical(Folders::Assets()).parent_path() / "README.md").string();
    scene.AddNode("App rating")
        .Add<Mobile::Utils::AppRatingRequestHandler>({.additionalContentTemplate = answers, .storePage = page});
}

} // namespace Scenes
