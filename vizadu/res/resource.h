// Resource ids of the accounting program: strings with a meaning of their own, commands and dialog
// templates. Read by the resource compiler and by C++ code alike; ids without a name here are used
// as plain numbers.
#pragma once

// Strings
#define IDS_APP_TITLE                            2      // window title of the program
#define IDS_SHORTCUT_SAVE                        1000   // the save command's shortcut in the new and the old key scheme
#define IDS_SHORTCUT_PRINT                       1001   // the print command's shortcut in both schemes
#define IDS_SHORTCUT_FIND_NEXT                   1002   // the next-found command's shortcut in both schemes
#define IDS_SHORTCUT_FIND_PREVIOUS               1003   // the previous-found command's shortcut in both schemes
#define IDS_WINDOW_LIST_TITLE                    32914  // title of the list of open windows
#define IDS_TITLE_JOURNAL                        40000  // "Journal"
#define IDS_TITLE_CHART                          40001  // "Plan comptable"
#define IDS_TITLE_TRIAL_BALANCE                  40002  // "Balance de vérification"
#define IDS_TITLE_ACCOUNT                        40003  // "Compte "
#define IDS_CENTRE_COLUMN_DATE                   40010  // "Date" over the entries' dates
#define IDS_CENTRE_COLUMN_PIECE                  40013  // "Pièce"
#define IDS_CENTRE_COLUMN_TEXT                   40014  // "Libellé"
#define IDS_COLUMN_BUDGET                        40028  // "Budget"
#define IDS_COLUMN_CURRENCY                      40029  // "Monnaie"
#define IDS_COLUMN_BUDGET_NEXT                   40037  // "Budget +1\nBudget futur"
#define IDS_COLUMN_COST_CENTRE                   40038  // "Analyt."
#define IDS_COLUMN_QUANTITY                      40039  // "Quantité"
#define IDS_COLUMN_PERIOD                        40049  // "Période"
#define IDS_HEADING_ASSETS                       40050  // "Actif"
#define IDS_HEADING_LIABILITIES                  40054  // "Passif"
#define IDS_TITLE_QUANTITIES                     40057  // "Quantités"
#define IDS_HEADING_EXPENSES                     40060  // "Charges"
#define IDS_HEADING_REVENUE                      40064  // "Produits"
#define IDS_COLUMN_GROUP                         40067  // "Groupe"
#define IDS_COLUMN_REFERENCE                     40068  // "Réf."
#define IDS_TITLE_MUNICIPAL_OVERVIEW             40113  // "Aperçu du COMPTE ADMINISTRATIF"
#define IDS_TITLE_EXCHANGE_DIFFERENCES           40117  // "Différences de change"
#define IDS_TITLE_VAT_SUMMARY                    40119  // "Résumé TVA"
#define IDS_TITLE_BY_VAT_CODES                   40121  // "par codes TVA"
#define IDS_TITLE_BY_ACCOUNTS                    40122  // "par comptes"
#define IDS_TITLE_BUDGET                         40123  // "Budget"
#define IDS_TITLE_JOURNAL_BALANCE                40125  // "Balance du journal"
#define IDS_CENTRE_COLUMN_ACCOUNT                40126  // "Compte"
#define IDS_CENTRES_NOT_DISTRIBUTED              40137  // "Code de répartition non répartis": notice when distributing is off
#define IDS_TITLE_CENTRE_BUDGET                  40140  // "Budget des codes analytiques"
#define IDS_BY_POSTING_PERIODS                   40146  // "Par périodes d'imputation"
#define IDS_TITLE_QUANTITIES_PRESENTATION        40147  // "Quantités" of the quantities presentation
#define IDS_TITLE_CENTRE_BUDGET_BY_ACCOUNTS      40152  // "Budget des codes analytiques par comptes"
#define IDS_REFERENCE_LABEL                      40154  // "Ref"
#define IDS_GROUP_LABEL                          40155  // "Groupe"
#define IDS_RESULT_TOTAL                         40163  // "Total" row of an income-statement group
#define IDS_CATEGORY_ASSETS                      40200  // "Actif"
#define IDS_CATEGORY_LIABILITIES                 40201  // "Passif"
#define IDS_CATEGORY_EXPENSE                     40202  // "Charge"
#define IDS_CATEGORY_REVENUE                     40203  // "Produit"
#define IDS_CATEGORY_OPERATING                   40204  // "Exploit"
#define IDS_CATEGORY_PLUS                        40205  // "+" joining two categories
#define IDS_CATEGORY_BALANCE_MARK                40206  // "(B)": a category of the balance sheet
#define IDS_CATEGORY_PL_MARK                     40207  // "(PP)": a category of the profit and loss
#define IDS_CATEGORY_INCOME                      40208  // "Revenu"
#define IDS_CATEGORY_SPENDING                    40209  // "Dépense"
#define IDS_CENTRE_COLUMN_TITLE                  40211  // "Titre"
#define IDS_VERSION_LONG                         40213  // "Version %d.%d.%03d"
#define IDS_CATEGORY_RECEIPT                     40216  // "Recette"
#define IDS_MIRROR_PREFIX                        40219  // "Mir:" before a mirror account
#define IDS_VERSION_LETTER                       40235  // "Version %d.%d%c"
#define IDS_CATEGORY_DEBIT_CREDIT                40240  // "DC": a category on both sides
#define IDS_ACCOUNT_NONE                         40300  // "(aucun)" in the place of an account
#define IDS_ACCOUNT_MULTIPLE                     40301  // "..." in the place of several accounts
#define IDS_MOVEMENT                             40400  // "Mouvement"
#define IDS_DIFFERENCE_OVERDRAWN                 40401  // "Différence (découvert)" of a statement
#define IDS_DIFFERENCE_CAPITAL                   40402  // "Différence (capital)"
#define IDS_DIFFERENCE_PROFIT                    40403  // "Différence (bénéfice)"
#define IDS_DIFFERENCE_LOSS                      40404  // "Différence (perte)"
#define IDS_LEVEL_INDENT                         40405  // " > " before a title, per level
#define IDS_AMOUNT_INDENT                        40406  // two blanks before an amount, per level
#define IDS_CLOSING                              40412  // "Bouclement"
#define IDS_OPENING_BALANCE                      40413  // "Solde à nouveau"
#define IDS_DISCOUNT                             40419  // "Escompte"
#define IDS_JOURNAL_ALL_ENTRIES                  40420  // "+ toutes les écritures"
#define IDS_CELL_INDENT                          40421  // three blanks before an indented cell text
#define IDS_SUBTITLE_BALANCE                     40424  // "  Solde: " before an account's balance in a subtitle
#define IDS_JOURNAL_COMMON_ENTRIES               40427  // "+ écritures dans tous les journaux"
#define IDS_SUBTITLE_BUDGET                      40432  // "  Budget: " before the budget
#define IDS_SUBTITLE_BUDGET_NEXT                 40433  // label of the next year's budget
#define IDS_SUBTITLE_PREVIOUS                    40434  // "  Précédent: " before the previous amount
#define IDS_CARRY_FORWARD_TEXT                   40445  // "Virement résultat de l'année précédente"
#define IDS_FILTER_BOOKS                         40461  // file dialog filter of the books
#define IDS_CHOOSE_MODEL                         40462  // "Choix d'une comptabilité modèle"
#define IDS_FILTER_BOOKS_MUNICIPAL               40466  // file dialog filter of the municipal books
#define IDS_DIFFERENCE_BUDGET_PROFIT             40575  // "Différence (bénéfice budgeté)"
#define IDS_DIFFERENCE_BUDGET_LOSS               40577  // "Différence (perte budgetée)"
#define IDS_DIFFERENCE_PREVIOUS_PROFIT           40579  // "Différence précédente (bénéfice)"
#define IDS_DIFFERENCE_PREVIOUS_LOSS             40581  // "Différence précédente (perte)"
#define IDS_DIFFERENCE_PREVIOUS_CAPITAL          40583  // "Différence précédente (capital)"
#define IDS_DIFFERENCE_PREVIOUS_OVERDRAWN        40585  // "Différence précédente (découvert)"
#define IDS_NET_EXPENSES                         40587  // "Charges nettes"
#define IDS_NET_REVENUE                          40589  // "Revenus nets"
#define IDS_TOTAL_EXPENSES_REVENUE               40590  // "Total des charges et des revenus"
#define IDS_RESULT_COLON                         40591  // "Résultat:"
#define IDS_TOTALS                               40593  // "Totaux"
#define IDS_EXCESS                               40600  // "Excédent"
#define IDS_OF                                   40601  // " de "
#define IDS_DEFAULT_VAT_STATEMENT                40640  // "Décompte TVA par défaut"
#define IDS_REVERSAL                             40649  // "Extourne de régularisation"
#define IDS_JOURNAL_MAIN                         40700  // "principal"
#define IDS_PAYMENT                              40710  // "Paiement"
#define IDS_TRANSFER                             40711  // "Virement"
#define IDS_FILTER_ACTIVE                        40769  // "(filtre actif)"
#define IDS_FILTER_ACTIVE_READ_ONLY              40774  // "(filtre actif, lecture seule)"
#define IDS_CANCEL_MULTIPLE_QUESTION             40817  // "Voulez-vous vraiment annuler l'écriture multiple en cours ?"
#define IDS_CANCEL_CHANGES_QUESTION              40820  // "Voulez-vous vraiment annuler les modifications ...?"
#define IDS_FROZEN_UNTIL                         40823  // "Gelée jusqu'au :"
#define IDS_BOOKS_RECOVERED                      40905  // "%1": the books were just recovered
#define IDS_LETTER_OPENING                       40926  // "O": opening entry
#define IDS_LETTER_CLOSING                       40927  // "B": closing entry
#define IDS_SUFFIX_MUNICIPAL                     40934  // "NMC": suffix of the municipal mode
#define IDS_SUFFIX_QM                            40945  // "QM": suffix of the QM mode
#define IDS_PRE_ENTERED_ENTRIES                  40975  // "** Ecritures présaisies **"
#define IDS_DISCOUNT_WORDS                       40976  // the words of a discount text, one per line
#define IDS_MULTIPLE_BEING_EDITED                40986  // "<Ecriture multiple en cours d'édition>"
#define IDS_ENTRY_BEING_EDITED                   40996  // "<Ecriture en cours de modification>"
#define IDS_ACCOUNT_BEING_EDITED                 40997  // "<Compte en cours de modification>"
#define IDS_BUDGET_BEING_EDITED                  40998  // "<Ligne de budget en cours de modification>"
#define IDS_SECOND_ACCOUNT_UNKNOWN               41015  // "Le deuxième compte n'existe pas."
#define IDS_ENTRIES_BEFORE_START                 41019  // entries dated before the new start date
#define IDS_ENTRIES_AFTER_END                    41020  // entries dated after the new end date
#define IDS_SHEET_BEING_EDITED                   41029  // "<Tableur en cours de modification>"
#define IDS_NO_LEVEL                             41034  // "aucun": the level combos' row for no level
#define IDS_CENTRE_NO_CODE                       41038  // "(pas de code)": the pseudo-centre of entries without code
#define IDS_CENTRE_NO_CODE_TITLE                 41039  // "Ecritures sans code analytique"
#define IDS_TWO_ACCOUNTS_WITH_VAT                41056  // both accounts of the entry carry VAT
#define IDS_ACCOUNT_TYPE_WRONG                   41104  // "Le type du compte est faux."
#define IDS_VAT_CODE_UNKNOWN                     41122  // "Le code TVA n'existe pas."
#define IDS_COST_CENTRE_UNKNOWN                  41124  // "Le code analytique n'existe pas."
#define IDS_ERROR_FALLBACK                       41200  // text shown for an error number without text
#define IDS_ERROR_NUMBER                         41203  // "Erreur numéro %d.": an error the system cannot name
#define IDS_FOLDER_LINE                          41205  // "Dossier %s"
#define IDS_NO_RESULT                            41207  // "Aucun résultat n'a été trouvé."
#define IDS_COPY_FILES                           41213  // "Fichier source: %s\nFichier de destination: %s"
#define IDS_SAVE_FAILED                          41228  // "Il est impossible d'enregistrer le fichier."
#define IDS_RECOVERY_SUMMARY                     41229  // the last saved file cannot be opened: what could be read
#define IDS_NOTHING                              41230  // "néant"
#define IDS_COMPLETE                             41231  // "complet"
#define IDS_ACCOUNTS_OF                          41232  // "%1 comptes (sur un total de %2)"
#define IDS_ENTRIES_OF                           41233  // "%1 écritures (sur un total de %2)"
#define IDS_DAMAGED_HEADER                       41246  // the file is damaged: open the previous one?
#define IDS_MIXED_CURRENCIES                     41271  // the accounts of the entry have different currencies
#define IDS_CLOCK_AFTER_2037                     41281  // the computer's clock is probably wrong
#define IDS_ZERO_RATES                           41289  // "%d" currencies with a zero rate or unit
#define IDS_CURRENCY_ERRORS                      41291  // errors in the currency definitions
#define IDS_NETWORK_FOLDER_UNREACHABLE           41308  // the network working folder cannot be reached
#define IDS_VAT_ACCOUNTS_CURRENCIES              41309  // the accounts of a VAT entry are kept in different currencies
#define IDS_READ_ERROR                           41315  // "Erreur de lecture"
#define IDS_RATE_EDITOR_NOT_STARTED              41324  // the rate editor cannot be started
#define IDS_NOT_FROM_FIDUCIARY                   41328  // the books do not come from the fiduciary
#define IDS_NOT_RETURNED                         41329  // the books were not sent back by the fiduciary
#define IDS_NO_COST_CENTRES                      41330  // the cost-centre option is off in these books
#define IDS_VAT_RATE_DAY                         41340  // holds one "%s": the day from which the new VAT rate may be used
#define IDS_CANNOT_READ_FILE                     41354  // "%s": the file cannot be read
#define IDS_CANNOT_WRITE_FILE                    41355  // "%s": the file cannot be written
#define IDS_FOLDER_NOT_WRITABLE                  41364  // heading of a failed folder write test; "%1" is the folder
#define IDS_AUTOSAVE_FOLDER_PROBLEM              41365  // the autosave folder cannot be used
#define IDS_AUTOSAVE_OPTION_OFF                  41366  // the autosave folder option is off
#define IDS_HELD_BY_ANOTHER                      41372  // "%s": the books are in use by another person
#define IDS_ACCOUNT_USED_BY_VAT_CODE             41377  // the account is used by a VAT code
#define IDS_EXCHANGE_ACCOUNTS_MISSING            41383  // accounts for exchange gains or losses missing
#define IDS_FILE_NAME_INVALID                    41389  // the file name holds forbidden characters
#define IDS_FILE_READ_ONLY                       41391  // "%s": the file is read-only
#define IDS_START_AFTER_END                      41395  // the start date lies after the end date
#define IDS_RATE_TABLE_UNREACHABLE               41396  // the exchange-rate file cannot be reached
#define IDS_NO_HELP_TEXT                         41399  // "Il n'y a pas d'aide à ce sujet."
#define IDS_DECIMALS_OVERFLOW                    41404  // the amounts cannot be adjusted to this number of decimals
#define IDS_RESULT_NO_CLOSING_ACCOUNT            41460  // a charge or product account has no closing account
#define IDS_MODEL_WRONG                          41462  // "Le fichier modèle est incorrect."
#define IDS_FIDUCIARY_LINK_NOTICE                41464  // number, type, group or closing account cannot change under the fiduciary link
#define IDS_MATERIAL_GROUPS_WRONG                41469  // the material groups are not defined correctly
#define IDS_ENTRY_REFUSED                        41475  // the entry cannot be made; reason and entry
#define IDS_FIDUCIARY_NO_DELETE                  41476  // summary accounts cannot be deleted in these books
#define IDS_SHELL_FAILED                         41477  // error, target, parameters, folder
#define IDS_PROGRAM_FAILED                       41478  // error, program, parameters, folder
#define IDS_NONE_BRACKETS                        41479  // "<aucun>"
#define IDS_VAT_RATE_INCOMPATIBLE                41486  // the VAT rate does not suit the VAT code
#define IDS_VAT_CODE_DISABLED                    41487  // "Le code TVA est désactivé."
#define IDS_FILE_LINE_FORMAT                     41488  // "%d" line, "%s" file: the format is wrong
#define IDS_AMOUNT_ZERO                          41489  // "Une écriture ne peut pas avoir de montant nul."
#define IDS_QUANTITY_WRONG                       41490  // "La quantité de l'écriture est incorrecte."
#define IDS_RENUMBER_QUESTION                    43007  // the account's number is used by entries: renumber them?
#define IDS_ORIENTATION_IN_PAGE_SETUP            43009  // the orientation is chosen in "Mise en page", not in the printer set-up
#define IDS_SEVERAL_MIRRORS                      43016  // accounts had several mirror accounts
#define IDS_ACCOUNT_USED_BY_ENTRIES              43051  // "%s": the account is used by entries
#define IDS_ACCOUNT_USED_FOR_CLOSING             43052  // "%s": the account is used as closing account
#define IDS_BUDGETS_REPLACED                     43064  // the yearly budgets will be replaced
#define IDS_NEXT_BUDGETS_REPLACED                43065  // the next year's budgets will be replaced
#define IDS_CONTINUE_QUESTION                    43066  // "Voulez-vous continuer ?"
#define IDS_SAVE_AS_ATTACHMENTS                  43086  // "%d" attachments of a total size
#define IDS_ATTACHMENT_UPGRADE                   43095  // question before attachments become modifiable; "%s" is the file's name
#define IDS_RESULT_NO_GROUP                      43096  // no charge or product account with a closing account
#define IDS_VAT_TRANSITION_END                   43099  // end of the VAT transition texts
#define IDS_CENTRE_COLUMN_RESULT                 43218  // "Résultat"
#define IDS_FILE_CANNOT_OPEN                     43319  // "Le fichier ne peut pas être ouvert."
#define IDS_TEMPLATES_FULL                       43991  // an added entry template finds no free slot in the list
#define IDS_MONTHLY                              44027  // "Mensuel"
#define IDS_BIMONTHLY                            44028  // "Bimestriel"
#define IDS_QUARTERLY                            44029  // "Trimestriel"
#define IDS_TOTAL                                44032  // "Total"
#define IDS_CENTRE_SECTION_CODES                 44064  // "Codes de répartition"
#define IDS_CENTRE_SECTION_CENTRES               44065  // "Centres d'analyse"
#define IDS_CENTRE_SECTION_MANUAL                44066  // "Répartitions manuelles"
#define IDS_CENTRE_MANUAL_TOTAL                  44067  // "Total des répartitions manuelles"
#define IDS_MANUAL_SUFFIX                        44084  // "(Manuel)"
#define IDS_CENTRE_GRAND_TOTAL                   44094  // "Grand total"
#define IDS_CENTRE_ROUNDING                      44096  // "Différence d'arrondi"
#define IDS_CENTRE_GRAND_TOTAL_DISTRIBUTED       44097  // "Grand total réparti"
#define IDS_CENTRE_TOTAL_DISTRIBUTED             44099  // "Total réparti"
#define IDS_DELETE_LATER_QUESTION                44101  // "%d" later entries: delete them?
#define IDS_URL_UPDATE_PAGE                      44118  // address of the update page
#define IDS_URL_QUESTION_PAGE                    44119  // address of the question page; installation id and version
#define IDS_URL_WEB_SITE                         44127  // address of the web site
#define IDS_FIDUCIARY_STATES                     44143  // the five state names separated by ';'
#define IDS_SUBTITLE_PERIOD                      44201  // "Période d'imputation:"
#define IDS_SUBTITLE_PERIODS                     44202  // "Périodes d'imputation:"
#define IDS_TOTAL_EXPENSES                       44222  // "Total charges"
#define IDS_TOTAL_REVENUE                        44223  // "Total produits"
#define IDS_RESULT                               44226  // "Résultat"
#define IDS_CENTRE_CHARGES_ACCUMULATED           44235  // "Charges accumulées"
#define IDS_CENTRE_PRODUCTS_ACCUMULATED          44236  // "Produits accumulés"
#define IDS_IMPORT_ENTRIES                       44300  // "Im&porter écritures..."
#define IDS_IMPORT_BUDGETS                       44301  // "Im&porter budgets..."
#define IDS_IMPORT_CHART                         44302  // "Im&porter plan comptable..."
#define IDS_TOTAL_ASSETS                         44303  // "Total Actif"
#define IDS_TOTAL_LIABILITIES                    44304  // "Total Passif"
#define IDS_URL_ONLINE_MANUALS                   44504  // address of the online manuals
#define IDS_PELLON_LOCK                          44506  // "verrouillage Pellon"
#define IDS_NO_RECOVERABLE_FILE                  44585  // no recoverable books in the folder
#define IDS_ONE_RECOVERABLE_FILE                 44586  // one recoverable file in the folder
#define IDS_RECOVERABLE_FILES                    44587  // "%d" recoverable files in the folder
#define IDS_TITLE_SUFFIX                         44594  // "(%s)" after a title: the favourite's name
#define IDS_MOVE_REFUSED                         44960  // holds one "%d": entries a move of all entries left in their journal
#define IDS_GED_CONFIRM                          44961  // the document link's program and arguments follow it for a first run
#define IDS_MAYOR                                45121  // "Maire"
#define IDS_SECRETARIAT                          45122  // "Secrétariat"
#define IDS_FINANCE_OFFICE                       45123  // "Administation des finances"
#define IDS_NATURE_CHANGED                       45208  // "Modifié le compte %s %s"
#define IDS_NATURE_CREATED                       45210  // "Créé compte %s  %s"
#define IDS_NO_FILE_FOR_ENTRY                    45316  // no file belongs to the entry
#define IDS_TOTAL_RESULT                         45400  // "Total (Produits – Charges)"
#define IDS_NO_VAT_PROBLEM                       45500  // no problem found in the VAT entries
#define IDS_USER_DETAIL                          45622  // "Utilisateur : %s\%s"
#define IDS_EVENT_UNKNOWN                        45623  // "Inconnu": an event of the change log without a name
#define IDS_DAY_FIRST                            56000  // Sunday; the other days follow
#define IDS_MONTH_FIRST                          56007  // January; the other months follow
#define IDS_LANGUAGE_CODE                        56019  // code of the resource set's own language
#define IDS_LANGUAGE_NAME_FIRST                  56020  // name and code of language 0 (French), then 1 and 2
#define IDS_LANGUAGE_TAG                         56032  // two-letter language tag of the resource set
#define IDS_APP_NAME                             57344  // application name
#define IDS_HELP_FAILED                          61703  // "Le démarrage de l'aide a échoué."

