// The drill table: entries with a drill list, value records and a flag, filled and freed.
#include "engine/layers/drill_table.h"

#include <gtest/gtest.h>

TEST(DrillTable, EntriesHoldToolsValuesAndTheirFlag) {
    drill_table_t table;
    ASSERT_EQ(drill_table_init(&table), 0);
    drill_table_entry_t* first = nullptr;
    drill_table_entry_t* second = nullptr;
    ASSERT_EQ(drill_table_add_entry(&table, 1, &first), 0);
    ASSERT_EQ(drill_table_add_entry(&table, 0, &second), 0);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.head, first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(first->flag, 1);

    drill_rec_t slot;
    // The checks further down tie these arguments to fields: the fifth, 2.0, is read back as
    // size_y and the last number, 0.75, as value_e, so a changed order would show.
    ASSERT_EQ(dhole_set(0, DHOLE_SLOT_ROUND, 1, 0.8, 2.0, 1.5, "note", 0.25, 3, 0.5, 0.75, &slot),
              0);
    ASSERT_EQ(drill_table_add_tool(first, 12, &slot), 0);
    // The slot is let go of before the table is read. The tool's text must still be "note"
    // afterwards, so drill_table_add_tool has to keep a copy of its own and not the slot's
    // pointer.
    dhole_term(&slot);
    dtool_t* tool = nullptr;
    ASSERT_EQ(idr_tool_of_dcode(&first->drills, 12, &tool), 0);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->hole.kind, DHOLE_SLOT_ROUND);
    EXPECT_DOUBLE_EQ(tool->hole.size_y, 2.0);
    EXPECT_STREQ(tool->hole.text, "note");
    EXPECT_DOUBLE_EQ(tool->hole.value_e, 0.75);
    // Adding under D code 12 leaves the list by number empty: the two ways in are filled
    // separately.
    EXPECT_EQ(idr_by_number(&first->drills)->count, 0);

    ASSERT_EQ(drill_table_add_value(second, 5, 1, 2, 3, 4), 0);
    ASSERT_EQ(second->values.count, 1);
    EXPECT_EQ(second->values.head->number, 5);
    EXPECT_EQ(second->values.head->values[3], 4);

    ASSERT_EQ(drill_table_clear(&table), 0);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.head, nullptr);
}

TEST(DrillTable, NullArgumentsAreRefused) {
    drill_rec_t hole;
    dhole_init(&hole);
    // A non-null start value that is only compared: it lets the check below see that a refused
    // drill_table_add_entry still writes null to its output.
    drill_table_entry_t* entry = reinterpret_cast<drill_table_entry_t*>(&hole);
    EXPECT_EQ(drill_table_init(nullptr), 0xF001);
    EXPECT_EQ(drill_table_clear(nullptr), 0xF001);
    EXPECT_EQ(drill_table_add_entry(nullptr, 0, &entry), 0xF001);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(drill_table_add_tool(nullptr, 1, &hole), 0xF001);
    EXPECT_EQ(drill_table_add_value(nullptr, 1, 0, 0, 0, 0), 0xF001);
}
