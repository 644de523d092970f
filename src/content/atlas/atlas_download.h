#pragma once

#include "engine/core/files.h"

namespace Content {

class Progress;

/// Fetches the atlas's files that `folder` lacks. A file gets its name only once it is whole, so after a failure the
/// next call carries on. Throws `Engine::FileError` for a required file, and warns of an optional one.
/// A `mirror` is the address of a copy of such a folder, to use in place of the publishers.
void DownloadAtlas(const Engine::Path& folder, const std::string& mirror, Progress& progress);

} // namespace Content
