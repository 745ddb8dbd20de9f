// Every message class of the catalogue with its fields, and a filler that gives every field a value of
// its own, for the tests that go over the whole catalogue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libquessa/webservices/types/messages.h"

namespace wstest {

using namespace Corvant::WebServices::Types;

struct CatalogueEntry {
    const char* name;
    std::function<std::unique_ptr<Base>()> make;
    const char* fields;  // in declaration order, separated by blanks
};

const std::vector<CatalogueEntry>& Catalogue();

// The field names of the message in declaration order, separated by blanks.
std::string FieldNames(const Base& message);

// Gives every field of the message a value that is neither its default nor another field's.
void FillMessage(Base& message, int& seed);

}  // namespace wstest
