#include "foundation/crc.h"

#include <gtest/gtest.h>

namespace {

// The table is built at compile time, so no global constructor can ever
// see g_CRC32 unbuilt.
static_assert(CRC().table[1] == 0x77073096u, "table of the reflected polynomial");

TEST(CRCTest, NameKeyIgnoresLetterCase)
{
    for (const char* text : {"abc", "ABC", "aBc"})
        EXPECT_EQ(g_CRC32.Calcistr(text, 0xFFFFFFFFu), 0xCADBBE3Du) << text;
    EXPECT_EQ(g_CRC32.Calcistr("ROMS\\PACMAN.ZIP"), g_CRC32.Calcistr("roms\\pacman.zip"));
}

TEST(CRCTest, PlainKeysKeepLetterCase)
{
    EXPECT_EQ(g_CRC32.Calcstr("abc"), 0xCADBBE3Du);
    EXPECT_NE(g_CRC32.Calcstr("ABC"), 0xCADBBE3Du);
}

TEST(CRCTest, KeyIsTheComplementOfTheStandardCrc)
{
    // The standard check value of "123456789" is 0xCBF43926; keys are not
    // inverted at the end.
    EXPECT_EQ(g_CRC32.Calcstr("123456789"), ~0xCBF43926u);
    EXPECT_EQ(g_CRC32.Calc("123456789", 9, kCrcStart), ~0xCBF43926u);
    EXPECT_EQ(g_CRC32.check, 0xDEBB20E3u);
}

TEST(CRCTest, EmptyNothingAndNoBytesGiveTheStartValue)
{
    EXPECT_EQ(g_CRC32.Calcistr(""), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRC32.Calcistr(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRC32.Calc("abc", 0, 0x12345678u), 0x12345678u);
    EXPECT_EQ(g_CRC32.Calc("abc", -5, 0x12345678u), 0x12345678u);
}

TEST(CRCTest, ByteDifferencesThatAreNotAsciiCaseGiveDifferentKeys)
{
    // Latin-1 E acute in upper and lower case: bytes from 0x80 are not
    // folded. The two separators are different bytes too.
    EXPECT_NE(g_CRC32.Calcistr("caf\xC9"), g_CRC32.Calcistr("caf\xE9"));
    EXPECT_NE(g_CRC32.Calcistr("roms\\x.zip"), g_CRC32.Calcistr("roms/x.zip"));
}

TEST(CRCTest, OtherPolynomial)
{
    // CRC-32C; its standard check value of "123456789" is 0xE3069283.
    CRC castagnoli(0x82F63B78u);
    EXPECT_EQ(castagnoli.poly, 0x82F63B78u);
    EXPECT_EQ(castagnoli.Calcstr("123456789"), ~0xE3069283u);
}

TEST(CRCTest, KeysChainFromAStartValue)
{
    uint32_t first = g_CRC32.Calcistr("C:\\FE\\");
    EXPECT_EQ(g_CRC32.Calcistr("ROMS", first), g_CRC32.Calcistr("c:\\fe\\roms"));
}

}  // namespace
