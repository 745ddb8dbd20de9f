// Copying kept bodies value by value from one dual archive to another, in the record forms of their
// owners: reading past a body to keep its bytes, and writing a kept body anonymised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/fileformat/archive/dual_archive.h"

namespace fileformat::detail {

// Reads each value from `in` and writes it to `out` in the same form.
class BodyCopier {
public:
    BodyCopier(CDualArchive& in, CDualArchive& out) : in_(in), out_(out) {}
    std::uint8_t Byte();
    std::uint16_t Word();
    std::uint32_t Dword();
    float Float();
    std::string String();
    // A string that an anonymised copy replaces by the placeholder.
    void PersonalString(bool anonymise);
    void WordArray();

private:
    CDualArchive& in_;
    CDualArchive& out_;
};

// The formula lines of a VAT statement definition.
void CopyFormulesTVA(BodyCopier& c);
// The saved VAT statements: WORD count, then the statements (files from version 75).
void CopyDecomptes(BodyCopier& c, bool withSets, bool anonymise);
// The attachment sets: next id, count, then the set records.

// A binary body read past in the file archive: the bytes of what `copy` went through.
template <class F>
std::vector<std::uint8_t> CaptureBinary(plat::Archive& ar, F&& copy)
{
    plat::MemFile file;
    plat::Archive store(file, plat::Archive::Mode::kStore);
    CDualArchive in, out;
    in.Init(ar, CDualArchive::kBinary);
    out.Init(store, CDualArchive::kBinary);
    BodyCopier c(in, out);
    copy(c);
    store.Close();
    return file.Detach();
}

// Writes kept bytes into the file archive through `copy` (so that it may change them on the way).
template <class F>
void RewriteBinary(plat::Archive& ar, const std::vector<std::uint8_t>& bytes, F&& copy)
{
    plat::MemFile file(bytes);
    plat::Archive load(file, plat::Archive::Mode::kLoad);
    CDualArchive in, out;
    in.Init(load, CDualArchive::kBinary);
    out.Init(ar, CDualArchive::kBinary);
    BodyCopier c(in, out);
    copy(c);
}

// The text of a text block passed through `copy`.
template <class F>
std::string RewriteText(const std::string& text, F&& copy)
{
    plat::MemFile empty, sink;
    plat::Archive load(empty, plat::Archive::Mode::kLoad);
    plat::Archive store(sink, plat::Archive::Mode::kStore);
    CDualArchive in, out;
    in.Init(load, CDualArchive::kText);
    in.SetInputText(text);
    out.Init(store, CDualArchive::kText);
    BodyCopier c(in, out);
    copy(c);
    return out.GetText();
}

}  // namespace fileformat::detail
