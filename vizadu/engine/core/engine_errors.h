// Error numbers of the accounting engine. Engine functions return 0 or one of these string-table
// numbers; the text is the string of that number in the program's string table.
#pragma once

namespace engine {

// The constant's name for an error number ("ERR_..."), or nullptr when the number is not an engine
// error. Log lines and failing tests print it beside the number.
const char* ErrorName(int error);

}  // namespace engine

// Engine core: records, amounts, posting, chart, balances, selections
namespace engine {

// Entry content
inline constexpr int ERR_DATE_MANQUANTE = 41000;  // entry without date
inline constexpr int ERR_DEBIT_MANQUANT = 41002;  // entry without debit account
inline constexpr int ERR_CREDIT_MANQUANT = 41003;  // entry without credit account
inline constexpr int ERR_LIBELLE_MANQUANT = 41012;  // entry without text
inline constexpr int ERR_MONTANT_MANQUANT = 41013;  // zero amount where none is allowed
inline constexpr int ERR_MEMES_COMPTES = 41050;  // same account on both sides
inline constexpr int ERR_ANALYTIQUE_SANS_RESULTAT = 41051;  // cost-centre code without expense or revenue account

// Account usability on entries (debit / credit)
inline constexpr int ERR_DEBIT_INEXISTANT = 41004;  // debit account does not exist
inline constexpr int ERR_CREDIT_INEXISTANT = 41005;  // credit account does not exist
inline constexpr int ERR_DEBIT_TITRE = 41006;  // debit account is a title
inline constexpr int ERR_CREDIT_TITRE = 41007;  // credit account is a title
inline constexpr int ERR_DEBIT_GROUPE = 41008;  // debit account is a group
inline constexpr int ERR_CREDIT_GROUPE = 41009;  // credit account is a group
inline constexpr int ERR_DEBIT_BLOQUE = 41010;  // debit account is blocked
inline constexpr int ERR_CREDIT_BLOQUE = 41011;  // credit account is blocked
inline constexpr int ERR_DEBIT_MIROIR = 41017;  // debit account is a mirror
inline constexpr int ERR_CREDIT_MIROIR = 41018;  // credit account is a mirror
inline constexpr int ERR_CREDIT_RESULTAT_INTER = 41027;  // credit account is an intermediate result
inline constexpr int ERR_DEBIT_RESULTAT_INTER = 41028;  // debit account is an intermediate result
inline constexpr int ERR_DEBIT_BOUCLEMENT = 41035;  // debit account serves a closing
inline constexpr int ERR_CREDIT_BOUCLEMENT = 41036;  // credit account serves a closing

// Cost centres and quantities of entries
inline constexpr int ERR_ANALYTIQUE_DEBIT_OBLIGATOIRE = 41335;  // debit account requires a cost-centre code
inline constexpr int ERR_ANALYTIQUE_DEBIT_DIFFERENT = 41336;  // code differs from the debit account's imposed code
inline constexpr int ERR_ANALYTIQUE_CREDIT_OBLIGATOIRE = 41337;  // credit account requires a cost-centre code
inline constexpr int ERR_ANALYTIQUE_CREDIT_DIFFERENT = 41338;  // code differs from the credit account's imposed code
inline constexpr int ERR_QUANTITE_DEBIT_OBLIGATOIRE = 41341;  // debit account requires a quantity
inline constexpr int ERR_QUANTITE_DEBIT_INTERDITE = 41342;  // debit account forbids a quantity
inline constexpr int ERR_QUANTITE_CREDIT_OBLIGATOIRE = 41343;  // credit account requires a quantity
inline constexpr int ERR_QUANTITE_CREDIT_INTERDITE = 41344;  // credit account forbids a quantity
inline constexpr int ERR_ANALYTIQUE_CREDIT_INTERDIT = 41375;  // credit account forbids a cost-centre code
inline constexpr int ERR_ANALYTIQUE_DEBIT_INTERDIT = 41376;  // debit account forbids a cost-centre code

// Chart of accounts
inline constexpr int ERR_GROUPE_CIRCULAIRE = 41024;  // group chain would loop, or a damaged chain loops
inline constexpr int ERR_NUMERO_MANQUANT = 41100;  // account without number
inline constexpr int ERR_NUMERO_EXISTANT = 41101;  // account number exists
inline constexpr int ERR_TITRE_MANQUANT = 41102;  // account without title
inline constexpr int ERR_TYPE_UTILISE = 41105;  // kind of a used account cannot change
inline constexpr int ERR_DOIT_ETRE_GROUPE = 41106;  // account named as group must stay a group
inline constexpr int ERR_GROUPE_INEXISTANT = 41107;  // group account does not exist
inline constexpr int ERR_GROUPE_PAS_GROUPE = 41108;  // group account is no group
inline constexpr int ERR_BOUCLE_INEXISTANT = 41110;  // closing account does not exist
inline constexpr int ERR_BOUCLE_TITRE = 41111;  // closing account is a title
inline constexpr int ERR_BOUCLE_GROUPE = 41112;  // closing account is a group
inline constexpr int ERR_ORDRE_INCORRECT = 41113;  // order outside 1..9
inline constexpr int ERR_NUMERO_NON_MODIFIABLE = 41115;  // number of a used account cannot change
inline constexpr int ERR_BOUCLE_DOIT_ETRE_VIDE = 41116;  // group or title with a closing account
inline constexpr int ERR_COURS_SYNTAXE = 41117;  // VAT account and rate text unreadable
inline constexpr int ERR_BOUCLE_SUR_LUI_MEME = 41120;  // account closed into itself
inline constexpr int ERR_MIROIR_EXISTANT = 41121;  // another mirror pairs with the same partner
inline constexpr int ERR_GROUPE_LUI_MEME = 41123;  // group equals the account's own number
inline constexpr int ERR_BOUCLE_RESULTAT_INTER = 41126;  // closing account is an intermediate result
inline constexpr int ERR_SUPPRESSION_IMPOSSIBLE = 41150;  // used account cannot be deleted
inline constexpr int ERR_SUPPRESSION_QM = 41347;  // account protected in files of the integrated suite

// Any operation
inline constexpr int ERR_FICHIER_PROTEGE = 41201;  // changing a file opened read-only
inline constexpr int ERR_MEMOIRE_PLEINE = 41206;  // allocation failed
inline constexpr int ERR_TROP_DE_DECIMALES = 41225;  // amount text with more decimals than allowed

}  // namespace engine

