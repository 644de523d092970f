#pragma once

#include "anatomy_data/database/anatomy_database_interfaces.h"
#include "content/check/pack_check.h"
#include "content/pack/model_file.h"

namespace Database {
class ContentPack;
}

namespace Content {

/// Holds a pack's model parts against its item tables. It keeps what it has read, since variants share files.
class ModelRules {
public:
    explicit ModelRules(const Database::ContentPack& pack) : _pack(pack) {}

    void CheckVariant(const Database::IAnatomyDatabaseData& data, const Database::SubpartsByItemId& subparts,
                      std::vector<std::string>& problems, std::map<SystemType, CheckReport::Counts>& counts);

private:
    const Database::ContentPack& _pack;
    std::map<Engine::Path, ModelFile> _files;
};

} // namespace Content
