/*
 * Turns the live anatomy state into a snapshot, and a snapshot into JSON and back. `Of` copies the
 * state, with items reduced to their ids; `ToJson` writes it, and `FromJson` starts from a default
 * model and overwrites the fields that the text holds. The `Read` overloads check each value's
 * type before storing it, and report a bad one by throwing through `Refuse`. A key must be spelled
 * alike in `ToJson` and in the reading code, or its field silently falls back to the default.
 */
#include "anatomy/model/anatomy_model.h"

#include "anatomy/model/vr_anatomy_model.h"
#include "engine/core/json.h"

namespace VR::Models {
namespace {

using Json = nlohmann::ordered_json;

// The entries must not be null. The ids come in the set's own order.
std::vector<std::int32_t> IdsOf(const VrAnatomyModel::ItemSet& items) {
    std::vector<std::int32_t> ids;
    for (const Database::AnatomyItem* item : items) ids.push_back(item->Id);
    return ids;
}

// It never returns, so the code after a call can rely on the value having passed its check.
[[noreturn]] void Refuse(const std::string& name, const char* expected) {
    throw std::invalid_argument("The anatomy snapshot is damaged: " + name + " is not " + expected);
}

// Numbers do not pass for flags: a 1 is refused.
void Read(const Json& json, const std::string& name, bool& flag) {
    if (!json.is_boolean()) Refuse(name, "true or false");
    flag = json.get<bool>();
}

/// An id, a level or a member of an enumeration.
template <class Number>
void Read(const Json& json, const std::string& name, Number& number) {
    // Unsigned values are tested first and as such, since a huge one would turn negative if read
    // as signed. So 4294967296 is refused, and so is 3.0, which is not an integer to the parser.
    const bool fits = json.is_number_unsigned()
                          ? std::in_range<std::int32_t>(json.get<std::uint64_t>())
                          : json.is_number_integer() && std::in_range<std::int32_t>(json.get<std::int64_t>());
    if (!fits) Refuse(name, "a 32-bit whole number");
    // The conversion is spelled out because an enumeration does not take a number implicitly.
    number = Number(json.get<std::int32_t>());
}

// Declared ahead for the list template below: lookup through the argument's namespace would not
// find a function in an unnamed one.
void Read(const Json& json, const std::string& name, SerializableSystem& system);

// The name grows on the way down, so a bad id is reported as "an entry of HiddenItems".
template <class Element>
void Read(const Json& json, const std::string& name, std::vector<Element>& list) {
    if (!json.is_array()) Refuse(name, "a list");
    for (const Json& element : json) Read(element, "an entry of " + name, list.emplace_back());
}

// A null counts as missing. Keys that nobody asks for are ignored.
template <class Field>
void ReadMember(const Json& object, const std::string& key, Field& field) {
    const auto member = object.find(key);
    if (member != object.end() && !member->is_null()) Read(*member, key, field);
}

void Read(const Json& json, const std::string& name, SerializableSystem& system) {
    if (!json.is_object()) Refuse(name, "a JSON object");
    ReadMember(json, "SystemType", system.SystemType);
    ReadMember(json, "Faded", system.Faded);
    ReadMember(json, "Highlighted", system.Highlighted);
    ReadMember(json, "Level", system.Level);
}

} // namespace

// The values must follow the order in which the fields are declared.
SerializableSystem SerializableSystem::Of(const AnatomySystemModel& system) {
    return {system.SystemType, system.Faded, system.Highlighted, system.CurrentStructureLevel};
}

AnatomyModel AnatomyModel::Of(const VrAnatomyModel& model) {
    AnatomyModel snapshot{.HiddenItems = IdsOf(model.HiddenAnatomyItems),
                          .HighlightedItems = IdsOf(model.HighlightedAnatomyItems),
                          .DisassembledItems = IdsOf(model.DisassembledAnatomyItems),
                          .DatabaseType = model.ActiveDatabaseType,
                          .AntManMode = model.AntModeEnabled,
                          .Slice = model.SliceEnabled,
                          .SubPartType = model.ActiveSubpartType,
                          .SelectedLocation = model.ActiveLocation};
    // Inactive systems are left out, so their faded, highlighted and level values are not in the
    // snapshot.
    for (const auto& [type, system] : model.AnatomySystemModels)
        if (system.Active) snapshot.ActiveSystems.push_back(SerializableSystem::Of(system));
    return snapshot;
}

AnatomyModel AnatomyModel::FromJson(std::string_view line) {
    const Json json = Engine::ParseJson<Json>(line, false);
    if (!json.is_object()) Refuse("the text", "a JSON object");

    AnatomyModel model;
    ReadMember(json, "HiddenItems", model.HiddenItems);
    ReadMember(json, "HighlightedItems", model.HighlightedItems);
    ReadMember(json, "DisassembledItems", model.DisassembledItems);
    ReadMember(json, "ActiveSystems", model.ActiveSystems);
    ReadMember(json, "DatabaseType", model.DatabaseType);
    ReadMember(json, "AntManMode", model.AntManMode);
    ReadMember(json, "Slice", model.Slice);
    ReadMember(json, "SubPartType", model.SubPartType);
    ReadMember(json, "SelectedLocation", model.SelectedLocation);
    return model;
}

std::string AnatomyModel::ToJson() const {
    // Starts as an array, so that no active systems are written as [] and not as null.
    Json systems = Json::array();
    for (const SerializableSystem& system : ActiveSystems)
        systems.push_back({{"SystemType", system.SystemType},
                           {"Faded", system.Faded},
                           {"Highlighted", system.Highlighted},
                           {"Level", system.Level}});
    // `ordered_json` writes the keys in the order given here, where the library's default type
    // would sort them.
    const Json json{{"HiddenItems", HiddenItems},
                    {"HighlightedItems", HighlightedItems},
                    {"DisassembledItems", DisassembledItems},
                    {"ActiveSystems", systems},
                    {"DatabaseType", DatabaseType},
                    {"AntManMode", AntManMode},
                    {"Slice", Slice},
                    {"SubPartType", SubPartType},
                    {"SelectedLocation", SelectedLocation}};
    return json.dump();
}

} // namespace VR::Models
