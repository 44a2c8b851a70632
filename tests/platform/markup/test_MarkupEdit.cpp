// A document read to be edited writes back the text it was read from, byte
// for byte, with only its edits written in: another tool's file stays that
// tool's file.
#include "platform/markup/markupstl.h"
#include "platform/markup/markupwriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Appends an entry at the end of the root and raises the count, as the
// favourites do.
void AddEntry(CMarkupSTL* doc, const std::string& title)
{
    // The return values are not checked, so a document without these elements shows up as a wrong
    // result in the caller's comparison.
    doc->FindElem("GameList");
    doc->IntoElem();
    // Just entered, GameList has no current element, and AddElem then puts the new element last.
    // With a current element it would go right after that one instead.
    doc->AddElem("Entry");
    doc->IntoElem();
    doc->AddElem("m_gamename", "new");
    doc->AddElem("m_description", title);
    // Without a value the element is written as `<m_cloneof/>`.
    doc->AddElem("m_cloneof");
    doc->OutOfElem();
    // The first OutOfElem makes the new Entry current inside GameList. This second one makes
    // GameList current at the document level, so the IntoElem below enters it afresh with no
    // current element. FindElem searches forward without wrapping around, and the count stands
    // before the entries, so without this detour it would not be found.
    doc->OutOfElem();
    doc->IntoElem();
    doc->FindElem("Number_Of_Entries");
    doc->SetData("2");
}

// The bytes AddEntry is expected to add whatever the file around them looks like: CRLF after each
// tag or value, no indentation, and the "&" of the title escaped.
const std::string kNewEntry = "<Entry>\r\n<m_gamename>new</m_gamename>\r\n<m_description>Mine &amp; yours</m_description>\r\n"
                              "<m_cloneof/>\r\n</Entry>\r\n";

// The texts hold what a rewrite would lose: a byte order mark, single quotes in the declaration, a
// DOCTYPE, a Latin-1 byte, CDATA, comments, an instruction after the root, the space before "/>"
// and a missing last line end.
TEST(MarkupEdit, UneditedTextIsWrittenBackByteForByte)
{
    const char* texts[] = {
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- mine -->\n<GameList>\n  <A>1</A>\n</GameList>\n",
        "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<!DOCTYPE GameList>\r\n<GameList><A>Caf\xE9</A></GameList>",
        "<GameList>\n\t<A><![CDATA[<b> & ]]></A>\n\t<!-- between -->\n\t<B a=\"x &amp; y\" />\n</GameList>\n<?pi after?>\n",
        "<GameList><A>x&#233;&lt;</A></GameList>\r\n\r\n<!-- end -->",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CMarkupSTL doc;
        ASSERT_TRUE(doc.SetDocToEdit(text));
        // Moving the position is not an edit, so these searches must leave the text as it was.
        doc.FindElem("GameList");
        doc.IntoElem();
        doc.FindElem("A");
        EXPECT_EQ(doc.GetDoc(), text);
    }
}

// The text is already in the written form, so two ways of saving must agree: keeping the old bytes
// and writing in the edits, or serialising the whole document.
TEST(MarkupEdit, TheWrittenFormIsEditedAsItWouldBeWrittenAnew)
{
    const std::string text = "<GameList>\r\n<Number_Of_Entries>1</Number_Of_Entries>\r\n<Empty/>\r\n<Full>x</Full>\r\n"
                             "<Record/>\r\n<Entry>\r\n<m_gamename>old</m_gamename>\r\n</Entry>\r\n</GameList>\r\n";
    // Each edit is a function so that the very same calls run on both documents.
    const std::function<void(CMarkupSTL*)> edits[] = {
        [](CMarkupSTL* doc) { AddEntry(doc, "Mine & yours"); },
        [](CMarkupSTL* doc) {
            doc->FindElem("GameList");
            doc->IntoElem();
            doc->FindElem("Empty");
            // An element written as one empty tag has to be opened to hold a value, and the next
            // edit takes a value away again.
            doc->SetData("now <set>");
            doc->FindElem("Full");
            doc->SetData("");
            doc->FindElem("Record");
            doc->IntoElem();
            doc->AddElem("Child", "c");
            doc->AddElem("Child");
        },
        [](CMarkupSTL* doc) {
            doc->FindElem("GameList");
            doc->IntoElem();
            doc->FindElem("Number_Of_Entries");
            doc->AddElem("After", "a");  // after an element in the middle
            // The new After is now current. Full still lies ahead of it, so the forward search
            // reaches it.
            doc->FindElem("Full");
            doc->IntoElem();
            doc->AddElem("Inner", "i");  // a value turned into a record
        },
    };
    for (const auto& edit : edits) {
        // SetDocToEdit keeps the source text for `kept`, while SetDoc makes `anew` write
        // everything afresh. The second serves as the reference for the first.
        CMarkupSTL kept, anew;
        ASSERT_TRUE(kept.SetDocToEdit(text));
        ASSERT_TRUE(anew.SetDoc(text));
        edit(&kept);
        edit(&anew);
        EXPECT_EQ(kept.GetDoc(), anew.GetDoc());
    }
}

