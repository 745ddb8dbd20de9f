// A document with an engine core, a small chart and two foreign currencies, for the presentation tests.
#pragma once

#include <gtest/gtest.h>

#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/tests/fixture.h"

namespace prestest {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

class PresDoc : public doctest::DocWithCore {
protected:
    // Posts an entry into the books without the entry line's checks.
    void Post(Ecriture e)
    {
        int position = -1;
        OptionsAjout options;
        options.skipChecks = true;
        ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e, options), 0)
            << e.debitAccount << " / " << e.creditAccount;
    }
};

}  // namespace prestest
