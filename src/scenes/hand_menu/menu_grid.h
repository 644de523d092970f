#pragma once

#include "scenes/kit/keys.h"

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
/// Makes `node` a dark plate with a fine rim, which stops the pointer's ray.
void MakePlate(Engine::Node& node);

} // namespace Scenes::MenuGrid
