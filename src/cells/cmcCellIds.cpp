/*
 * Maps the names of cell categories and cell identifiers to their numbers and back. Both name
 * tables come from the same X-macro lists that define the numbers. A compile-time check makes sure
 * each list is numbered 0..N-1 in order. The names are loaded into hash tables on the first
 * lookup. An unknown name stops the program, while an out-of-range number gives an empty name.
 */
#include "cells/cmcCellIds.h"

#include <iterator>

#include "cells/cmcHash.h"
#include "platform/Fatal.h"
#include "platform/TextUtil.h"

namespace {

#define QV_CELL_NAME(name, number) #name,
const char* const kCategoryNames[kCategoryCount] = {QV_CELL_CATEGORIES(QV_CELL_NAME)};

const char* const kIdNames[kIdCount] = {QV_CELL_IDS(QV_CELL_NAME)};
#undef QV_CELL_NAME

// Every number is its entry's place in the list, so the name tables index by number.
#define QV_CELL_NUMBER(name, number) number,
constexpr int32_t kCategoryNumbers[] = {QV_CELL_CATEGORIES(QV_CELL_NUMBER)};
constexpr int32_t kIdNumbers[] = {QV_CELL_IDS(QV_CELL_NUMBER)};
#undef QV_CELL_NUMBER

// With any gap or reordering in a list this check returns false, and the static_asserts below fail
// compilation.
template <size_t N>
constexpr bool Sequential(const int32_t (&numbers)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (numbers[i] != static_cast<int32_t>(i))
            return false;
    }
    return true;
}
static_assert(Sequential(kCategoryNumbers) && std::size(kCategoryNumbers) == kCategoryCount);
static_assert(Sequential(kIdNumbers) && std::size(kIdNumbers) == kIdCount);

// The names of both kinds, each in a table of its own, filled once at the first lookup and
// never changed after.
struct NameTables {
    NameTables()
    {
        for (int32_t i = 0; i < kCategoryCount; ++i)
            categories.Insert(kCategoryNames[i], i);
        for (int32_t i = 0; i < kIdCount; ++i)
            ids.Insert(kIdNames[i], i);
    }
    cmcHash categories{1031};
    cmcHash ids{1031};
};

const NameTables& Names()
{
    // A function-local static, so the tables are built once, on the first call to either lookup.
    static const NameTables tables;
    return tables;
}

}  // namespace

int32_t LookupCategory(std::string_view name)
{
    if (name.empty())
        return kNoCategory;
    // A hash hit is accepted only if the name stored at the found number equals the given one
    // exactly; a miss or a mismatch is fatal, while an empty name simply means no category.
    const int32_t* v = Names().categories.Lookup(name);
    if (!v || name != kCategoryNames[*v])
        plat::FatalError(
            txt::Format("Cannot use the specified category.\n'%s'", std::string(name).c_str()));
    return *v;
}

int32_t LookupId(std::string_view name)
{
    if (name.empty())
        return kNoId;
    const int32_t* v = Names().ids.Lookup(name);
    if (!v || name != kIdNames[*v])
        plat::FatalError(
            txt::Format("Cannot use the specified cell.\n'%s'", std::string(name).c_str()));
    return *v;
}

std::string CategoryName(int32_t category)
{
    // Anything outside the table, negative numbers included, gives an empty string rather than an
    // error.
    if (category < 0 || category >= kCategoryCount)
        return {};
    return kCategoryNames[category];
}

std::string IdName(int32_t id)
{
    if (id < 0 || id >= kIdCount)
        return {};
    return kIdNames[id];
}
