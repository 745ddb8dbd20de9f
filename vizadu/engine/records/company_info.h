// The identity of the company whose books the file holds: address part (texts 1 to 6) and identity
// part (UID and VAT contact, texts 7 to 9), with their archive forms and the anonymised copy.
#pragma once

#include <string>

namespace plat {
class Archive;
}

struct CompanyInfo {
    std::string name;            // "Entreprise.Nom", COMPANYNAME
    std::string street;          // "Entreprise.Adresse", COMPANYSTREET
    std::string postcode;        // "Entreprise.NPA", COMPANYNPA
    std::string town;            // "Entreprise.Localité", COMPANYCITY
    std::string country;         // COMPANYCOUNTRY
    std::string legalForm;       // COMPANYTYPE
    std::string uid;             // COMPANYUID: CHE-nnn.nnn.nnn or ADM-nnn.nnn.nnn
    std::string vatContactName;  // COMPANYVATCONTACTNAME
    std::string vatContactPhone; // COMPANYVATCONTACTPHONE

    // The UID an anonymised copy carries, whatever the file holds.
    static constexpr const char* kAnonymizedUID = "CHE-999.999.996";

    // Six strings, texts 1 to 6; anonymise replaces every non-blank text by "Anonymized" when writing.
    int SerializeAddress(plat::Archive& ar, bool anonymize);
    // Three strings, texts 7 to 9; anonymising writes kAnonymizedUID and anonymises the contact.
    int SerializeIdentity(plat::Archive& ar, bool anonymize);

    std::string GetUID() const { return uid; }
    std::string GetUIDPrefix() const { return uid.substr(0, 3); }
    // The digits after the first four characters ("CHE-"); other characters dropped.
    std::string GetUIDDigits() const;
    // Name, street, town and legal form are filled (postcode and country may be empty).
    bool IsComplete() const;
};