TEST(MarkupEdit, EditsGoWhereTheyBelongAndAllElseStays)
{
    struct Case {
        const char* shape;
        std::string text;
        std::string edited;
    };
    // In these cases a new entry starts on its own line. After `<Entry/>` on a one-line file a
    // CRLF is added first, but where the last entry's line already ends, even in a bare LF or
    // after trailing blanks, none is. Setting the count replaces the whole content of its element,
    // CDATA and comment included, and keeps its attributes.
    const Case cases[] = {
        {"LF line ends and indentation",
         "<?xml version=\"1.0\"?>\n<GameList>\n  <Number_Of_Entries>1</Number_Of_Entries>\n  <Entry>\n"
         "    <m_gamename>old</m_gamename>\n  </Entry>\n</GameList>\n",
         "<?xml version=\"1.0\"?>\n<GameList>\n  <Number_Of_Entries>2</Number_Of_Entries>\n  <Entry>\n"
         "    <m_gamename>old</m_gamename>\n  </Entry>\n" + kNewEntry + "</GameList>\n"},
        {"one line", "<GameList><Number_Of_Entries>1</Number_Of_Entries><Entry/></GameList>",
         "<GameList><Number_Of_Entries>2</Number_Of_Entries><Entry/>\r\n" + kNewEntry + "</GameList>"},
        {"a comment after the last entry and the count in CDATA",
         "<GameList>\r\n<Number_Of_Entries><![CDATA[1]]><!-- c --></Number_Of_Entries>\r\n<Entry/>  \r\n"
         "<!-- last -->\r\n</GameList>\r\n",
         "<GameList>\r\n<Number_Of_Entries>2</Number_Of_Entries>\r\n<Entry/>  \r\n" + kNewEntry +
             "<!-- last -->\r\n</GameList>\r\n"},
        {"an empty count with an attribute", "<GameList>\n<Number_Of_Entries kind=\"n\"/>\n</GameList>",
         "<GameList>\n<Number_Of_Entries kind=\"n\">2</Number_Of_Entries>\n" + kNewEntry + "</GameList>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        CMarkupSTL doc;
        ASSERT_TRUE(doc.SetDocToEdit(c.text));
        AddEntry(&doc, "Mine & yours");
        EXPECT_EQ(doc.GetDoc(), c.edited);
        // The mixed result, old bytes beside new ones, must still parse as a document.
        CMarkupSTL again;
        EXPECT_TRUE(again.SetDoc(doc.GetDoc()));
    }

    // A root with nothing in it takes the entry as its content.
    for (const char* empty : {"<GameList/>", "<GameList>\n</GameList>"}) {
        CMarkupSTL doc;
        ASSERT_TRUE(doc.SetDocToEdit(empty));
        doc.FindElem("GameList");
        doc.IntoElem();
        doc.AddElem("A", "1");
        // Both spellings end alike: the lone line feed between the tags gives way to the new
        // content, and no line end is added after the root, since neither text had one.
        EXPECT_EQ(doc.GetDoc(), "<GameList>\r\n<A>1</A>\r\n</GameList>");
    }
}

// New text takes the encoding the file declares or, without a declaration,
// the one its bytes are in; characters the encoding has no byte for become
// references, and characters XML cannot hold are left out.
TEST(MarkupEdit, NewTextTakesTheEncodingOfTheFile)
{
    // The two titles are the same word in different bytes. In the second, E9 followed by a blank
    // is not valid UTF-8, so the title is taken as Latin-1.
    const std::string utf8Title = "Caf\xC3\xA9 \xE2\x82\xAC";  // "Café €" in UTF-8
    const std::string latin1Title = "Caf\xE9 \x01!";         // "Café" in Latin-1, a control character
    struct Case {
        const char* prolog;
        std::string oldText;
        MarkupEncoding encoding;
        std::string fromUtf8, fromLatin1;
    };
    // The euro sign is U+20AC, decimal 8364, and has no Latin-1 byte, hence `&#8364;`. Under a
    // declared windows-1252 new text keeps to ASCII, so even é, E9 or 233, becomes `&#233;`, while
    // the old E8 byte stays untouched.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Cr\xE8me", MarkupEncoding::Latin1, "Caf\xE9 &#8364;",
         "Caf\xE9 !"},
        {"<?xml version='1.0' encoding='latin1' ?>", "x", MarkupEncoding::Latin1, "Caf\xE9 &#8364;", "Caf\xE9 !"},
        {"\xEF\xBB\xBF", "x", MarkupEncoding::Utf8, utf8Title, "Caf\xC3\xA9 !"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "Cr\xC3\xA8me", MarkupEncoding::Utf8, utf8Title,
         "Caf\xC3\xA9 !"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Cr\xE8me", MarkupEncoding::Ascii, "Caf&#233; &#8364;",
         "Caf&#233; !"},
        {"", "Cr\xC3\xA8me", MarkupEncoding::Utf8, utf8Title, "Caf\xC3\xA9 !"},
        {"<?xml version=\"1.0\"?>", "x", MarkupEncoding::Utf8, utf8Title, "Caf\xC3\xA9 !"},
        // The cabinet's own single-byte files stay single-byte.
        {"", "Cr\xE8me", MarkupEncoding::Latin1, "Caf\xE9 &#8364;", "Caf\xE9 !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prolog + c.oldText);
        const std::string text = std::string(c.prolog) + "<GameList><Old>" + c.oldText + "</Old></GameList>";
        EXPECT_EQ(EncodingOf(text), c.encoding);
        // Each title goes into a document read afresh, so the expected text holds one New element.
        for (const bool fromUtf8 : {true, false}) {
            CMarkupSTL doc;
            ASSERT_TRUE(doc.SetDocToEdit(text));
            doc.FindElem("GameList");
            doc.IntoElem();
            doc.AddElem("New", fromUtf8 ? utf8Title : latin1Title);
            EXPECT_EQ(doc.GetDoc(), std::string(c.prolog) + "<GameList><Old>" + c.oldText + "</Old>\r\n<New>" +
                                        (fromUtf8 ? c.fromUtf8 : c.fromLatin1) + "</New>\r\n</GameList>");
        }
    }
}

TEST(MarkupEdit, AFailedReadLeavesNothingToEdit)
{
    CMarkupSTL doc;
    // The end tag closes GameList while A is still open, so the parse fails and no source text may
    // be kept.
    EXPECT_FALSE(doc.SetDocToEdit("<GameList><A></GameList>"));
    EXPECT_EQ(doc.GetDoc(), "");
    EXPECT_FALSE(doc.LoadToEdit("no\\such\\file.xml"));
    EXPECT_EQ(doc.GetDoc(), "");
    // A document made afresh afterwards is written in the written form.
    EXPECT_TRUE(doc.AddElem("A", "1"));
    // Text kept from the failed reads would show here, in front of or around the new root.
    EXPECT_EQ(doc.GetDoc(), "<A>1</A>\r\n");
}

}  // namespace
