// Resource ids of the accounting program: strings with a meaning of their own, commands and dialog
// templates. Read by the resource compiler and by C++ code alike; ids without a name here are used
// as plain numbers.
#pragma once

// Strings
#define IDS_APP_TITLE                            2      // window title of the program
#define IDS_WINDOW_LIST_TITLE                    32914  // title of the list of open windows
#define IDS_ACCOUNT_NONE                         40300  // "(aucun)" in the place of an account
#define IDS_ACCOUNT_MULTIPLE                     40301  // "..." in the place of several accounts
#define IDS_DIFFERENCE_OVERDRAWN                 40401  // "Différence (découvert)" of a statement
#define IDS_DIFFERENCE_CAPITAL                   40402  // "Différence (capital)"
#define IDS_DIFFERENCE_PROFIT                    40403  // "Différence (bénéfice)"
#define IDS_DIFFERENCE_LOSS                      40404  // "Différence (perte)"
#define IDS_SUBTITLE_BALANCE                     40424  // "  Solde: " before an account's balance in a subtitle
#define IDS_SUBTITLE_BUDGET                      40432  // "  Budget: " before the budget
#define IDS_SUBTITLE_BUDGET_NEXT                 40433  // label of the next year's budget
#define IDS_SUBTITLE_PREVIOUS                    40434  // "  Précédent: " before the previous amount
#define IDS_ERROR_FALLBACK                       41200  // text shown for an error number without text
#define IDS_VAT_RATE_DAY                         41340  // holds one "%s": the day from which the new VAT rate may be used
#define IDS_TEMPLATES_FULL                       43991  // an added entry template finds no free slot in the list
#define IDS_FOLDER_NOT_WRITABLE                  41364  // heading of a failed folder write test; "%1" is the folder
#define IDS_ATTACHMENT_UPGRADE                   43095  // question before attachments become modifiable; "%s" is the file's name
#define IDS_SUBTITLE_PERIOD                      44201  // "Période d'imputation:"
#define IDS_SUBTITLE_PERIODS                     44202  // "Périodes d'imputation:"
#define IDS_DAY_FIRST                            56000  // Sunday; the other days follow
#define IDS_MONTH_FIRST                          56007  // January; the other months follow
#define IDS_LANGUAGE_CODE                        56019  // code of the resource set's own language
#define IDS_LANGUAGE_NAME_FIRST                  56020  // name and code of language 0 (French), then 1 and 2
#define IDS_LANGUAGE_TAG                         56032  // two-letter language tag of the resource set
#define IDS_APP_NAME                             57344  // application name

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
