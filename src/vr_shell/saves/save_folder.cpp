/*
 * Keeps scenes as pairs of files in one folder, with the slot's name as the key to both. The JSON
 * file decides whether a slot exists; the picture is an extra whose failure does not fail the
 * operation. Write and Read share a layout of two lines, anatomy first.
 */
#include "vr_shell/saves/save_folder.h"

#include "engine/engine.h"
#include "foundation/localization/localization_manager.h"

#include <fmt/chrono.h>

#include <ranges>

using namespace Engine;

namespace fs = std::filesystem;

SaveFolder::SaveFolder(Engine::Path folder) : _folder(std::move(folder)) {
    RemoveUnfinishedWrites(_folder);
}

std::string SaveFolder::CleanName(std::string text) {
    // Also what other systems refuse, so that slots can be copied to them.
    constexpr std::string_view Refused = R"(/\:*?"<>|)";
    // The character is taken as unsigned, so the bytes of a UTF-8 letter do not count as control
    // characters. "a/b:c" becomes "a_b_c".
    std::ranges::replace_if(
        text, [&](unsigned char c) { return c < ' ' || Refused.find(char(c)) != Refused.npos; }, '_');
    // A name of dots alone, such as "..", would mean a folder, and counts as unusable just as an
    // empty one does.
    return text.find_first_not_of('.') == std::string::npos ? std::string() : text;
}

std::string SaveFolder::NameFor(std::chrono::system_clock::time_point time) {
    const std::tm local = fmt::localtime(std::chrono::system_clock::to_time_t(time));
    // A date as the user's language writes it, with no character that a disk refuses.
    const std::string names = Localization::Translate("Saves_Months");
    std::vector<std::string> months;
    for (auto month : std::views::split(names, ',')) months.emplace_back(month.begin(), month.end());
    // tm_mon counts from 0: March is 2 and takes the third name. A translation without exactly
    // twelve names gives the number instead, here "3".
    const std::string month = months.size() == 12 ? months[local.tm_mon] : std::to_string(local.tm_mon + 1);
    const auto twoDigits = [](int value) { return fmt::format("{:02}", value); };
    // The translated pattern may bring characters of its own, so the finished name is cleaned:
    // "14:05" becomes "14_05".
    return CleanName(Localization::Translate(
        "Saves_SlotName", {std::to_string(local.tm_mday), month, std::to_string(local.tm_year + 1900),
                           twoDigits(local.tm_hour), twoDigits(local.tm_min), twoDigits(local.tm_sec)}));
}

std::vector<std::string> SaveFolder::Names() const {
    std::error_code error;
    fs::create_directories(_folder, error);
    std::vector<std::pair<fs::file_time_type, std::string>> slots;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error))
        if (entry.path().extension() == ".json" && entry.is_regular_file(error))
            slots.emplace_back(entry.last_write_time(error), entry.path().stem());
    // Pairs compare by time first, and by name where the times are equal.
    std::ranges::sort(slots);

    std::vector<std::string> names;
    for (auto& [time, name] : slots) names.push_back(std::move(name));
    return names;
}

bool SaveFolder::Has(const std::string& name) const {
    std::error_code error;
    return fs::exists(SlotPath(name), error);
}

std::string SaveFolder::FreeName(const std::string& name) const {
    std::string free = name;
    // With "A" and "A (2)" taken, the result is "A (3)". The name is free at the time of asking
    // but not reserved.
    for (int number = 2; Has(free); ++number) free = fmt::format("{} ({})", name, number);
    return free;
}

void SaveFolder::Write(const std::string& name, const SavedScene& scene, const Bytes& picture) const {
    if (Has(name)) Log::Info("{} already exists. - overide", SlotPath(name).string());
    // Neither JSON text may contain a line break, since Read takes the first line for the anatomy
    // and the second for the moved items.
    ReplaceFile(SlotPath(name), scene.anatomy.ToJson() + '\n' + scene.movedItems.ToJson() + '\n');
    try {
        ReplaceFile(PicturePath(name), picture);
    } catch (const FileError& error) {
        Log::Warning("The slot is saved without its picture: {}", error.what());
    }
}

SavedScene SaveFolder::Read(const std::string& name) const {
    std::istringstream file(ReadText(SlotPath(name)));
    std::string anatomy, movedItems;
    // Further lines are ignored.
    if (!std::getline(file, anatomy) || !std::getline(file, movedItems))
        throw std::invalid_argument("A slot has two lines");
    return {VR::Models::AnatomyModel::FromJson(anatomy), Models::InteractionModel::FromJson(movedItems)};
}

void SaveFolder::Rename(const std::string& from, const std::string& to) const {
    // A rename can silently replace an existing file, so the target is checked first.
    if (Has(to)) throw FileError(SlotPath(to), "exists already");
    std::error_code error;
    fs::rename(SlotPath(from), SlotPath(to), error);
    if (error) throw FileError(SlotPath(from), "cannot be renamed: " + error.message());
    fs::rename(PicturePath(from), PicturePath(to), error); // There may be none.
}

void SaveFolder::Delete(const std::string& name) const {
    std::error_code error;
    // Removing a file that is not there is no error, so deleting a slot that has already gone
    // succeeds.
    fs::remove(SlotPath(name), error);
    if (error) throw FileError(SlotPath(name), "cannot be deleted: " + error.message());
    fs::remove(PicturePath(name), error);
}
