// The VAT set-up of a new accounting file: the wizard's VAT answers (or the QM command line's VAT
// code) turned into the file's VAT method, basis and periodicity; for the net-tax-rate and flat-rate
// methods the rates, the re-coding of the chart and the extra rate codes; which codes stay active.
#pragma once

#include <string>
#include <vector>

class CVedrinDoc;

namespace newfile {

// VAT methods of the wizard.
enum MethodeTVA : int { kMethodeEffective = 0, kMethodeTauxNet = 1, kMethodeForfaitaire = 2, kSansTVA = 3 };

// Sets the method, basis and periodicity (0 monthly, 1 quarterly, 2 half-yearly). withoutVat is read
// (1 forces the no-VAT case) and written back. 0; or 41462 when the model lacks the keys the
// net-tax-rate set-up needs: the file's VAT state is then put back as it was before the call, so
// that no half-made net-tax-rate set-up remains.
int SetMethodeTVA(CVedrinDoc& doc, int& withoutVat, int method, int severalRates, int received,
                  const std::vector<float>& ratesBefore, const std::vector<float>& ratesAfter, int periodicity);

// The net-tax codes from the model keys: 0 or 41462 (the rates of the lists are then already set).
int InitCodesTDFN(CVedrinDoc& doc, int severalRates, const std::vector<float>& ratesBefore,
                  const std::vector<float>& ratesAfter);
// Extra rate codes TAUX3.. (or SATZ3..) for the non-zero net-tax rates from the third on.
void CreeCodesTDFNSupplementaires(CVedrinDoc& doc, int count);
// Hides the accounts of the VAT codes; under the net-tax-rate method shows those of the net-tax codes.
void CacheComptesTVA(CVedrinDoc& doc);
// Switches every code whose name, or whose equivalent's name, is the name on or off.
void SetTVACodeActif(CVedrinDoc& doc, const std::string& name, int active);
// Reduces the codes' texts to the language, without fallback.
void TraduitCodesTVA(CVedrinDoc& doc, int language);
// Every code with an alternative takes its alternative's name; done twice, the codes are as before.
void UtiliseCodesTVAAlternatifs(CVedrinDoc& doc);

}  // namespace newfile