// Identified records: cost centres, periods, journals
namespace engine {

// A distribution line would lead the code back to itself, directly or through other codes.
inline constexpr int ERR_REPARTITION_CIRCULAIRE = 41386;

}  // namespace engine

// Document: members, life cycle, state, filters, periods, balances
namespace engine {

inline constexpr int ERR_CATEGORIE_INCORRECTE = 41103;  // category text unknown, ambiguous or unsuitable
inline constexpr int ERR_PERIODE_IMPUTATION = 41339;    // imputation-period index beyond those in use

}  // namespace engine

// Document services: lookups, input, settings, texts, rights, verification
namespace engine {

inline constexpr int ERR_MONTANT_INCORRECT = 41014;   // amount unreadable or out of range, or a decimals change overflows
inline constexpr int ERR_DATE_GELEE = 41153;          // date inside the frozen period
inline constexpr int ERR_DATE_APRES_PELLON = 41154;   // date after the payroll link's boundary
inline constexpr int ERR_DATE_AVANT_PELLON = 41155;   // date inside the period locked by the payroll link
inline constexpr int ERR_DATE_A_DONNER = 41327;       // a date must be given

}  // namespace engine

// Entry road: storing, changing, multiple entries, marks, groups
namespace engine {

inline constexpr int ERR_ASSIGNATION_PROGRAMMES = 41400;       // marked entries of other programs keep their text
inline constexpr int ERR_EFFACE_GROUPE_PROGRAMMES = 41401;     // their group cannot be cleared
inline constexpr int ERR_EFFACE_REFERENCE_PROGRAMMES = 41402;  // their reference cannot be cleared
inline constexpr int ERR_ECRITURE_BLOQUEE = 41151;             // a blocked entry can be neither changed nor removed
inline constexpr int ERR_ORIGINE_FACTURATION = 41278;          // the entry comes from the invoicing program
inline constexpr int ERR_ORIGINE_SALAIRES = 41279;             // from the payroll program
inline constexpr int ERR_ORIGINE_BANKING = 41605;              // from the banking program
inline constexpr int ERR_DEBIT_CACHE = 41021;                  // debit account hidden by the account filter
inline constexpr int ERR_CREDIT_CACHE = 41022;                 // credit account hidden by the account filter
inline constexpr int ERR_ORIGINE_FUSION = 41156;               // the entry came from another accounting by a merge
inline constexpr int ERR_DEUX_PIECES_JOINTES = 41493;          // both lines to join carry an attachment

}  // namespace engine
