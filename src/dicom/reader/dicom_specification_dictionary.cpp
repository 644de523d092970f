/*
 * Parses the XML dictionary into a table of tags and publishes it through one atomic pointer, so
 * that lookups take no lock. InitializeDictionaries builds the whole table privately and then
 * swaps it in, while TryGetTag reads whichever table is current and hands out pointers into it.
 * Before the first load a tag lookup gives null, but transfer syntaxes are constants and need no
 * load.
 */
#include "dicom/reader/dicom_specification_dictionary.h"

#include "dicom/reader/dicom_error.h"
#include "engine/text/numbers.h"
#include "foundation/common/number_text.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace Tarvik::Dicom::Reader::Model::DicomSpecificationDictionary {
namespace {

/// Never freed, not even when replaced: elements point into it, and workers may outlive `main`.
struct TagTable {
    std::unordered_map<DicomElementTagKey, DicomElementTag, DicomElementTagKey::Hash> tags;
    // Links each table to the one it displaced, so that old tables stay reachable from `current`.
    const TagTable* replaced = nullptr;
};
std::atomic<const TagTable*> current;

const char* Required(pugi::xml_node tag, const char* name) {
    const auto attribute = tag.attribute(name);
    if (!attribute) throw DicomError(fmt::format("An entry of the DICOM dictionary has no \"{}\".", name));
    return attribute.value();
}

// A range such as 60xx is no number in base 16 and gives nothing, which is how its entry comes to
// be skipped.
std::optional<std::uint16_t> ParseHexadecimal(std::string_view text) {
    return Engine::ParseNumber<std::uint16_t>(Common::Numbers::Trim(text), 16);
}

// Splits at slashes and drops unknown codes and repeats, so "US/SS/US" gives US and SS. The result
// is never empty: a missing or unknown text gives a single None.
std::vector<DicomVr> ParseVrs(const char* text) {
    std::vector<DicomVr> vrs;
    std::istringstream codes(text);
    for (std::string code; std::getline(codes, code, '/');)
        if (const DicomVr vr = DicomVrExt::Parse(code); vr != DicomVr::None && std::ranges::count(vrs, vr) == 0)
            vrs.push_back(vr);
    if (vrs.empty()) vrs.push_back(DicomVr::None);
    return vrs;
}

std::optional<DicomElementTag> GetDicomDataElementTag(pugi::xml_node tag) {
    const auto group = ParseHexadecimal(Required(tag, "group"));
    // A group that is a range ends the parsing here, so the other attributes of such an entry are
    // not even required.
    const auto element = group ? ParseHexadecimal(Required(tag, "element")) : std::nullopt;
    if (!element) return std::nullopt;
    return DicomElementTag{.key = {*group, *element},
                           .implicitVr = ParseVrs(tag.attribute("vr").value()),
                           .multiplicity = Required(tag, "vm"),
                           .keyword = Required(tag, "keyword"),
                           .name = tag.text().get()};
}

} // namespace

bool IsInitialized() {
    // A loaded table without entries counts as not initialized.
    const TagTable* table = current;
    return table && !table->tags.empty();
}

std::vector<DicomElementTag> GetDicomDataElementTags(std::istream& xml) {
    pugi::xml_document document;
    if (const auto result = document.load(xml); !result)
        throw DicomError(fmt::format("The DICOM dictionary cannot be read: {}.", result.description()));
    const auto root = document.child("dictionary");
    if (!root) throw DicomError("The DICOM dictionary has no \"dictionary\" element.");

    std::vector<DicomElementTag> entries;
    for (const auto tag : root.children("tag"))
        if (auto entry = GetDicomDataElementTag(tag)) entries.push_back(std::move(*entry));
    return entries;
}

void InitializeDictionaries(std::istream& xml) {
    TagTable table;
    for (auto& entry : GetDicomDataElementTags(xml)) {
        // Copied first, because the call below moves the entry away and the message still needs
        // the key.
        const DicomElementTagKey key = entry.key;
        // The table is still local here, so throwing leaves the current one in place.
        if (!table.tags.emplace(key, std::move(entry)).second)
            throw DicomError(fmt::format("The DICOM dictionary lists ({:04X},{:04X}) twice.", key.GroupNumber(),
                                         key.ElementNumber()));
    }
    auto* kept = new TagTable(std::move(table));
    kept->replaced = current.exchange(kept);
}

const DicomElementTag* TryGetTag(DicomElementTagKey key) {
    // Loaded once, so that the search and the comparison with end() use the same table even if
    // another thread swaps it in between.
    const TagTable* table = current;
    if (!table) return nullptr;
    const auto found = table->tags.find(key);
    return found == table->tags.end() ? nullptr : &found->second;
}

// The match is exact, so a uid with a trailing padding byte finds nothing.
const DicomTransferSyntax* TryGetDicomTransferSyntax(std::string_view uid) {
    for (const auto* syntax : {&DicomTransferSyntax::LittleEndianExplicitVr,
                               &DicomTransferSyntax::LittleEndianImplicitVr, &DicomTransferSyntax::BigEndianExplicitVr})
        if (syntax->uid == uid) return syntax;
    return nullptr;
}

} // namespace Tarvik::Dicom::Reader::Model::DicomSpecificationDictionary
