#pragma once

#include "engine/core/files.h"

namespace Content {

/// An empty folder beside a pack, in which its successor is put together. Until `Commit` the pack stays as it is,
/// however the process ends. While one exists, other builds into the same parent folder wait.
class StagingFolder {
public:
    /// Throws `Engine::FileError` if `target` holds something that is not a pack, since committing would delete it.
    explicit StagingFolder(const Engine::Path& target);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const Engine::Path& Path() const { return _path; }
    /// Puts the new folder in the target's place.
    void Commit();

private:
    Engine::Path _target, _path;
    int _lock = -1;
};

} // namespace Content
