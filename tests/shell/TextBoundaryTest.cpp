// Text crosses into Qt and back in the overlay's code page.

#include <gtest/gtest.h>

#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"

namespace {

TEST(TextBoundary, CodePageBytesAndUnicodeRoundTrip)
{
    txt::SetCodePage(1252);
    EXPECT_EQ(plat::ToQt("Caf\xE9 \x80"), QString::fromUtf8("Café €"));
    std::string back;
    ASSERT_TRUE(plat::FromQt(QString::fromUtf8("Café €"), back));
    EXPECT_EQ(back, "Caf\xE9 \x80");
}

TEST(TextBoundary, CharactersOutsideTheCodePageAreRefused)
{
    txt::SetCodePage(1252);
    std::string out = "kept";
    EXPECT_FALSE(plat::FromQt(QString::fromUtf8("無線"), out));
    EXPECT_EQ(out, "kept");

    txt::SetCodePage(932);
    ASSERT_TRUE(plat::FromQt(QString::fromUtf8("無線"), out));
    EXPECT_EQ(out.size(), 4u);  // two double-byte characters: limits count bytes
    EXPECT_TRUE(txt::IsLeadByte(static_cast<unsigned char>(out[0])));
    EXPECT_EQ(plat::ToQt(out), QString::fromUtf8("無線"));
    txt::SetCodePage(1252);
}

// Plain characters cross as they are in both code pages (the backslash and the tilde too,
// which some Japanese tables turn into yen and overline); a double-byte character whose
// second byte is a backslash is still one character.
TEST(TextBoundary, PlainCharactersCrossUnchangedInBothCodePages)
{
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    for (int codePage : {1252, 932}) {
        txt::SetCodePage(codePage);
        const QString shown = plat::ToQt(ascii);
        EXPECT_EQ(shown, QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())))
            << codePage;
        std::string back;
        ASSERT_TRUE(plat::FromQt(shown, back)) << codePage;
        EXPECT_EQ(back, ascii) << codePage;
    }
    txt::SetCodePage(932);
    const std::string so = "\x83\x5C\\";  // katakana SO, then a backslash
    EXPECT_EQ(plat::ToQt(so), QString::fromUtf8("\u30BD\\"));
    std::string back;
    ASSERT_TRUE(plat::FromQt(QString::fromUtf8("\u30BD\\"), back));
    EXPECT_EQ(back, so);
    txt::SetCodePage(1252);
}

}  // namespace
