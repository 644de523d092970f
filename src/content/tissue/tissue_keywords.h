#pragma once

namespace Content {

class BodyTable;

/// Teaches the table the shape lines of soft tissue, which assets/body/tissue/README.md describes.
void AddTissueKeywords(BodyTable& table);

} // namespace Content
