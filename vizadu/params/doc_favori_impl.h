// Template bodies of doc_favori.h.
#pragma once

#include "vizadu/params/param_archive_internal.h"

// Ser reads or writes depending on the archive, so one body serves both directions; with own = 4,
// ownBytes handles 4 bytes and the loop 56, keeping the base part at 60 bytes.
template <typename F>
void CDocFavori::SerializeBaseWith(CDualArchive& ar, std::size_t own, F&& ownBytes)
{
    ownBytes();
    for (std::size_t i = 0; i + own < kReserveBytes; ++i) params::detail::Ser(ar, m_Reserve[i]);
    std::string id = m_strId;
    params::detail::Ser(ar, id);
    if (!ar.IsStoring() && !id.empty()) m_strId = id;
    for (std::string& text : m_strReserve) params::detail::Ser(ar, text);
}
