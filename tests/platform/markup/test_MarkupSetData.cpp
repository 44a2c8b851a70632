// Changing one value of a loaded document leaves every other byte of its
// written form as it was: the favourites file is edited this way.
#include "platform/markup/markupstl.h"

#include <gtest/gtest.h>

namespace {

const char kList[] =
    "<GameList>\r\n<Number_Of_Entries>1</Number_Of_Entries>\r\n<Entry>\r\n<m_gamename>a</m_gamename>\r\n"
    "<m_notes>x &amp; y</m_notes>\r\n</Entry>\r\n</GameList>\r\n";

TEST(MarkupSetData, ReplacesOneValueAndKeepsTheRest)
{
    CMarkupSTL doc;
    ASSERT_TRUE(doc.SetDoc(kList));
    ASSERT_TRUE(doc.FindElem("GameList") && doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Number_Of_Entries"));
    EXPECT_TRUE(doc.SetData("2 < 3"));
    EXPECT_EQ(doc.GetData(), "2 < 3");
    EXPECT_EQ(doc.GetDoc(),
              "<GameList>\r\n<Number_Of_Entries>2 &lt; 3</Number_Of_Entries>\r\n<Entry>\r\n"
              "<m_gamename>a</m_gamename>\r\n<m_notes>x &amp; y</m_notes>\r\n</Entry>\r\n</GameList>\r\n");
}

TEST(MarkupSetData, RefusesAnElementWithChildrenOrNone)
{
    CMarkupSTL doc;
    ASSERT_TRUE(doc.SetDoc(kList));
    EXPECT_FALSE(doc.SetData("x"));  // no current element
    ASSERT_TRUE(doc.FindElem("GameList") && doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Entry"));
    EXPECT_FALSE(doc.SetData("x"));
    EXPECT_EQ(doc.GetDoc(), kList);
}

}  // namespace
