/*
 * Takes the placement of moved items off the scene and turns the list into one line of JSON and
 * back. ToJson writes the same keys that FromJson asks for, so a key changed in one must change in
 * the other. A missing key, a wrong type or a bad id fails the whole line, while a number too
 * large for a float spoils just its own entry.
 */
#include "vr_input/interaction/interaction_model.h"

#include "engine/core/json.h"
#include "vr_input/interaction/interactive_object.h"

using namespace Engine;

namespace Models {
namespace {

using Json = nlohmann::ordered_json;

Json Write(Vec3 vector) {
    return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

Json Write(Quat rotation) {
    return {{"x", rotation.x}, {"y", rotation.y}, {"z", rotation.z}, {"w", rotation.w}};
}

/// What no float can hold reads as infinite, so that its entry is skipped when the snapshot is applied.
float ReadFloat(const Json& json) {
    // The JSON library writes NaN and infinity as null, so a broken pose comes back as infinite,
    // as does 1e39, which exceeds the largest float of about 3.4e38.
    const bool fits = !json.is_null() && std::abs(json.get<double>()) <= std::numeric_limits<float>::max();
    return fits ? json.get<float>() : std::numeric_limits<float>::infinity();
}

Vec3 ReadVector(const Json& json) {
    return {ReadFloat(json.at("x")), ReadFloat(json.at("y")), ReadFloat(json.at("z"))};
}

std::uint32_t ReadId(const Json& json) {
    // Negative and fractional numbers are refused, and so is 4294967296. 4294967295 passes, since
    // it is NoParent.
    if (!json.is_number_unsigned() || json.get<std::uint64_t>() > SerializableObject::NoParent)
        throw std::invalid_argument("The moved items are not valid: " + json.dump() + " is not an id");
    return json.get<std::uint32_t>();
}

} // namespace

SerializableObject SerializableObject::Of(const Views::IPickable& item) {
    const Node& node = item.Transform();
    // Under an unsynced carrier of local scale 2, an item of local scale 0.5 is written with scale
    // 1 and no parent.
    const auto carrier = node.Parent() ? node.Parent()->Get<Views::InteractiveObject>() : nullptr;
    // A carrier that only this device knows, such as a manipulation sphere, will not be there when this is loaded.
    if (carrier && !carrier->IsSynced())
        return {item.Id(), NoParent, node.Position(), node.Rotation(), node.LocalScale() * node.Parent()->LocalScale()};
    return {item.Id(), carrier ? carrier->Id() : NoParent, node.Position(), node.Rotation(), node.LocalScale()};
}

InteractionModel InteractionModel::FromJson(std::string_view line) try {
    InteractionModel model;
    for (const Json& entry : Engine::ParseJson<Json>(line).value("MovedObjects", Json::array())) {
        const Json& rotation = entry.at("Rotation");
        // The quaternion takes w first, then x, y and z as a vector.
        model.MovedObjects.push_back(
            {ReadId(entry.at("Id")), ReadId(entry.at("Parent")), ReadVector(entry.at("Position")),
             Quat(ReadFloat(rotation.at("w")), ReadVector(rotation)), ReadVector(entry.at("Scale"))});
    }
    return model;
} catch (const Json::exception& error) {
    throw std::invalid_argument(std::string("The moved items are not valid: ") + error.what());
}

std::string InteractionModel::ToJson() const {
    Json entries = Json::array();
    for (const SerializableObject& item : MovedObjects)
        entries.push_back({{"Id", item.Id},
                           {"Parent", item.Parent},
                           {"Position", Write(item.Position)},
                           {"Rotation", Write(item.Rotation)},
                           {"Scale", Write(item.Scale)}});
    return Json{{"MovedObjects", std::move(entries)}}.dump();
}

} // namespace Models
