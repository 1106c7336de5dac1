// Other CAD systems' lists: conversion factors from the settings, reader choice and detection.

#include "mware/aperture_list_dispatch.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using cutils::TAperture;

const char* const kSections[] = {"ORCAD", "ORCADR103", "ZUKEN",  "ZUKENBD", "PROTEL",
                                 "PADDS", "AXCEL",     "TRUCS",  "EWB",     "EAGLE",
                                 "PCB_E", "OPUSER",    "WINPCB", "CADLUS"};

class OtherCadLists : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string settings = dir.file("APL.ini");
    std::string list = dir.file("list.rep");

    void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Every system's factor 0.0254, with the given section written as `replacement`.
    void write_settings(const std::string& section = "", const std::string& replacement = "") {
        std::string text;
        for (const char* s : kSections) {
            if (section == s) {
                text += replacement;
                continue;
            }
            text += std::string("[") + s + "]\nCONVUNIT=0.0254\n";
        }
        write(settings, text);
    }
};

TEST_F(OtherCadLists, FactorLookup) {
    write_settings("PROTEL", "[PROTEL]\nCONVUNIT=\n");
    double factor = 7.0;
    EXPECT_TRUE(mware::ReadConvUnit(settings, 9, factor));
    EXPECT_DOUBLE_EQ(factor, 0.0254);
    factor = 7.0;
    EXPECT_FALSE(mware::ReadConvUnit(settings, 4, factor));
    EXPECT_DOUBLE_EQ(factor, 7.0);
    // Out of range: nothing looked up, the factor untouched.
    EXPECT_TRUE(mware::ReadConvUnit(settings, 15, factor));
    EXPECT_DOUBLE_EQ(factor, 7.0);
    for (const char* bad :
         {"[PROTEL]\nCONVUNIT=abc\n", "[PROTEL]\nOTHER=1\n", "", "[PROTEL]\nCONVUNIT=inf\n"}) {
        write_settings("PROTEL", bad);
        EXPECT_FALSE(mware::ReadConvUnit(settings, 4, factor)) << bad;
    }
    EXPECT_FALSE(mware::ReadConvUnit(dir.file("missing.ini"), 0, factor));
}

TEST_F(OtherCadLists, ReaderByNumberAndKind) {
    write_settings();
    write(list, "D10 ROUNDED 60 60\nD14 RECTANGULAR 50 30\n");
    std::vector<TAperture> table;
    EXPECT_EQ(mware::ReadOtherCadList(list, 4, settings, true, table), mware::kListRead);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_DOUBLE_EQ(table[0].size1, 60 * 0.0254);

    // 1 and 14 are the same system.
    write(list, "D10 ROUNDED 60 60\n");
    std::vector<TAperture> a, b;
    EXPECT_EQ(mware::ReadOtherCadList(list, 1, settings, true, a),
              mware::ReadOtherCadList(list, 14, settings, true, b));
    EXPECT_EQ(a.size(), b.size());

    // No factor: nothing read; a list that cannot be read: the table stays.
    write_settings("PROTEL", "");
    EXPECT_EQ(mware::ReadOtherCadList(list, 4, settings, true, table), mware::kListNoFactor);
    EXPECT_EQ(table.size(), 2u);
    write_settings();
    EXPECT_EQ(mware::ReadOtherCadList(dir.file("none.rep"), 4, settings, true, table),
              mware::kListReadFailed);
    EXPECT_EQ(table.size(), 2u);
    // A number out of range reads nothing and reports a completed read.
    EXPECT_EQ(mware::ReadOtherCadList(list, 20, settings, true, table), mware::kListRead);
    EXPECT_EQ(table.size(), 2u);
}

TEST_F(OtherCadLists, DrillReadersWithoutFactorStillNeedOne) {
    write_settings("PROTEL", "[PROTEL]\nCONVUNIT=x\n");
    write(list, "T1 0.032in (0.813mm)\n");
    std::vector<TAperture> table;
    EXPECT_EQ(mware::ReadOtherCadList(list, 4, settings, false, table), mware::kListNoFactor);
    write_settings();
    EXPECT_EQ(mware::ReadOtherCadList(list, 4, settings, false, table), mware::kListRead);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_DOUBLE_EQ(table[0].size1, 0.813);
}

TEST_F(OtherCadLists, Detection) {
    write_settings();
    write(list, "D10 ROUNDED 60 60\n");
    std::vector<TAperture> table;
    const int found = mware::DetectOtherCadList(list, settings, true, table);
    ASSERT_GE(found, 0);
    EXPECT_FALSE(table.empty());
    // The system found reads the list the same way when chosen by hand.
    std::vector<TAperture> chosen;
    EXPECT_EQ(mware::ReadOtherCadList(list, found, settings, true, chosen), mware::kListRead);
    EXPECT_EQ(chosen.size(), table.size());

    // A list no reader can open: every system passed over.
    table.clear();
    EXPECT_EQ(mware::DetectOtherCadList(dir.file("none.rep"), settings, true, table),
              mware::kDetectNone);
    EXPECT_TRUE(table.empty());
    // The first system of the order without a factor stops detection before any reader.
    write_settings("ORCAD", "");
    EXPECT_EQ(mware::DetectOtherCadList(list, settings, true, table), mware::kDetectNoFactor);
    EXPECT_EQ(mware::DetectOtherCadList(list, settings, false, table), mware::kDetectNoFactor);
    EXPECT_TRUE(table.empty());
}

} // namespace
