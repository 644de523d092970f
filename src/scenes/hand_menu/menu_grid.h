#pragma once

#include "scenes/kit/keys.h"
#include "vr_shell/main_menu/menu_key_table.h"

/// The measures that the hand menu's parts share: eight rows of keys, the tools on the left and the systems on the
/// right, each system as wide as two tools.
namespace Scenes::MenuGrid {

inline constexpr float Gap = 8, Gutter = 16, Margin = 16;
inline const Engine::Vec2 ToolSize{116, 90};
inline const Engine::Vec2 EntrySize{2 * ToolSize.x + Gap, ToolSize.y};
inline constexpr int SystemRows = 7;
inline const Engine::Vec2 PageSize{2 * EntrySize.x + Gap, SystemRows*(EntrySize.y + Gap) - Gap};
inline const float Width = Margin + EntrySize.x + Gutter + PageSize.x + Margin;

/// A grid that fills from the top left.
Engine::Ui::GridLayout& Add(Engine::Node& parent, std::string name, int columns, Engine::Vec2 cellSize);
/// How a key of the table looks wherever it is made: the icon and caption of its row, in a tile of `size` on a menu.
Kit::KeyLook Look(Presenters::MenuKey key, Engine::Vec2 size = ToolSize, Kit::KeyShape shape = Kit::KeyShape::Tile);
/// The name of its node.
std::string Name(Presenters::MenuKey key);
/// Makes `node` a dark plate with a fine rim, which stops the pointer's ray.
void MakePlate(Engine::Node& node);

} // namespace Scenes::MenuGrid
