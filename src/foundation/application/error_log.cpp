/*
 * Writes collected reports to a file and empties the folder that holds them.
 */
#include "foundation/application/error_log.h"

#include "engine/core/files.h"
#include "engine/engine.h"

using namespace Engine;

namespace AnatomyExtensions {
namespace {

Path LogFolder() {
    return World::Current().DataFolder() / "Logs";
}

} // namespace

void DumpErrorLog(std::vector<std::string>& errors, const std::string& fileName) {
    if (errors.empty()) return;
    std::string text;
    for (const std::string& line : errors) text += line + '\n';
    const Path file = LogFolder() / fileName;
    ReplaceFile(file, text);
    Log::Info("{}", file.string());
    // Comes last, so that the reports stay in the list if writing throws.
    errors.clear();
}

void ClearErrors() {
    // Iterating over a missing folder would throw, while creating an existing one is no error.
    std::filesystem::create_directories(LogFolder());
    for (const auto& entry : std::filesystem::directory_iterator(LogFolder()))
        if (!entry.is_directory()) std::filesystem::remove(entry);
}

} // namespace AnatomyExtensions
