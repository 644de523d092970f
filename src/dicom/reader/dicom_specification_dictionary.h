#pragma once

#include "dicom/reader/dicom_element_tag.h"
#include "dicom/reader/dicom_transfer_syntax.h"

#include <iosfwd>

/// The process's dictionary of tags and transfer syntaxes. The first `DicomReader` loads it. Safe on any thread.
namespace Tarvik::Dicom::Reader::Model::DicomSpecificationDictionary {

bool IsInitialized();

/// Replaces the tags. Throws `DicomError` for a faulty document or a duplicate tag, and then changes nothing.
void InitializeDictionaries(std::istream& xml);

/// The entries of a document, in its order. Those whose tag is a range, such as 60xx, are left out.
std::vector<DicomElementTag> GetDicomDataElementTags(std::istream& xml);

/// Null for what is not listed. The results live as long as the process.
const DicomElementTag* TryGetTag(DicomElementTagKey key);
const DicomTransferSyntax* TryGetDicomTransferSyntax(std::string_view uid);

} // namespace Tarvik::Dicom::Reader::Model::DicomSpecificationDictionary
