#include "content/pipeline/staging_folder.h"

#include "anatomy_data/pack/pack_manifest.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace Content {

namespace fs = std::filesystem;

StagingFolder::StagingFolder(const Engine::Path& target) : _target(fs::weakly_canonical(fs::absolute(target))) {
    if (!_target.has_filename()) _target = _target.parent_path();
    if (fs::exists(_target) && !fs::is_empty(_target)) {
        // Other programs' folders have manifests too, so its mere presence is not enough.
        const bool looksLikePack =
            fs::exists(_target / Database::PackManifest::FileName) && fs::is_directory(_target / "tables");
        if (!looksLikePack) throw Engine::FileError(_target, "is not a content pack, so it will not be replaced");
    }
    _path = _target.string() + ".partial";
    fs::create_directories(_target.parent_path());
    _lock = open(_target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    flock(_lock, LOCK_EX);
    try {
        fs::remove_all(_path);
        fs::create_directory(_path);
    } catch (...) {
        close(_lock);
        throw;
    }
}

StagingFolder::~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
    close(_lock);
}

void StagingFolder::Commit() {
    if (renameat2(AT_FDCWD, _path.c_str(), AT_FDCWD, _target.c_str(), RENAME_EXCHANGE) == 0) return;
    // There is no earlier pack, or the file system cannot swap two folders in one step.
    const Engine::Path previous = _target.string() + ".previous";
    fs::remove_all(previous);
    if (fs::exists(_target)) fs::rename(_target, previous);
    fs::rename(_path, _target);
    fs::remove_all(previous);
}

} // namespace Content
