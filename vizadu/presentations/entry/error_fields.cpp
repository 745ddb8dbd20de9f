/*
 * Maps a commit error number to the entry-line field it concerns by a linear search of a fixed
 * table. The cost-centre error is handled apart, because its field depends on the presentation
 * kind.
 */
#include "vizadu/presentations/entry/error_fields.h"
#include "vizadu/res/resource.h"

#include <initializer_list>

namespace entryline {

namespace {

// One table row: a field id and the error numbers that send the focus to it.
struct Ligne {
    int field;
    std::initializer_list<int> errors;
};

const Ligne kTable[] = {
    {102, {41002, 41004, 41006, 41008, 41010, 41017, 41102}},
    {103, {41003, 41005, 41007, 41009, 41011, 41018, 41050, 41056, 41103, 43001}},
    {104, {41104, 41105, 41106, 41121}},
    {105, {41012, 41107, 41108}},
    {106, {41013, 41014, 41109, 41122, 41489}},
    {107, {41110, 41111, 41112, 41116, 41120}},
    {108, {41015, 41113}},
    {109, {41114, 41118}},
    {129, {41051, 41335, 41336, 41337, 41338, 41375, 41376}},
    {130, {41341, 41342, 41343, 41344, 41490}},
    {131, {41339}},
    {kChampCodeTVA, {41319, 41320}},
};

}  // namespace

int ChampPourErreur(int error, int kind)
{
    // Checked before the table: only kinds 0 and 1 point this error at field 129; any other kind
    // gets 0.
    if (error == IDS_COST_CENTRE_UNKNOWN) return kind == 0 || kind == 1 ? 129 : 0;
    // Rows are scanned in order and the first row listing the error wins.
    for (const Ligne& row : kTable)
        for (int e : row.errors)
            if (e == error) return row.field;
    return 0;
}

}  // namespace entryline
