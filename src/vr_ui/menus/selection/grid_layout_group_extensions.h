#pragma once

#include "engine/scene/node.h"

namespace Engine::Ui {
class GridLayout;
}

namespace Utils {

class GridLayoutGroupSelectionHandler;

/// The cells of a grid by column and row, counted from the top left as they are seen. Hidden children take no cell.
namespace GridLayoutGroupExtensions {

/// Empty where there is no cell. A flexible grid has none, which is logged.
Engine::Ref<Engine::Node> GetElement(const Engine::Ui::GridLayout& gridLayoutGroup, std::uint32_t x, std::uint32_t y);
int RowCount(const Engine::Ui::GridLayout& gridLayoutGroup);
int ColumnCount(const Engine::Ui::GridLayout& gridLayoutGroup);
std::unique_ptr<GridLayoutGroupSelectionHandler> GetSelectionHandler(const Engine::Ui::GridLayout& gridLayoutGroup);

} // namespace GridLayoutGroupExtensions
} // namespace Utils
