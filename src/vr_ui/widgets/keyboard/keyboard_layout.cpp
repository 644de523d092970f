/*
 * Turns a layout file into label records, in the order of the file.
 */
#include "vr_ui/widgets/keyboard/keyboard_layout.h"

#include "engine/core/json.h"

namespace Views::Keyboard {

std::vector<KeyLabels> ReadKeyboardLayout(const Engine::Path& file) {
    try {
        const auto layout = Engine::ParseJson(Engine::ReadText(file));
        std::vector<KeyLabels> keys;
        // `at` throws for a missing entry, so an incomplete record fails the whole read and is
        // reported with the file's path.
        for (const auto& key : layout.at("Keyboards"))
            keys.push_back({key.at("Key"), key.at("UpperCase"), key.at("LowerCase"), key.at("Symbol")});
        return keys;
    } catch (const nlohmann::json::exception& error) {
        throw Engine::FileError(file, std::string("is not a keyboard layout: ") + error.what());
    }
}

} // namespace Views::Keyboard