// Commands
// The window model's own commands are defined with it and known to the resource compiler:
// ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_PRINT, ID_FILE_MRU_FILE1, ID_HELP.
#define ID_SHOW_ECRIT                            32768  // &Journal des écritures... F3
#define ID_SHOW_PLAN                             32769  // Plan &comptable F4
#define ID_SHOW_BALANCE                          32770  // Balance de &vérification F5
#define ID_SHOW_COMPTE                           32771  // &Extrait de compte... F6
#define ID_SHOW_BILAN                            32772  // &Bilan... F7
#define ID_SHOW_PP                               32773  // &Pertes et Profits... F8
#define ID_MODIFICATION                          32774  // &Modification
#define ID_PIPETTE                               32775  // &Pipette
#define ID_GOMME                                 32776  // &Gomme
#define ID_SEL_CHOICE                            32777  // &Filtre... Ctrl+F
#define ID_SEL_PREV                              32778  // &Précédent Ctrl+P
#define ID_SEL_NEXT                              32779  // &Suivant Ctrl+S
#define ID_VIZADU_BLOQUE                         32780  // &Bloquer...
#define ID_VIZADU_DEBLOQUE                       32781  // &Débloquer...
#define ID_VIZADU_BOUCLE                         32782  // B&oucler...
#define ID_VIZADU_DEBOUCLE                       32783  // D&éboucler...
#define ID_VIZADU_ROUVRE                         32784  // &Nouvelle année...
#define ID_DEFINITIONS                           32785  // &Définitions...
#define ID_EDIT_ENTER                            32788  // Entrer Entrée
#define ID_HELP_SOS                              32791  // &Aide pour remplir le champ F2
#define ID_EDIT_PREV                             32793  // OnEditPrev
#define ID_DEF_TEXT                              32795  // Régler les &textes...
#define ID_PASSWORD                              32796  // Mots de &passe...
#define ID_DEF_PRINT                             32797  // &Mise en page...
#define ID_IMPORT                                32801  // Im&porter...
#define ID_EXPORT                                32802  // E&xporter...
#define ID_DEF_JOURNAUX                          32804  // &Journaux...
#define ID_EDIT_STOP_MULTI                       32806  // &Dernière écriture Ctrl+D
#define ID_EDIT_CANCEL_MULTI                     32807  // &Annuler tout Ctrl+A
#define ID_VIZADU_REPORTE                        32808  // Repor&ter budgets...
#define ID_VIZADU_RECALCULE                      32811  // OnVizaduRecalcule
#define ID_VIZADU_REMETTRE_BI                    32812  // Remettre bilan &initial...
#define ID_VIZADU_CLOTURE_TVA                    32813  // &Clôturer TVA...
#define ID_VIZADU_FACTURES                       32824  // Vizadubiliser les factures...
#define ID_VIZADU_SALAIRES                       32825  // Vizadubiliser les salaires...
#define ID_VIZADU_TESTPLAN                       32831  // &Vérification du plan comptable
#define ID_NOUVEAUTES                            32832  // &Nouveautés
#define ID_SHOW_CALCUL                           32833  // Ca&lculatrice... Break
#define ID_VIZADU_CALCBUDGET                     32834  // Recalculer bud&gets...
#define ID_VIZADU_TRANSFERER                     32835  // &Transférer écritures...
#define ID_OPTIONS_DEFNATURES                    32837  // Groupes de matières...
#define ID_SHOW_BILANNMC                         32838  // Bilan... F7
#define ID_TRANSFERT                             32840  // &Transfert
#define ID_SHOW_TACHES                           32843  // Comptes... F8
#define ID_OPTIONS_DEFSYNT                       32844  // &Syntaxe des comptes...
#define ID_SHOW_APADM                            32846  // Aperçu annuel (MCH1)
#define ID_OPTIONS_EDITCOMPTES                   32847  // Editer &Comptes...
#define ID_FILE_PROPS                            32848  // Propriétés
#define ID_EDIT_COPYSPEC                         32850  // Copier présentation
#define ID_OPTIONS_DEFMONNAIES                   32851  // Monnaies étrangères...
#define ID_SHOW_MONNAIES                         32852  // &Différences de change
#define ID_EDIT_SEARCH                           32853  // &Rechercher... Ctrl+H
#define ID_RIGHT_DUPLIQUER                       32854  // Dupliquer
#define ID_RIGHT_EFFACER                         32855  // Supprimer
#define ID_TRANSFERER                            32856  // Transférer...
#define ID_RIGHT_BLOQUER                         32857  // Ecriture bloquée
#define ID_RIGHT_CONTREPARTIE                    32859  // Montre la contrepartie
#define ID_RIGHT_MONTREJOURNAL                   32861  // Montre dans le journal
#define ID_VIZADU_CLOMONNAIES                    32862  // &Clôturer monnaies étrangères...
#define ID_FILE_VIZADU                           32863  // Vizadubiliser...
#define ID_RIGHT_EXTRAIT                         32864  // Extrait de compte
#define ID_VIZADU_RECALCULERSPEC                 32872  // Recalculer spécial
#define ID_RIGHT_MODIF_LIBELLE                   32873  // Modifie libellé + pièce...
#define ID_RIGHT_EXTRDEBIT                       32881  // OnRightExtrdebit
#define ID_RIGHT_EXTRCREDIT                      32882  // OnRightExtrcredit
#define ID_SHOW_CHIFFPER                         32883  // Résumé périodique...
#define ID_EDIT_CODES_TVA                        32884  // Codes TVA...
#define ID_RIGHT_DEBIT_CREDIT                    32885  // Permuter débit et crédit
#define ID_SAUVEGARDER                           32886  // Sauvegarder...
#define ID_RESTITUER                             32887  // Restituer...
#define ID_RESTORE                               32888  // Restituer...
#define ID_OPTIONSMAIN_DEF                       32889  // Définitions...
#define ID_VIZADU_FIGERPERIODE                   32890  // &Geler la période...
#define ID_RIGHT_SEPARE_ECRIT                    32894  // Séparer l'écriture TVA
#define ID_SHOW_CTRL_TVA                         32895  // Résumé TVA...
#define ID_SHOW_DECOMPTE_TVA                     32896  // Décompte TVA...
#define ID_MODE_DEBUG                            32897  // Mode debug
#define ID_DEF_ECRIT_MODELES                     32898  // Ecritures modèles...
#define ID_EDIT_MODELE                           32899  // Ecritures &modèles Ctrl+M
#define ID_FILE_FINSTA                           32900  // Statistique  financière...
#define ID_NUMPAD_NEXT                           32901  // OnNumpadNext
#define ID_NUMPAD_PREV                           32902  // OnNumpadPrev
#define ID_SHOW_ECRIT_PRE                        32903  // &Ecritures présaisies Ctrl+F3
#define ID_COPIE                                 32904  // &Copie
#define ID_RIGHT_COPIER                          32905  // Copier
#define ID_SHOW_RATIOS                           32907  // Montre les ratios
#define ID_SHOW_BUDGETS                          32908  // Budgets
#define ID_LISTE_FENETRES                        32909  // Liste des fenêtres
#define ID_SHOW_BALANCE_JRN                      32910  // Balance du journal
#define ID_RIGHT_INSERT_TITLE                    32911  // Insère une ligne vide
#define ID_SHOW_NATURE                           32921  // &Extrait de groupes de matières...
#define ID_DEFINITIONS_PUIS_ENREGISTRER          32922  // Bidon
#define ID_RIGHT_DUPLIQUER_MULTI                 32923  // Dupliquer multiple
#define ID_UTILISER_AIDE                         32925  // &Utiliser l'aide
#define ID_RIGHT_SOLDER                          32931  // Solder facture...
#define ID_EDIT_CREECOMPTE                       32935  // Créer le compte Ctrl+B
#define ID_OPTIONS_EDIT_CENTRES                  32938  // Codes analytiques...
#define ID_SHOW_ANALYTIQUE                       32939  // Analytique...
#define ID_OPTIONS_EDITPERIODES                  32954  // Périodes d'imputation...
#define ID_SHOW_QUANT                            32956  // Quantités...
#define ID_SHOW_QUANT_EXTRAIT                    32961  // OnShowQuantExtrait
#define ID_OUVRIR_SOS                            32962  // Ouvrir SOS...
#define ID_RIGHT_INSERER                         32963  // Insérer
#define ID_ECRIT_UP                              32969  // OnEcritUp
#define ID_ECRIT_DOWN                            32970  // OnEcritDown
#define ID_ECRIT_MULTI_DOWN                      32976  // OnEcritMultiDown
#define ID_ECRIT_MULTI_UP                        32977  // OnEcritMultiUp
#define ID_VIZADU_FUSION                         32978  // Fusion...
#define ID_EDIT_SUIVIMODIF                       32979  // Suivi des modifications...
#define ID_EDIT_FILTRE_FUSION                    32980  // &Filtre fusion... Ctrl+U
#define ID_EDIT_NAV_PREV                         32983  // OnEditNavPrev
#define ID_EDIT_NAV_NEXT                         32984  // OnEditNavNext
#define ID_COMPTE_INFO                           32989  // OnCompteInfo
#define ID_ASSISTANCE_INTERNET                   32990  // Assistance par internet...
#define ID_OPTIONS_SAN_ON_SOLDES_NOUVEAU         32992  // Soldes à nouveau...
#define ID_APP_UPDATE                            32994  // Mise à jour par internet
#define ID_MANUELS_AIDE_LIGNE                    32996  // Manuels et aide en ligne
#define ID_EDIT_GOTO                             32997  // &Trouver date... Ctrl+G
#define ID_IMPORT_PERSO                          32998  // Im&porter perso...
#define ID_RIGHT_SHOW_JOURNAL                    32999  // Montre dans son journal
#define ID_RIGHT_COMPTE_CACHE                    33000  // Compte caché
#define ID_VIZADU_REMETTRE_BUDGETS               33001  // Remettre budgets...
#define ID_POSER_QUESTION                        33008  // Poser une question
#define ID_FILE_GRAPHE                           33009  // Afficher le graphique...
#define ID_RIGHT_COMMENT_33013                   33013  // Pièces jointes et commentaire...
#define ID_RIGHT_COMMENTDEBIT                    33014  // OnRightCommentdebit
#define ID_RIGHT_COMMENTCREDIT                   33015  // OnRightCommentcredit
#define ID_FILE_EDOFIN                           33016  // ED-ÖFIN...
#define ID_MARQUEUR                              33017  // M&arqueur
#define ID_EDIT_ASSIGN_GROUPE                    33018  // Assigner
#define ID_EDIT_NUM_SUIVANT                      33020  //  > 
#define ID_EDIT_NUM_DETAILS                      33022  // OnEditNumDetails
#define ID_EDIT_NUM_RETOUR                       33023  // Revenir
#define ID_VIEW_RECHERCHE                        33024  // Recherche rapide Ctrl+J
#define ID_EDIT_RAPIDNEXT                        33025  // Suivant
#define ID_EDIT_RAPIDPRECED                      33026  // Précédent
#define ID_EDIT_EFFACE_GROUPE                    33027  // Effacer
#define ID_EDIT_EFFACE_REF                       33028  // Effacer
#define ID_TOOL_UNMARK                           33031  // Effacer les marques
#define ID_EDIT_ASSIGNE_REF                      33032  // Assigner
#define ID_EDIT_ENTERKEY                         33033  // OnEditEnterkey
#define ID_EDIT_NUM_SUIVANT_REF                  33034  //  > 
#define ID_EDIT_NUM_DETAILS_REF                  33036  // OnEditNumDetailsRef
#define ID_EDIT_NAVHISTORIQUE                    33037  // OnEditNavhistorique
#define ID_EDIT_RAPIDOPTIONS                     33038  // Options...
#define ID_RAFRAICHIR                            33039  // Rafraîchir
#define ID_EDIT_RAPID_CLOSE                      33041  // OnEditRapidClose
#define ID_EDIT_MARK_FOUND                       33042  // OnEditMarkFound
#define ID_EDITER_TABLEAUX_SPECIAUX              33049  // Editer tableaux spéciaux...
#define ID_TABLEUR                               33057  // Tableur...
#define ID_FILTRE_INSTANTANE                     33067  // Filtre instantané
#define ID_EDIT_REGROUPE_DATE                    33070  // Rassembler
#define ID_SHOW_COMPTE_RES                       33071  // Compte de résultat... F9
#define ID_RIGHT_MARQUE                          33073  // Ecriture marquée
#define ID_RIGHT_GENTRANS                        33074  // Génèrer écriture de régularisation...
#define ID_TOOL_MARKED_PREV                      33076  // Cherche l'écriture marquée précédente (Alt-PageUp)
#define ID_TOOL_MARKED_NEXT                      33077  // Cherche l'écriture marquée suivante (Alt-PageDown)
#define ID_EDIT_AIDPOINT_ME                      33078  // Basé sur le solde en monnaie étrangère
#define ID_EDIT_GOTO_DATE                        33079  // OnEditGotoDate
#define ID_RIGHT_ATTACHMENT                      33080  // Pièces jointes et commentaires...
#define ID_SELECTIONNE_TOUT                      33081  // Sélectionne tout
#define ID_SUPPRIMER_33082                       33082  // Supprimer
#define ID_OUVRIR                                33084  // Ouvrir
#define ID_RIGHT_ATTACHMENTDIRECT                33086  // Pièces jointes et commentaires...
#define ID_OPTIONS_DEF_LANGUES                   33089  // Réglage multilingue...
#define ID_OPTION_LANGAFF                        33105  // Changer la langue...
#define ID_RIGHT_COMMENT_33107                   33107  // OnRightComment
#define ID_SHOW_FAVORITS                         33108  // Favoris...
#define ID_TEST_CORVANT                          33109  // Test Corvant Ctrl+Shift+Alt+Space
#define ID_SHOW_EXCEL                            33115  // Tableaux Excel®...
#define ID_CREATION_COMPTES_ASSISTEE             33116  // Création de comptes assistée...
#define ID_RIGHT_EFFACER_COMPTE                  33117  // Supprimer
#define ID_VERIFICATION_COMPTABILITE             33122  // &Vérification de la comptabilité
#define ID_APPLIQUER_COURS_MENSUELS              33124  // Appliquer les cours mensuels...
#define ID_VIEW_RECHERCHE_RACC                   33131  // OnViewRechercheRacc
#define ID_SYNC_ATTACH                           33132  // Attacher à un mandat
#define ID_SYNC_OPEN                             33133  // OnSyncOpen
#define ID_SYNC_SHOW                             33134  // Afficher le mandat
#define ID_SYNC_SHARE                            33135  //  Inviter un participant
#define ID_OUVRE_DOCUMENT_GED                    33136  // Ouvre le document GED...
#define ID_SYNC_LEARN_MORE                       33137  // OnSyncLearnMore
#define ID_SYNC_RELINK                           33138  // OnSyncRelink
#define ID_SYNC_CONNECT                          33139  // OnSyncConnect
#define ID_IMPRIMER                              33140  // Imprimer
#define ID_ENREGISTRER                           33142  // Enregistrer
#define ID_DETAILS                               33145  // Détails
#define ID_SUPPRIMER_33146                       33146  // Supprimer
#define ID_ENREGISTRER_DECOMPTE                  33147  // Enregistrer le décompte
#define ID_APERCU_IMPRIMER                       33148  // Aperçu / Imprimer
#define ID_FINALISER_DECOMPTE                    33149  // Finaliser le décompte
#define ID_RECUPERATION_DEBUG_ONLY               33156  // Recupération (debug only)
#define ID_COMPACT                               33157  // Compact
#define ID_ROUVRIR                               33159  // &Rouvrir...
#define ID_RIGHT_TO_MULTIPLE                     33160  // Transforme en écriture multiple
#define ID_RIGHT_TO_SIMPLE                       33161  // Transforme en écriture normale
#define ID_RIGHT_MARQUE_COMPTE                   33162  // Compte marqué
#define ID_MODIFIER                              33163  // Modifier
#define ID_EXTRAIT_SUIVANT                       33164  // Extrait de compte suivant
#define ID_EXTRAIT_PRECEDENT                     33165  // Extrait de compte précédent
#define ID_SHOW_TEST_TVA                         33166  // Vérifie les écritures de TVA
#define ID_SYNC_TEST                             33167  // Test
#define ID_TROUBLESHOOTING                       33168  // Dépannage technique
#define ID_PELLONINFO                            44528  // OnPelloninfo
#define ID_FILE_SAVE                             57603  // 
#define ID_FILE_SAVE_AS                          57604  // Enregistrer &sous...
#define ID_FILE_PRINT_SETUP                      57606  // &Configuration de l'imprimante...
#define ID_EDIT_COPY                             57634  // Copi&er Ctrl+C
#define ID_EDIT_CUT                              57635  // &Couper Ctrl+X
#define ID_EDIT_PASTE                            57637  // C&oller Ctrl+V
#define ID_EDIT_UNDO                             57643  // Annuler Esc
#define ID_WINDOW_ARRANGE                        57649  // &Réorganiser les icônes
#define ID_APP_ABOUT                             57664  // &A propos...
#define ID_HELP_INDEX                            57666  // 
#define ID_HELP_USING                            57668  // 
#define ID_CONTEXT_HELP                          57669  // 
#define ID_DEFAULT_HELP                          57671  // 
#define ID_VIEW_STATUS_BAR                       59393  // 

