#pragma once

#include "engine/core/files.h"
#include "engine/scene/node.h"
#include "engine/tasks/task.h"

namespace Utilities {

/// Unpacks the sample scans into the user's data folder, once: an archive whose folder is there is left alone.
class DicomLocalAndroidProvider final : public Engine::Component {
public:
    struct Setup {
        Engine::Path archiveFolder;
        /// Without ".zip". Each holds one folder of the same name.
        std::vector<std::string> zipFilePaths;
    };
    explicit DicomLocalAndroidProvider(Setup setup) : _setup(std::move(setup)) {}

    /// Another folder has appeared.
    Engine::Observable<> Extracted() const { return _extracted; }

    /// Extracts an archive into `folder`, wholly or not at all, and never over what is there. It blocks.
    static void SaveData(const Engine::Path& archive, const Engine::Path& folder);

private:
    void OnCreate() override;
    Engine::Task<> Unpack(std::string name);

    Setup _setup;
    Engine::Subject<> _extracted;
};

} // namespace Utilities
