#pragma once

#include "anatomy/model/anatomy_model.h"
#include "engine/core/files.h"
#include "vr_input/interaction/interaction_model.h"

/// What a save slot holds.
struct SavedScene {
    VR::Models::AnatomyModel anatomy;
    Models::InteractionModel movedItems;
};

/// The save slots on disk. A slot is "<name>.json", with one line for the anatomy and one for the moved items, and a
/// PNG picture beside it, "<name>BG". Whatever fails throws a `FileError` and leaves the other slots as they were.
class SaveFolder {
public:
    /// Clears away what a save that was killed left behind.
    explicit SaveFolder(Engine::Path folder);

    /// `text` as a slot's name, with '_' for what a file name cannot hold. Empty if nothing usable is left.
    static std::string CleanName(std::string text);
    /// The local date and time.
    static std::string NameFor(std::chrono::system_clock::time_point time);

    /// Oldest first.
    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const;
    /// `name`, or if a slot has it, the first free one of "name (2)", "name (3)", ...
    std::string FreeName(const std::string& name) const;
    Engine::Path SlotPath(const std::string& name) const { return _folder / (name + ".json"); }
    Engine::Path PicturePath(const std::string& name) const { return _folder / (name + "BG"); }

    void Write(const std::string& name, const SavedScene& scene, const Engine::Bytes& picture) const;
    /// Throws `std::invalid_argument` for a file that can be read but is no slot.
    SavedScene Read(const std::string& name) const;
    /// Never replaces another slot.
    void Rename(const std::string& from, const std::string& to) const;
    void Delete(const std::string& name) const;

private:
    Engine::Path _folder;
};
