// The VAT repairs of an opened file, with the state they read from the loaded document: its rate
// sets, the day of the rate change and the switches the file stores with them.
//
// The file's VAT codes, statement form, statement definitions and saved statements are still kept as
// the bodies the file held until their owners read them into the document. While a file's codes are
// kept that way, the steps that judge codes (and entries and accounts by their codes) stay out, and the
// steps on the form and the definitions wait for the document to hold them.
#pragma once

#include "vizadu/fileformat/repairs/vat_repairs.h"

class CVedrinDoc;

namespace fileformat {
class AfterLoadPass;
}

// The state of the VAT steps, read from the loaded document. The period is the current one of the
// shown presentation, each open end taken from the accounting year. The rate sets follow the file's
// method (option 0x80000).
EtatTVAChargement EtatTVADuDocument(CVedrinDoc& doc);

// Registers the VAT repairs of the after-load pass with the state of the document being loaded.
void RegisterDocumentVatRepairs(fileformat::AfterLoadPass& pass);

// The VAT repairs of the shorter sequence of old files: the rate kinds of the entries, then their
// codes and rates.
void RepairOldFileVat(CVedrinDoc& doc);
