/*
 * Two sources of the texts and node that the info panel shows, behind one interface. One holds
 * finished strings; the other holds an id and asks the translator, so a caller can read either
 * without knowing which it has.
 */
#pragma once

#include "engine/scene/node.h"
#include "foundation/localization/translator.h"

namespace Mobile::Views {

/// Something that the phone's info panel can tell about.
class IPresentable {
public:
    virtual ~IPresentable() = default;
    virtual std::string Name() const = 0;
    virtual std::string NameLat() const = 0;
    virtual std::string Description() const = 0;
    // The node that the texts belong to.
    virtual Engine::Ref<Engine::Node> Transform() const = 0;
};

} // namespace Mobile::Views

namespace Views {

/// Gives back the texts that it was made with.
class PresentableItem final : public Mobile::Views::IPresentable {
public:
    // The strings are final here: a later change of language does not reach them.
    PresentableItem(std::string name, std::string latinName, std::string description,
                    Engine::Ref<Engine::Node> transform)
        : _name(std::move(name)),
          _latinName(std::move(latinName)),
          _description(std::move(description)),
          _transform(std::move(transform)) {}

    std::string Name() const override { return _name; }
    std::string NameLat() const override { return _latinName; }
    std::string Description() const override { return _description; }
    Engine::Ref<Engine::Node> Transform() const override { return _transform; }

private:
    std::string _name, _latinName, _description;
    Engine::Ref<Engine::Node> _transform;
};

/// Looks its name and description up at each read, so that they follow the language.
class PresentableLocalizedItem final : public Mobile::Views::IPresentable {
public:
    // Takes an id in place of a name and a description. The Latin name is still given as finished
    // text, since it is not looked up.
    PresentableLocalizedItem(std::string id, std::string latinName, Engine::Ref<Engine::Node> transform,
                             Engine::Ref<const Localization::Translator> localizationManager)
        : _id(std::move(id)),
          _latinName(std::move(latinName)),
          _transform(std::move(transform)),
          _localizationManager(std::move(localizationManager)) {}

    std::string Name() const override { return _localizationManager->GetRawValue(_id); }
    std::string NameLat() const override { return _latinName; }
    // The description's key is the id with "desc" joined on, with no separator: the id "rib" reads
    // its name from "rib" and its description from "ribdesc".
    std::string Description() const override { return _localizationManager->GetRawValue(_id + "desc"); }
    Engine::Ref<Engine::Node> Transform() const override { return _transform; }

private:
    std::string _id, _latinName;
    Engine::Ref<Engine::Node> _transform;
    // Used without a check by Name and Description, so it must be present whenever either is read.
    Engine::Ref<const Localization::Translator> _localizationManager;
};

} // namespace Views
