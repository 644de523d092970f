/*
 * Builds one menu in a world with the application's core and times frames of it under four kinds
 * of change: none, a move of the whole menu, a hover on one key, and a key that comes and goes.
 * All four use the same world in turn, so each starts from what the one before left behind.
 */
#include "foundation/application/application_core.h"
#include "scenes/kit/kit.h"
#include "suite.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// The main thread's time for a frame with a large panel: 60 keys and a page of text.
const Bench::Suite Panels("ui", [](auto) {
    World world;
    Instantiate("Application", [](Node& node) { AddApplicationCore(node); });
    std::vector<Ref<Views::UI::InteractiveMenuButton>> keys;
    Node& root = Instantiate("Menu", [&](Node& node) {
        Node& panel = Kit::Panel(node, "Panel", {.size = {1400, 0}});
        Node& grid = Kit::Grid(panel, "Keys", 10);
        for (int i = 0; i < 60; ++i)
            keys.emplace_back(Kit::MenuButton(
                grid, "Key",
                {.icon = "favorite", .caption = Kit::Literal("Circulation"), .shape = Kit::KeyShape::Tile}));
        // The sentence has 43 characters, so 70 copies make a text of 3,010.
        std::string text;
        while (text.size() < 3000) text += "The femur is the longest bone of the body. ";
        Kit::PagedText(panel, "Text", {.size = {0, 300}}).SetContent(text);
    });
    // The change and the step that follows are timed together. `frame` starts at 1 for each figure
    // and reaches 301.
    const auto report = [&](std::string_view name, const std::function<void(int)>& change) {
        int frame = 0;
        Bench::Report(name, Bench::MedianMs(301, [&] {
                          change(++frame);
                          world.Step(20ms);
                      }));
    };

    report("ui.idle_frame_ms", [](int) {});
    // The menu moves 1 mm further each frame, if a unit is a metre, so no frame finds it where it
    // was.
    report("ui.carried_frame_ms", [&](int frame) { root.SetPosition({0, float(frame) * 0.001f, 0}); });
    report("ui.hover_frame_ms", [&](int frame) { frame % 2 ? keys[7]->OnGazeOn() : keys[7]->OnGazeOff(); });
    // Odd frames show the first key and even ones hide it, so the keys around it have to be placed
    // anew.
    report("ui.relayout_frame_ms", [&](int frame) { keys[0]->SetActive(frame % 2); });
});

} // namespace
