// The user's confirmations of document-link settings, in the user's registry hive.
#include "platform/base/registry.h"
#include "vizadu/document/periphery/document_link.h"

bool GedConfirmationsUtilisateur::EstConfirme(const std::string& key) const
{
    // A missing section or key reads as not confirmed; only the value 1 counts.
    const plat::RegKey section = plat::Registry::Open(plat::Hive::CurrentUser, m_section);
    return section.IsValid() && section.GetDword(key, 0) == 1;
}

void GedConfirmationsUtilisateur::Retient(const std::string& key) const
{
    // Creating the section when it is absent lets the first confirmation be stored.
    plat::Registry::Create(plat::Hive::CurrentUser, m_section).SetDword(key, 1);
}

void GedConfirmationsUtilisateur::Branche(GedServices& services) const
{
    // The lambdas hold copies, so the services keep working after this store is destroyed.
    services.estConfirme = [store = *this](const std::string& key) { return store.EstConfirme(key); };
    services.retient = [store = *this](const std::string& key) { store.Retient(key); };
}
