/*
 * Prints a note on standard error when the default content folder is not named "atlas", and
 * otherwise stays silent.
 */
#include "app/missing_atlas.h"

#include "anatomy_data/pack/content_pack.h"

#include <iostream>

namespace Bench {

void MentionMissingAtlas() {
    if (Database::ContentPack::DefaultFolder().filename() == "atlas") return;
    std::cerr << "There is no atlas, so these figures are for the smaller built-in pack. ./run --atlas fetches it.\n";
}

} // namespace Bench
