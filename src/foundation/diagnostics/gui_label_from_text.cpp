/*
 * Builds a canvas, a plate and a text below the node, once, on the first frame. The plate's colour
 * and sprite depend on whether a background texture was given.
 */
#include "foundation/diagnostics/gui_label_from_text.h"

#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

using namespace Engine;

void GUILabelFromText::OnFirstFrame() {
    const Ui::Padding padding(10);
    Node& screen = Ui::AddRect(GetNode(), "Screen");
    screen.Add<Ui::Canvas>({.screenSpace = true});

    Node& plate = Ui::AddRect(screen, "Plate");
    plate.Add<Ui::Image>({.color = _setup.textBackground ? Colors::White : Colors::Black.WithAlpha(0.7f),
                          .sprite = _setup.textBackground});
    auto& text =
        Ui::AddRect(plate, "Text", Ui::Placement::Fill(padding)).Add<Ui::Text>({.text = ReadText(_setup.textFile)});
    // Placed last because the plate's size comes from the finished text plus its padding. The
    // setup counts y downwards and the placement upwards, so a position of (20, 30) becomes (20,
    // -30).
    plate.Get<Ui::RectTransform>()->SetPlacement(Ui::Placement::At(
        Align::TopLeft, text.PreferredSize(std::nullopt) + padding.Total(), _setup.position * Vec2(1, -1)));
}
