/*
 * Reads and writes the company's identity texts in a fixed order and answers questions on the UID
 * and on completeness. When writing, the texts can be swapped for anonymised ones.
 */
#include "vizadu/engine/records/company_info.h"

#include "platform/base/archive.h"
#include "vizadu/text/text_words.h"

namespace {

void SerializeTexts(plat::Archive& ar, std::initializer_list<std::string*> texts, bool anonymize)
{
    // The initializer-list order is the archive order, so reading and writing must pass the same
    // list.
    for (std::string* text : texts) {
        if (ar.IsStoring()) ar.WriteString(vizui::AnonymizeText(*text, anonymize));
        else ar.ReadString(*text);
    }
}

}  // namespace

int CompanyInfo::SerializeAddress(plat::Archive& ar, bool anonymize)
{
    SerializeTexts(ar, {&name, &street, &postcode, &town, &country, &legalForm}, anonymize);
    return 0;
}

int CompanyInfo::SerializeIdentity(plat::Archive& ar, bool anonymize)
{
    if (ar.IsStoring()) ar.WriteString(anonymize ? std::string(kAnonymizedUID) : uid);
    else ar.ReadString(uid);
    SerializeTexts(ar, {&vatContactName, &vatContactPhone}, anonymize);
    return 0;
}

std::string CompanyInfo::GetUIDDigits() const
{
    std::string digits;
    // Starting at index 4 skips the prefix and the dash: "CHE-123.456.789" gives "123456789", and
    // a UID of four characters or fewer gives an empty string.
    for (std::size_t i = 4; i < uid.size(); ++i)
        if (uid[i] >= '0' && uid[i] <= '9') digits += uid[i];
    return digits;
}

bool CompanyInfo::IsComplete() const
{
    return !name.empty() && !street.empty() && !town.empty() && !legalForm.empty();
}
