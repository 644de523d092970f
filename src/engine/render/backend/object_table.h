#pragma once

#include "engine/render/backend/gl_object.h"

#include <array>
#include <vector>

namespace Engine::Backend {

/// The matrix and colour of every mesh renderer, in the texture that `LoadObject` in common.glsl reads.
class ObjectTable {
public:
    explicit ObjectTable(RenderStatistics& statistics) : _statistics(statistics) {}

    void Set(std::uint32_t object, const Mat4& toWorld, Color color);
    /// Sends the rows that changed.
    void Upload();
    GLuint Texture() const { return _texture; }

private:
    static constexpr std::uint32_t ObjectsInRow = 256, TexelsInObject = 4;
    using Row = std::array<Vec4, ObjectsInRow * TexelsInObject>;

    RenderStatistics& _statistics;
    GlObject _texture{GlObject::Kind::Texture};
    std::vector<Row> _rows;
    std::size_t _uploadedRows = 0;
    std::size_t _changedBegin = SIZE_MAX, _changedEnd = 0;
};

} // namespace Engine::Backend
