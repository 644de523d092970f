/*
 * Keeps four texels for each object in memory and copies them to a float texture. `Set` widens a
 * single range of changed rows, which `Upload` sends and then empties.
 */
#include "engine/render/backend/object_table.h"

namespace Engine::Backend {

void ObjectTable::Set(std::uint32_t object, const Mat4& toWorld, Color color) {
    const std::size_t row = object / ObjectsInRow;
    if (row >= _rows.size()) _rows.resize(row + 1);
    // Object 300 lies in row 1, from texel 44 * 4 = 176.
    Vec4* texels = &_rows[row][object % ObjectsInRow * TexelsInObject];
    // Matrices are stored by column, so each texel gathers one row. The fourth row is left out.
    for (int i = 0; i < 3; ++i) texels[i] = {toWorld[0][i], toWorld[1][i], toWorld[2][i], toWorld[3][i]};
    texels[3] = color.ToVec4();
    _changedBegin = std::min(_changedBegin, row);
    _changedEnd = std::max(_changedEnd, row + 1);
}

void ObjectTable::Upload() {
    if (_changedEnd == 0) return;
    constexpr GLsizei Width = ObjectsInRow * TexelsInObject;
    const DriverCall call(_statistics);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // A new number of rows needs new storage, so everything is sent, not just the changed range.
    if (_uploadedRows != _rows.size()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, Width, GLsizei(_rows.size()), 0, GL_RGBA, GL_FLOAT, _rows.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        _uploadedRows = _rows.size();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(_changedBegin), Width, GLsizei(_changedEnd - _changedBegin), GL_RGBA,
                        GL_FLOAT, &_rows[_changedBegin]);
    }
    _changedBegin = SIZE_MAX;
    _changedEnd = 0;
}

} // namespace Engine::Backend
