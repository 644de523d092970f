#pragma once

#include "content/model/mesh.h"

#include <string>
#include <string_view>

namespace Content {

/// One of the atlas's OBJ files, in the atlas's own frame.
struct ObjFile {
    std::string name; ///< From the header; empty in a few files.
    Mesh mesh;        ///< Welded.

    /// Throws `std::runtime_error`, naming the line, for a malformed file or one without faces.
    static ObjFile Parse(std::string_view text);
};

} // namespace Content
