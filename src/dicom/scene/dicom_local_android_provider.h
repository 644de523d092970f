#pragma once

#include "engine/engine.h"

namespace Utilities {

/// Unpacks the sample scans into the user's data folder, once: an archive whose folder is there is left alone.
class DicomLocalAndroidProvider final : public Component {
public:
    struct Setup {
        Path archiveFolder;
        /// Without ".zip". Each holds one folder of the same name.
        std::vector<std::string> zipFilePaths;
    };
    explicit DicomLocalAndroidProvider(Setup setup) : _setup(std::move(setup)) {}

    /// Another folder has appeared.
    Observable<> Extracted() const { return _extracted; }

    /// Extracts an archive into `folder`, wholly or not at all, and never over what is there. It blocks.
    static void SaveData(const Path& archive, const Path& folder);

private:
    void OnCreate() override;
    Task<> Unpack(std::string name);

    Setup _setup;
    Subject<> _extracted;
};

} // namespace Utilities
