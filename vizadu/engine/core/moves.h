// Multiple entries, VAT-linked runs and moves: the bounds of both kinds of run, moving entries and runs
// up and down inside a date without tearing runs apart (repeated in the master list), moving accounts
// in the chart, and the totals of multiple entries.
#pragma once

#include "vizadu/engine/core/vizadu.h"

// 0 and the bounds of the multiple entry holding index (list null: the master list); 1 when the index
// is out of range (bounds untouched) or the line is no multiple line (both bounds are the index).
int vedrin_multiple_bornes(Vizadu* core, PtrList* list, int index, int* first, int* last);
int vedrin_multiple_bornes_tout(Vizadu* core, int index, int* first, int* last);
// 0 and the bounds of the VAT-linked run; 1 when out of range or without VAT link (untouched).
int vedrin_lientva_bornes(Vizadu* core, PtrList* list, int index, int* first, int* last);
int vedrin_lientva_bornes_tout(Vizadu* core, int index, int* first, int* last);
// Moves the block starting at first (its multiple entry with multiple, else its VAT-linked run, else
// the line) by one position; reports the line it passed. 0, 41201, or -1 when out of range.
int vedrin_ecriture_deplace_lien(Vizadu* core, PtrList* list, int first, int step, Ecriture** passed,
                                 bool multiple);
// Moves a line or a run past its neighbour of the same date: the signed number of positions moved.
int vedrin_ecriture_deplace_bloc(Vizadu* core, PtrList* list, int index, int step, Ecriture** passed,
                                 bool wholeMultiple);
// As vedrin_ecriture_deplace_bloc, then the same move in the master list.
int vedrin_ecriture_deplace(Vizadu* core, PtrList* list, int index, int step, bool wholeMultiple);
// Exchanges the account with its neighbour at index + step of the chart list and follows in the
// core's chart: the step, or 0 when nothing moved.
int vedrin_compte_deplace(Vizadu* core, PtrList* chartList, int index, int step);
// Recomputes the total line of every multiple entry of the master list: 0.
int vedrin_multiples_recalcule(Vizadu* core);
