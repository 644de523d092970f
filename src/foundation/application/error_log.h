#pragma once

#include <string>
#include <vector>

/// Reports that are kept in the folder Logs of the user's data.
namespace AnatomyExtensions {

/// Replaces that file with one line for each text, and empties the list. An empty list writes nothing.
void DumpErrorLog(std::vector<std::string>& errors, const std::string& fileName);
/// Leaves the folder there, without files.
void ClearErrors();

} // namespace AnatomyExtensions
