/*
 * Reads a JSON object into a map of numbers and texts when constructed, answers the getters from
 * that map, and writes it back on Save if something has changed. Each getter goes through Find and
 * falls back when the key is absent, has another type or, for numbers, does not fit the type asked
 * for. Set and DeleteKey raise _changed, which Save tests and clears.
 */
#include "engine/core/preferences.h"

#include "engine/core/json.h"
#include "engine/core/log.h"

#include <fmt/ranges.h>

#include <cmath>
#include <limits>
#include <utility>

namespace Engine {
namespace {

// True for whole numbers from -2147483647 to 2147483647. 2.5 fails the first test, as does NaN,
// which equals nothing; infinity fails the second.
bool IsInt(double number) {
    return number == std::round(number) && std::abs(number) <= std::numeric_limits<int>::max();
}

} // namespace

Preferences::Preferences(Path file) : _file(std::move(file)) {
    if (!_file.empty()) RemoveUnfinishedWrites(Path(_file).parent_path());
    std::error_code error;
    if (_file.empty() || !std::filesystem::exists(_file, error)) return;
    try {
        Load();
    } catch (const std::exception& problem) {
        _values.clear();
        const Path aside = NextFreePath(Path(_file).replace_extension(".damaged"));
        std::filesystem::rename(_file, aside, error);
        Log::Error("The preferences in {} are damaged ({}); using the defaults. {}", _file.string(), problem.what(),
                   error ? "The file is left alone." : "The file is kept as " + aside.string());
        // With the path forgotten, Save writes nothing, so the damaged file that could not be
        // renamed is not overwritten.
        if (error) _file.clear();
    }
}

void Preferences::Load() {
    const auto document = ParseJson(ReadText(_file));
    if (!document.is_object()) throw std::runtime_error("not a JSON object");
    std::vector<std::string> dropped;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number())
            _values[key] = value.get<double>();
        else if (value.is_string())
            _values[key] = value.get<std::string>();
        else
            dropped.push_back(key);
    }
    // One bad value costs only itself; it goes from the file at the next save.
    if (!dropped.empty())
        Log::Warning("The preferences in {} hold what is neither a number nor a text, which is ignored: {}",
                     _file.string(), fmt::join(dropped, ", "));
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const double* number = Find<double>(key);
    return number && IsInt(*number) ? int(*number) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const double* number = Find<double>(key);
    // The range test comes before the conversion: 1e300 in the file gives the fallback, since a
    // float cannot hold it.
    return number && std::abs(*number) <= std::numeric_limits<float>::max() ? float(*number) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const std::string* text = Find<std::string>(key);
    return text ? *text : fallback;
}

void Preferences::Set(std::string key, Value value) {
    // JSON has no form for NaN or infinity, so setting one removes the key, and later reads give
    // the fallback.
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number)) return DeleteKey(key);
    const auto [entry, added] = _values.try_emplace(std::move(key), value);
    // A new key counts as a change at once; otherwise the old value is swapped out and compared,
    // so setting 5 over 5 causes no write.
    _changed |= added || std::exchange(entry->second, value) != value;
}

void Preferences::DeleteKey(const std::string& key) {
    _changed |= _values.erase(key) > 0;
}

void Preferences::Save() {
    if (!std::exchange(_changed, false) || _file.empty()) return;
    auto document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const double* number = std::get_if<double>(&value))
            document[key] = IsInt(*number) ? nlohmann::json(int(*number)) : nlohmann::json(*number);
        else
            document[key] = std::get<std::string>(value);
    }
    try {
        // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them, and
        // not a FileError.
        ReplaceFile(_file, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    } catch (const FileError& error) {
        Log::Error("The preferences were not saved: {}", error.what());
    }
}

} // namespace Engine