// Dialog templates
#define IDD_ABOUT                                100    // A propos de Vedrin Vizadubilité
#define IDD_CAT_COMPTE                           110    // Catégorie du compte
#define IDD_TYPE_COMPTE                          111    // Type du compte
#define IDD_ORDRE_COMPTE                         113    // Ordre du compte
#define IDD_LIBELLE                              115    // Libellé de l'écriture
#define IDD_CALCUL                               116    // Calcul d'un montant
#define IDD_FILET_ECRITURES                      124    // Choix des écritures visibles (filtre)
#define IDD_CHOIX_COMPTES_VISIBLES_PERIODE       125    // Choix des comptes visibles et de la période
#define IDD_FILETB                               126    // Choix de la période
#define IDD_NEW_VIZADU_WIZ_MAIN                  131    // Assistant pour créer une nouvelle comptabilité
#define IDD_BLOQUE                               132    // Blocage des écritures
#define IDD_DEBLOQUE                             133    // Déblocage des écritures
#define IDD_DEL_ECRIT                            134    // Supprimer des écritures
#define IDD_BOUCLE                               136    // Bouclement
#define IDD_ROUVRE                               137    // Nouvelle année comptable
#define IDD_DEF_TEXT                             138    // Réglage des textes
#define IDD_PASSWORD                             139    // Définition des mots de passe
#define IDD_ENTER_PASS                           140    // CEnterPassDlg
#define IDD_DEF_PRINT                            144    // Mise en page
#define IDD_SHOW_PP                              150    // Visualisation des pertest et profits
#define IDD_SHOW_BILAN                           151    // Visualisation du bilan
#define IDD_TVA_COMPTE                           153    // TVA du compte
#define IDD_JOURNAUX                             154    // Liste des journaux
#define IDD_SHOW_JOURNAL                         155    // Choix du journal
#define IDD_COMPTE_PRINT                         168    // Imprimer des comptes
#define IDD_REMETTRE_BI                          170    // Remettre le bilan initial
#define IDD_CLOTURER_TVA                         171    // Clôture de la TVA
#define IDD_VIZADU                               172    // Vizadubilisation des factures
#define IDD_IMPLAN                               174    // Importation du plan comptable
#define IDD_CALC_B                               175    // Recalculer les budgets
#define IDD_DEL_CC                               176    // Suppression d'un compte centralisateur
#define IDD_IMP                                  177    // Mode d'importation
#define IDD_DEF_GEN_PP                           178    // Général
#define IDD_DEF_NB_PP                            179    // Nombres
#define IDD_DEF_ECR_PP                           180    // Ecritures
#define IDD_DEF_DATE_PP                          181    // Dates
#define IDD_TRANSJ                               182    // Transfère les écritures
#define IDD_NAT                                  185    // Groupes de matières
#define IDD_ECR_ST                               187    // Etat de l'écriture
#define IDD_SHOW_BILAN_NMC                       188    // Visualisation du bilan MCH
#define IDD_DEF_TVAPP                            190    // TVA
#define IDD_TRANS_E                              191    // CTransEDlg
#define IDD_SHOW_TACHES                          192    // Compte de fonctionnement et compte des investissements
#define IDD_COMPTE_SYNT                          194    // Syntaxe des comptes
#define IDD_DEF_CLO_NMCPP                        196    //   MCH  
#define IDD_ATTENDEZ_INSTANT                     197    // Attendez un instant
#define IDD_SHOW_COMPTE_198                      198    // CShowCompteDlg
#define IDD_SHOW_COMPTE_199                      199    // CShowCompteDlg
#define IDD_VERIFPLAN                            201    // Plan comptable
#define IDD_IMPNAT                               202    // Importation d'une liste de groupes de matières
#define IDD_PROPS                                203    // Propriétés du fichier de comptabilité
#define IDD_ASTUCE_JOUR                          204    // Astuce du jour
#define IDD_MONNAIE                              209    // Nouvelle monnaie étrangère
#define IDD_MESS                                 211    // CMessDlg
#define IDD_MESS_EC                              212    // CMessEcDlg
#define IDD_SEARCH                               214    // Rechercher des écritures
#define IDD_SEARCH_C                             215    // Rechercher des comptes
#define IDD_CLO_MONNAIES                         216    // Clôture des comptes en monnaie étrangère
#define IDD_BALANCE_VERIFICATION                 217    // Balance de vérification
#define IDD_IMPLIB                               218    // Importation d'une liste de libellés
#define IDD_CPT_SPEC                             219    // Vizadubilisation
#define IDD_WRN_JOURN                            221    // Importation d'écritures
#define IDD_WARN_BUGGY                           222    // CWarnBuggyDlg
#define IDD_COMPAB_SEC                           223    // Vizadubilisation
#define IDD_MOD_LIB                              224    // Modifie le libellé
#define IDD_SHOW_RESUME_PER                      225    // Résumé périodique
#define IDD_DEFPER                               226    // Définition des périodes
#define IDD_COPY_RESUME                          227    // Copie du résumé 
#define IDD_TITRE                                228    // CTitreDlg
#define IDD_DEF_AFF_PP                           229    // Affichage
#define IDD_TVA_CODES                            230    // Liste des codes TVA
#define IDD_EXP_MODE                             231    // CExpModeDlg
#define IDD_CHOSE_ECX                            235    // CChoseEcxDlg
#define IDD_CHANGE_TAUX_TVA                      237    // Changer les taux TVA
#define IDD_HG_TAUX_TVA                          238    // ChgTauxTVA
#define IDD_HG_COMPTE_TVA                        239    // ChgCompteTVA
#define IDD_DEF_GLOB_PP                          240    // Global
#define IDD_FIGER                                241    // Geler la période
#define IDD_ECR_TROP                             246    // Vizadubilisation
#define IDD_LIST_ECRIT                           247    // Liste des écritures
#define IDD_ERR_MONAIES                          248    // Erreur dans Vedrin Vizadubilité
#define IDD_CHOIX_MONNAIE                        250    // Monnaies étrangères
#define IDD_WRN_MONNAIES                         251    // CWrnMonnaies
#define IDD_NOPIECE                              252    // Numéro de pièce
#define IDD_FIN_STA                              253    // Exportation des données pour la statistique financière
#define IDD_DEF_DEC_TVA                          254    // CDefDecTVA
#define IDD_DEF_LINE_TVA                         255    // CDefLineTVA
#define IDD_CPT_CORR                             256    // Ajustement des numéros des comptes TVA
#define IDD_ECR_MOD_LIST                         257    // Ecritures modèles
#define IDD_ECRIT_MODEL_MOD                      258    // Ecriture modèle
#define IDD_CONV_COMPTES                         260    // CConvComptesDlg
#define IDD_WINDOW                               263    // Liste des fenêtres ouvertes
#define IDD_IMPR_DEC_TVA                         264    // CImprDecTvaDlg
#define IDD_PRINT_DEC_TVA                        265    // CPrintDecTVA
#define IDD_SHUT_OFF                             266    // Vizadubilisation
#define IDD_WAIT_NET                             267    // Réseau
#define IDD_ISO                                  268    // CISODlg
#define IDD_WRN_TVA_ECRIT                        270    // CWrnTVAEcritDlg
#define IDD_INCOMPAT                             271    // CIncompatDlg
#define IDD_SPECIAL_OPT                          275    // Options spéciales
#define IDD_SUPRIME_TVA                          276    // Suppression des codes TVA
#define IDD_TVA_TAUX                             279    // Taux de TVA
#define IDD_SOLDE_FACT                           296    // CSoldeFactDlg
#define IDD_CREE_COMPTE                          300    // Création d'un nouveau compte
#define IDD_CALC_INT                             302    // Calcul d'intérêts sur un compte
#define IDD_PELLON                               303    // Synchronisation avec votre fiduciaire
#define IDD_EDIT_ORDER                           305    // Ordre d'édition
#define IDD_CENTER                               306    // Nouveau code analytique
#define IDD_CENTER_PART                          307    // Nouvelle part
#define IDD_CENTRE_OBL                           313    // CCentreOblDlg
#define IDD_MODIF_REPART_WRN                     314    // CModifRepartWrnDlg
#define IDD_NEW_PERIOD                           325    // Nouvelle période
#define IDD_DEF_EXTRAIT                          330    // Extrait de compte personnalisé
#define IDD_PP_ANALYT                            331    // PP analytique
#define IDD_DIFFERENCES_CHANGE                   332    // Différences de change
#define IDD_OPEN_PRECED                          333    // COpenPrecedDlg
#define IDD_AMBIG_COMPTE                         334    // CAmbigCompteDlg
#define IDD_DEF_HORIZ                            335    // Impression des traits horizontaux
#define IDD_TVA_ZEZ_PROBLEM                      336    // CTVAZezProblemDlg
#define IDD_REGISTRE                             337    // Suivi des modifications
#define IDD_FUSION                               338    // Fusion de comptabilités
#define IDD_SAVE_AGAIN                           339    // CSaveAgainDlg
#define IDD_FUSION_CHOIX                         340    // CFusionChoixDlg
#define IDD_MODE_VIZADU                          341    // Mode de comptabilisation
#define IDD_FUSION_CLOSE                         343    // CFusionCloseDlg
#define IDD_WRN_FUSIONNE                         344    // CWrnFusionneDlg
#define IDD_FUSION_INCOMPAT                      346    // Incompatibilités pour la fusion de comptabilités
#define IDD_FUSION_GUID_CHANGED                  363    // CFusionGUIDChangedDlg
#define IDD_CONFIG_BUDGET_CPT_ANALYT             367    // Choix des centres d'analyse
#define IDD_NEW_PAGE1                            374    // CNewPage1
#define IDD_SAN                                  376    // Soldes à nouveau
#define IDD_VIZADU_INFO                          379    // Vizadubilisation
#define IDD_GOTO_DATE                            380    // Trouver une date
#define IDD_WRN_GROUP_ME                         381    // CWrnGroupME
#define IDD_ERR_FUSION_FILES                     384    // CErrFusionFiles
#define IDD_IMPORT_PERSO_DEF                     385    // Importation personnalisée
#define IDD_VIZADU_DELOC                         386    // Vizadubilisation délocalisée
#define IDD_FILE_IS_OPEN                         395    // CFileIsOpenDlg
#define IDD_RESERVE_ECC                          398    // CReserveEccDlg
#define IDD_CONFIG_CALCUL_BUDGET                 399    // Calcul automatique des budgets
#define IDD_COMPTE_CENTRAL_BUDGET                400    // Comptes centralisateurs avec budget indépendant
#define IDD_PRINT_CPT_CACHES                     406    // CPrintCptCachesDlg
#define IDD_ADD_TVA_2010                         414    // Nouveaux codes TVA pour la nLTVA
#define IDD_ERR_IMPORT_DEC_TVA                   415    // CErrImportDecTVADlg
#define IDD_EDO_FIN                              417    // Collecte des données électroniques pour les finances publiques
#define IDD_ED_OD_FIN_SEL                        419    // Sélectionner les écritures
#define IDD_EDOFIN_SUCCESS                       420    // CEDOFINSuccess
#define IDD_EDOFIN_ERR                           421    // CEDOFINErrDlg
#define IDD_DECS_TVA                             425    // CDecsTVADlg
#define IDD_NEW_DECOMPTE_TVA                     426    // CNewDecompteTVADlg
#define IDD_IMPORT_STD_DEC                       427    // CImportStdDecDlg
#define IDD_WRN_DEC_ENREG                        428    // CWrnDecEnregDlg
#define IDD_NUM_GROUPE_DETAILS                   430    // CNumGroupeDetailsDlg
#define IDD_RECHERCHE_BAR                        434    // CRechercheBarDlg
#define IDD_RAPID_OPTIONS                        435    // CRapidOptionsDlg
#define IDD_HISTORIQUE                           436    // Historique des présentations
#define IDD_LIBELLES_LAST                        438    // Liste des libellés de l'année précédente
#define IDD_PELLON_INFO                          444    // Pellon
#define IDD_PELLON_WRN_SAVE                      445    // Pellon
#define IDD_TABLEUR                              448    // CTableurDlg
#define IDD_TABLEUR_MODIF                        449    // CTableurModifDlg
#define IDD_EDIT_ENTETES                         452    // CEditEntetesDlg
#define IDD_DEFAULT_TOOLS                        457    // Outils par défaut
#define IDD_SHOW_COMPTE_RESULTAT                 468    // Compte de résultat
#define IDD_RECUP_LIST_FILE                      470    // Récupération de fichier perdus
#define IDD_LIST_ECRITURES                       471    // CListEcrituresDlg
#define IDD_GEN_TRANSIT                          472    // Génère une écriture de régularisation
#define IDD_ATTACHMENTS_482                      482    // Pièces jointes et commentaires du compte
#define IDD_ATTACH_OPEN                          483    // CAttachOpenDlg
#define IDD_SOLDES_PRECED                        487    // Evolution des soldes de l'année précédente
#define IDD_LANGUE_PLAN                          488    // Réglage multilingue
#define IDD_IMP_TEXTES_LANGUE                    491    // Importer des textes
#define IDD_LANGUE_AFF                           492    // Réglages de langues
#define IDD_SHOW_FAVORIS                         503    // Favoris
#define IDD_ZZ_TEST                              505    // Test
#define IDD_CREE_COMPTE_NMC                      509    // Création de compte assistée
#define IDD_CREATE_COMPTES_NMCC_ONFIRM           510    // Confirmation pour la création automatique de comptes
#define IDD_OPEN_EDIT_FILES                      511    // COpenEditFilesDlg
#define IDD_SHOW_TABLEAU_ANNEXE                  513    // Tableaux Excel®
#define IDD_RENAME_EXCEL                         514    // Renommer
#define IDD_REPORT_BUDGET_NON_NUL                521    // Report de budget
#define IDD_VERIF_VIZADU                         525    // Vérification de la comptabilité
#define IDD_C_AUTO_NATURES                       526    // Création automatique de groupes de matières
#define IDD_MODE_TABELLE                         527    // Tabelle des cours mensuels
#define IDD_WAIT_AUTO_DOWNLOAD_COURS             528    // CWaitAutoDownloadCoursDlg
#define IDD_IMPORT_REPORT                        529    // Rapport d'importation
#define IDD_AUTO_COMPTE_CREATE                   530    // Problème avec le plan comptable
#define IDD_SHOW_HIDE_CPT                        539    // Cacher/Montrer de compte centralisateur
#define IDD_DEF_GED                              541    // Liaison avec une Gestion électronique de documents
#define IDD_SHEETFORGE                           542    // Excel
#define IDD_IMPORT_NAT_CHOICE                    547    // Groupes de matières
#define IDD_FORCE_KILL_CURRENCY                  548    // Suppression d'une monnaie en utilisation
#define IDD_DET_DECOMPTE                         556    // Détails du décompte TVA finalisé
#define IDD_DET_DECOMPTE_NON_FINAL               557    // Détails du décompte TVA enregistré
#define IDD_FINALISE_DECOMPTE                    559    // Finaliser le décompte
#define IDD_PREVIOUS_PERMANENT                   588    // CPreviousPermanentDlg
#define IDD_CHOIX_LIBELLE                        598    // Transformer une écriture multiple de deux lignes en écriture normale
#define IDD_IMP_PROBLEMS                         1538   // CImpProblemsDlg
#define IDD_LIST_ECR_SIMPLE                      1539   // Liste des écritures
#define IDD_WRN_NATURES                          1540   // CWrnNaturesDlg
#define IDD_CODE_TVA                             1541   // Nouveau code TVA
#define IDD_WRN_REMETTRE                         1542   // CWrnRemettreDlg
#define IDD_TVA_LIB                              1543   // CTVALibDlg
#define IDD_COPY_TVA_LIB                         1544   // CCopyTVALibDlg
#define IDD_SHOW_DEC_TVA                         1545   // Décompte TVA
#define IDD_ENREG_NEW_DEC_TVA                    1546   // Enregistrer le décompte TVA
#define IDD_SHOW_RESUME_TVA                      1552   // Résumé TVA
#define IDD_DEF_SAISIE_PP                        1553   // Saisie
#define IDD_ECR_MOD_CHOIX                        1554   // Ecritures modèles
#define IDD_SHOW_BUDGET                          1555   // Budgets
#define IDD_LIST_RAB                             1556   // Liste des textes pour rabais
#define IDD_RES_IMP                              1557   // Résumé de l'importation
#define IDD_UNUSED_TVA_CODES                     1559   // Codes TVA inutilisés
#define IDD_IMPORT_BUDGET                        1560   // Mode d'importation des budgets
#define IDD_WRN_TVA_CODES                        1561   // CWrnTVACodesDlg
#define IDD_CREATED_CURR                         1562   // CCreatedCurrDlg
#define IDD_WAIT_IMPORT                          1563   // Importation des écritures en cours
#define IDD_WRN_GRP_SELF                         1565   // CWrnGrpSelfDlg
#define IDD_WRN_REMETTRE_PRECED                  1567   // CWrnRemettrePrecedDlg
#define IDD_NO_TVA_TAUX                          1569   // CNoTVATauxDlg
#define IDD_CONV_COMPTES_NO_ZERO                 1570   // CConvComptesNoZeroDlg
#define IDD_FORMAT_SAVE                          1571   // Format d'enregistrement
#define IDD_TRANS_ECRIT_PROV                     1584   // Transférer une écriture
#define IDD_TAB_EXTERN                           1585   // CTabExternDlg
#define IDD_LIST_TAUX                            1586   // Liste des cours de change
#define IDD_EURO_CONV                            1596   // CEuroConvDlg
#define IDD_EURO_CHOIX                           1597   // CEuroChoixDlg
#define IDD_COMPTE_JOKER                         1598   // Choix de comptes avec jokers
#define IDD_PELLON_RET                           1600   // Synchronisation avec votre fiduciaire
#define IDD_PELLON_DONE                          1601   // Synchronisation avec votre client
#define IDD_LIST_CENTRES                         1602   // Liste des codes analytiques
#define IDD_SHOW_ANALYT                          1603   // Tableau analytique
#define IDD_REP_MANUEL                           1604   // Répartition manuelle
#define IDD_ANALYT_PP                            1605   // Analytique
#define IDD_PER_VIZADUBLES                       1606   // Liste des périodes d'imputation
#define IDD_FUSION_EXPORT                        1613   // Fusion de comptabilités
#define IDD_JOURNAL_FUSION                       1614   // CJournalFusionDlg
#define IDD_WAIT_FUSION                          1615   // CWaitFusionDlg
#define IDD_FUSION_FILTER                        1616   // Filtrer les écritures fusionnées
#define IDD_DEF_FILTRE_CPT                       1617   // Comptes
#define IDD_OPEN_SOSMRU                          1618   // Ouverture SOS
#define IDD_PREP_TRANS                           1619   // Préparation du moyen de transport
#define IDD_WRN_REMETTRE_ANALYT                  1620   // CWrnRemettreAnalytDlg
#define IDD_WRN_FUSIONNE_NON_FUS                 1622   // CWrnFusionneNonFusDlg
#define IDD_PP_BOUCLEMENT                        1624   // Comptes de bouclement pour PP
#define IDD_WRN_REMETTRE_PRECED_TYPE             1625   // CWrnRemettrePrecedTypeDlg
#define IDD_DEF_RESULTAT_PP                      1626   // Résultat
#define IDD_NEW_PAGE2                            1630   // CNewPage2
#define IDD_NEW_PAGE3                            1631   // CNewPage3
#define IDD_NEW_PAGE4                            1632   // CNewPage4
#define IDD_NEW_PAGE5                            1633   // CNewPage5
#define IDD_NEW_PAGE6                            1634   // CNewPage6
#define IDD_NEW_PAGE8                            1635   // CNewPage8
#define IDD_NEW_PAGE9                            1637   // CNewPage9
#define IDD_NEW_PAGE10                           1638   // CNewPage10
#define IDD_NEW_PAGE11                           1639   // CNewPage11
#define IDD_NEW_PAGE9_1                          1640   // CNewPage9_1
#define IDD_NEW_PAGE8_1                          1641   // CNewPage8_1
#define IDD_WRN_NOPERIODE                        1642   // CWrnNoperiodeDlg
#define IDD_CENTER_MODIF_PART                    1643   // Modification d'une part
#define IDD_TVA_CODES_CHOIX                      1644   // Liste des codes TVA
#define IDD_TRONQUE_PIECE                        1645   // Tronque les numéros de pièce
#define IDD_REPREND_BUDGET                       1646   // Remettre les budgets
#define IDD_IMPORT_PERSO_PROBLEM                 1647   // Problèmes à l'importation
#define IDD_DEF_COLOR_PP                         1648   // Couleurs
#define IDD_ASK_CONV_TVA_FORM                    1651   // Décompte de TVA pour la nLTVA
#define IDD_EDOFIN_ERR_DET                       1652   // CEDOFINErrDetDlg
#define IDD_NEW_PAGE12                           1653   // CNewPage12
#define IDD_CHOIX_TABLEUR                        1658   // CChoixTableurDlg
#define IDD_EXP_TEXTES_LANGUE                    1666   // Exporter des textes
#define IDD_ATTACHMENTS_1667                     1667   // Pièces jointes et commentaires de l'écriture
#define IDD_NEW_LANG                             1668   // Nouvelle langues
#define IDD_COPY_FILE                            1669   // CCopyFileDlg
#define IDD_PIECES_JOINTES_PP                    1670   // Pièces jointes
#define IDD_FAVORIS                              1672   //   Favoris  
#define IDD_MODIF_FAVORI                         1675   // Réglages pour le favori %s
#define IDD_WRN_REMETTRE_ANALY_SIMPLE            1676   // CWrnRemettreAnalySimpleDlg
#define IDD_NEW_USER_TABLEAU                     1677   // Nouveau tableau lié
#define IDD_WRN_COMPTE_FARFELU                   1678   // CWrnCompteFarfeluDlg
#define IDD_C_SHOW_NATURE                        1679   // Choix d'un groupe de matières
#define IDD_REPORTE_BUDGET_MCH                   1681   // Reporter budgets
#define IDD_ENTREPRISE_PP                        1682   // Entreprise
#define IDD_CHOIX_MONNAIE_SIMPLE                 1683   // Monnaies étrangères
#define IDD_APPLIQUE_COURS_MENS                  1686   // Application des cours mensuels mis à jour
#define IDD_EXPORT_MODE_PLAN                     1687   // CExportModePlanDlg
#define IDD_NO_AUTO_TVA_2018                     1689   // CNoAutoTVA2018Dlg
#define IDD_NO_AUTO_TVA_2018_OLD_TAUX            1690   // CNoAutoTVA2018OldTauxDlg
#define IDD_ASK_CONVERT_TVA_2018                 1691   // CAskConvertTVA2018Dlg
#define IDD_BALANCE_JOURNAL_SIMPLE               1692   // Balance des écritures
#define IDD_CONVERT_TVA_2018_UN_TAUX             1693   // CConvertTVA2018UnTauxDlg
#define IDD_NEW_MODELE_TABLEAU                   1694   // Nouveau modèle personnel
#define IDD_DEF_TVA_SAISIE_PP                    1697   // Saisie TVA
#define IDD_NEW_PAGE5_1                          1698   // CNewPage5_1
#define IDD_EXPORT_DECOMPTE_TVA                  1699   // Envoyer le décompte e-TVA à l'AFC
#define IDD_MAJ_DECOMPTE_FINAL                   1700   // Décompte TVA finalisé
#define IDD_OPTIONS_MONNAIES_SPEC                1702   // Réglages spéciaux pour monnaies étrangères
#define IDD_CHOOSE_GED_FILE                      1703   // CChooseGEDFile
#define IDD_MY_FONT                              1704   // CMyFontDialog
#define IDD_FILTRE_DEC_TVA                       1706   // Filtre pour le décompte TVA
#define IDD_FIND_COMPTE                          1709   // Trouver un compte
#define IDD_TVA_SEARCH_MODE                      1710   // Recherche d'écritures de TVA problématiques
#define IDD_CREATED_ECRITURES                    1712   // CCreatedEcrituresDlg
