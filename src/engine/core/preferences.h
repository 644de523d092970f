#pragma once

#include "engine/core/files.h"

#include <map>
#include <string>
#include <variant>

namespace Engine {

/// The user's settings by key, kept in one JSON file. The `World` owns it, and saves it soon after a change and on
/// quitting. A key that is absent, or holds another type, reads as the fallback.
class Preferences {
public:
    /// A damaged file is logged and kept aside; a value that is neither a number nor a text is logged and dropped. With
    /// an empty path nothing is read or written.
    explicit Preferences(Path file);

    bool HasKey(std::string_view key) const { return _values.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    void SetInt(std::string key, int value) { Set(std::move(key), double(value)); }
    void SetFloat(std::string key, float value) { Set(std::move(key), double(value)); }
    void SetString(std::string key, std::string value) { Set(std::move(key), std::move(value)); }
    void DeleteKey(const std::string& key);

    /// Writes the file if anything has changed. A failure is logged, and the values stay in memory.
    void Save();

private:
    using Value = std::variant<double, std::string>;
    void Load();
    void Set(std::string key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;

    Path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
};

} // namespace Engine
