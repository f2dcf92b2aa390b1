// The difference table: the caller's rows under the caller's headers, read-only, sortable,
// and a double-click hands the row's own difference over whatever the sort order.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <filesystem>

#include "shell/cuiDiffTable.h"
#include "support/QtTestApp.h"
#include "support/ShotDir.h"

namespace {

// Builds a Difference from plain strings in one call, so each row below fits on one line; the id
// is what identifies which difference a row later hands over.
indCompare::Difference Diff(const char* sheet, const char* row, const char* column, const char* a,
                            const char* b, int32_t id)
{
    indCompare::Difference d;
    d.sheet = sheet;
    d.row = row;
    d.column = column;
    d.valueA = a;
    d.valueB = b;
    d.id = id;
    return d;
}

TEST(DiffTable, ShowsSortsAndHandsOverTheRowsDifference)
{
    QtTestApp();
    cuiDiffTable table(nullptr,
                       {QStringLiteral("Sheet"), QStringLiteral("Row"), QStringLiteral("Setting"),
                        QStringLiteral("Radio"), QStringLiteral("To be written")});
    // The rows go in unsorted by sheet ("Set Mode", "Common", "Bank 1", with ids 1, 2, 3), so
    // sorting has to move them.
    table.SetDifferences(
        {Diff("Set Mode", "Lowest Volume", "Value", "5", "12", 1),
         Diff("Common", "Clone Comment 1", "Value", "", "Depot", 2),
         Diff("Bank 1", "Channel 3", "Receive Frequency", "446.00625", "446.09375", 3)});
    ASSERT_EQ(table.rowCount(), 3);
    // Header 4 is the caller's fifth caption, so the headers are taken as given.
    EXPECT_EQ(table.horizontalHeaderItem(4)->text(), QStringLiteral("To be written"));
    // The caller's order stands until a header is clicked.
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("Set Mode"));
    // Row 2, column 3 holds the third difference's valueA, so column 3 is the first value.
    EXPECT_EQ(table.item(2, 3)->text(), QStringLiteral("446.00625"));
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);

    // Ascending by sheet gives Bank 1, Common, Set Mode, so row 0 now holds id 3. DifferenceAt
    // follows the row's own difference, not the order in which rows were added.
    table.sortItems(0, Qt::AscendingOrder);
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("Bank 1"));
    ASSERT_NE(table.DifferenceAt(0), nullptr);
    EXPECT_EQ(table.DifferenceAt(0)->id, 3);
    // Row 5 is past the three rows and gives nullptr.
    EXPECT_EQ(table.DifferenceAt(5), nullptr);

    int activations = 0;
    int32_t opened = 0;
    QObject::connect(&table, &cuiDiffTable::differenceActivated,
                     [&](const indCompare::Difference& d) {
                         ++activations;
                         opened = d.id;
                     });
    // Emitting itemActivated directly stands in for the double-click. Row 1 after sorting is
    // "Common", so the slot must receive id 2, not the id 1 that was first added.
    emit table.itemActivated(table.item(1, 2));  // "Common" after sorting
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(opened, 2);

    table.resize(640, 160);
    // The picture is saved only when ShotPath gives a non-empty path.
    if (const std::string shot = qvtest::ShotPath("diff-table.png"); !shot.empty())
        table.grab().save(QString::fromStdString(shot));
}

}  // namespace
