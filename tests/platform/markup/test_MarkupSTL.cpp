/*
 * Checks CMarkupSTL from its results: a document is parsed from text or a file, walked with a
 * cursor, changed and written out again. The cursor holds a level and at most one current element
 * there; FindElem moves it forward, IntoElem and OutOfElem change the level, and GetData and
 * GetAttrib read what is current, so most tests depend on the order of their calls. Later tests
 * cover failures: the error text with its position, how little of an unfit file is read, and the
 * memory of files that failed, which hostfs::ForgetFailures clears.
 */
#include "platform/markup/markupstl.h"

#include "tests/support/bytesread.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// With the variable unset the path starts at the root directory, and the tests that load from it
// fail at their first assertion.
std::string DataFile(const std::string& relative)
{
    const char* data = std::getenv("OLVANTI_TEST_DATA");
    return std::string(data ? data : "") + "/" + relative;
}

std::string ReadHostFile(const std::string& path)
{
    // Binary mode keeps CRLF as it is for the byte comparisons. A file that does not open yields
    // an empty string, which the caller has to check for.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parses the text and enters its root "R", ready for reading its values.
void Enter(CMarkupSTL& doc, const std::string& text)
{
    // A failed ASSERT returns from this helper, not from the test that called it. On success the
    // position is inside R with no current element, so the first FindElem starts at the first
    // child.
    ASSERT_TRUE(doc.SetDoc(text)) << text;
    ASSERT_TRUE(doc.FindElem("R"));
    ASSERT_TRUE(doc.IntoElem());
}

}  // namespace

// Each call on an empty document answers with false or an empty string, so readers need no check
// of their own first.
TEST(MarkupSTL, NewDocumentIsEmptyAtDocumentLevel)
{
    CMarkupSTL doc;
    EXPECT_FALSE(doc.FindElem("R"));
    EXPECT_FALSE(doc.IntoElem());
    EXPECT_FALSE(doc.OutOfElem());
    EXPECT_EQ(doc.GetData(), "");
    EXPECT_EQ(doc.GetAttrib("a"), "");
    EXPECT_EQ(doc.GetDoc(), "");
}

TEST(MarkupSTL, FindElemSearchesForwardAmongSiblingsOnly)
{
    CMarkupSTL doc;
    ASSERT_TRUE(doc.SetDoc("<R><A>1</A><B><A>inner</A></B><A>2</A><a>case</a></R>"));
    ASSERT_TRUE(doc.FindElem("R"));
    EXPECT_FALSE(doc.FindElem("R")) << "no wrap-around at the document level";
    ASSERT_TRUE(doc.IntoElem());

    // From B the search goes on among B's siblings, so it passes over the first A, now behind, and
    // the A within B.
    ASSERT_TRUE(doc.FindElem("B"));
    ASSERT_TRUE(doc.FindElem("A"));
    EXPECT_EQ(doc.GetData(), "2") << "the A inside B is a child, not a sibling";
    EXPECT_FALSE(doc.FindElem("A")) << "the first A lies behind: no wrap-around";
    EXPECT_EQ(doc.GetData(), "2") << "a failed search leaves the position";
    EXPECT_FALSE(doc.FindElem("b")) << "names compare with their case";
    // Still found after two failed searches, since neither moved the position off the second A.
    ASSERT_TRUE(doc.FindElem("a"));
    EXPECT_EQ(doc.GetData(), "case");
}

TEST(MarkupSTL, IntoAndOutOfElemKeepThePositionAroundTheChild)
{
    CMarkupSTL doc;
    Enter(doc, "<R><A>1</A><B><C>c</C><D>d</D></B><E>e</E></R>");
    EXPECT_FALSE(doc.IntoElem()) << "no current element yet";
    ASSERT_TRUE(doc.FindElem("B"));
    ASSERT_TRUE(doc.IntoElem());
    EXPECT_EQ(doc.GetData(), "") << "entering leaves no current element";
    ASSERT_TRUE(doc.FindElem("D"));
    // Leaving the level drops the position at D and makes B, the parent, current again.
    ASSERT_TRUE(doc.OutOfElem());
    EXPECT_EQ(doc.GetData(), "") << "B is current again, and it has children";
    EXPECT_FALSE(doc.FindElem("A")) << "the search goes on after B";
    ASSERT_TRUE(doc.FindElem("E"));
    EXPECT_EQ(doc.GetData(), "e");
    // Now at the document level with R current, which is why one more step out fails and no second
    // R is found.
    ASSERT_TRUE(doc.OutOfElem());
    EXPECT_FALSE(doc.OutOfElem()) << "the document level has no parent";
    EXPECT_FALSE(doc.FindElem("R")) << "R is current: nothing after it";
}

TEST(MarkupSTL, GetDataDecodesTextAsTheReadersExpect)
{
    struct Case {
        const char* content;
        std::string data;
    };
    // The characters past ASCII are expected in UTF-8: U+00E9 takes two bytes, U+20AC three and
    // U+1F600 four. 4294967361 is 2^32 + 65, so its low 32 bits are the code of "A". A leading
    // CDATA section is the whole value: the blanks before it and the text after it are dropped.
    // Comments and instructions vanish and the text around them joins, while an element with a
    // child has no value of its own.
    const std::vector<Case> cases = {
        {"a&lt;b&amp;c&gt;d", "a<b&c>d"},
        {"&apos;&quot;", "'\""},
        {"&#65;&#x42;", "AB"},
        {"&#xE9;&#x20AC;&#x1F600;", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        // A number past Unicode is no character: it stays text, however
        // far past (where 32 bits would wrap it back to "A").
        {"&#x110000;", "&#x110000;"},
        {"&#x200000;", "&#x200000;"},
        {"&#99999999999;", "&#99999999999;"},
        {"&#4294967361;", "&#4294967361;"},
        {"a&#0;b", "a&#0;b"},
        {"  padded  ", "  padded  "},
        {"   ", "   "},
        {"x\r\ny", "x\r\ny"},
        {"<![CDATA[a<b>&amp;]]>", "a<b>&amp;"},
        {"  <![CDATA[kept]]>tail", "kept"},
        {"one<!-- note -->two", "onetwo"},
        {"one<?pi data?>two<?pi?>", "onetwo"},
        {"", ""},
        {"<C>child</C>", ""},
        {"text<C/>", ""},
    };
    for (const Case& c : cases) {
        CMarkupSTL doc;
        Enter(doc, std::string("<R><V>") + c.content + "</V></R>");
        ASSERT_TRUE(doc.FindElem("V")) << c.content;
        EXPECT_EQ(doc.GetData(), c.data) << c.content;
    }
}

TEST(MarkupSTL, GetAttribReadsTheCurrentElement)
{
    CMarkupSTL doc;
    Enter(doc, "<R><game name=\"pacman\" cloneof=\"puckman\" empty=\"\"/></R>");
    EXPECT_EQ(doc.GetAttrib("name"), "") << "no current element";
    ASSERT_TRUE(doc.FindElem("game"));
    EXPECT_EQ(doc.GetAttrib("name"), "pacman");
    EXPECT_EQ(doc.GetAttrib("cloneof"), "puckman");
    // An empty attribute and a missing one, as in the line below, both read as an empty string, so
    // GetAttrib alone cannot tell them apart.
    EXPECT_EQ(doc.GetAttrib("empty"), "");
    EXPECT_EQ(doc.GetAttrib("year"), "");
}

TEST(MarkupSTL, GetAttribDecodesValuesAsTheReadersExpect)
{
    struct Case {
        const char* value;
        std::string decoded;
    };
    // A line end, tab or newline written out reads as one space; one
    // written as a reference stays what it is.
    const std::vector<Case> cases = {
        {"a&amp;b&lt;&#x41;", "a&b<A"},
        {"a&unknown;b", "a&unknown;b"},
        {"x\r\ny\rz\nw\tv", "x y z w v"},
        {"\r\n\r\n", "  "},
        {"a\r", "a "},
        {"&#10;&#9;&#13;", "\n\t\r"},
        {"'", "'"},
    };
    for (const Case& c : cases) {
        CMarkupSTL doc;
        // The value stands in double quotes, which is why a bare single quote may appear in it.
        Enter(doc, std::string("<R><V a=\"") + c.value + "\"/></R>");
        ASSERT_TRUE(doc.FindElem("V")) << c.value;
        EXPECT_EQ(doc.GetAttrib("a"), c.decoded) << c.value;
    }
}

TEST(MarkupSTL, AddElemWritesTheSystemsForm)
{
    CMarkupSTL doc;
    ASSERT_TRUE(doc.AddElem("GameList"));
    // AddElem makes the new element current but does not enter it; without this call the next one
    // would aim at the document level and be refused.
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.AddElem("Title", ""));
    ASSERT_TRUE(doc.AddElem("Name", "a<b&c>d \"q\" 'a'"));
    ASSERT_TRUE(doc.AddElem("Entry"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.AddElem("year", "-1"));
    ASSERT_TRUE(doc.OutOfElem());
    ASSERT_TRUE(doc.OutOfElem());
    // An empty value gives a single empty tag. In text "&", "<" and ">" are escaped and quotes are
    // not. Each element starts on a new line, ended by CRLF.
    EXPECT_EQ(doc.GetDoc(),
              "<GameList>\r\n"
              "<Title/>\r\n"
              "<Name>a&lt;b&amp;c&gt;d \"q\" 'a'</Name>\r\n"
              "<Entry>\r\n"
              "<year>-1</year>\r\n"
              "</Entry>\r\n"
              "</GameList>\r\n");
}

TEST(MarkupSTL, AddElemInsertsAfterTheCurrentElement)
{
    CMarkupSTL doc;
    Enter(doc, "<R><A/><C/></R>");
    ASSERT_TRUE(doc.FindElem("A"));
    ASSERT_TRUE(doc.AddElem("B", "b"));
    EXPECT_EQ(doc.GetData(), "b") << "the new element is current";
    // The insertion must leave C ahead of the position, or later elements would be lost to the
    // search.
    EXPECT_TRUE(doc.FindElem("C"));
    // GetDoc writes the whole document although the position is still inside R.
    EXPECT_EQ(doc.GetDoc(), "<R>\r\n<A/>\r\n<B>b</B>\r\n<C/>\r\n</R>\r\n");
}

TEST(MarkupSTL, DocumentLevelHoldsOneElement)
{
    CMarkupSTL doc;
    ASSERT_TRUE(doc.AddElem("current_game", "pacman"));
    // A second root would make the text malformed, so the call is refused and the first element
    // stays as it was.
    EXPECT_FALSE(doc.AddElem("second", "x"));
    EXPECT_FALSE(doc.AddElem("", "x")) << "an element needs a name";
    EXPECT_EQ(doc.GetDoc(), "<current_game>pacman</current_game>\r\n");
}

TEST(MarkupSTL, SavedFilesLoadAndSaveAgainByteForByte)
{
    const std::string original = ReadHostFile(DataFile("written/gamelist.xml"));
    // A missing data file reads as empty, and this stops the test with a clear cause before the
    // comparisons.
    ASSERT_FALSE(original.empty());

    TempDir dir;
    CMarkupSTL doc;
    ASSERT_TRUE(doc.Load(DataFile("written/gamelist.xml")));
    // The file is already in the written form, so serialising the parsed document must give back
    // its exact bytes.
    EXPECT_EQ(doc.GetDoc(), original);
    ASSERT_TRUE(doc.Save(dir.Host("copy.xml")));
    EXPECT_EQ(dir.Read("copy.xml"), original);

    // Neither GetDoc nor Save has moved the position, so the walk can start at the root.
    ASSERT_TRUE(doc.FindElem("GameList"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Catagory_Name"));
    EXPECT_EQ(doc.GetData(), "Shoot & Run");
    ASSERT_TRUE(doc.FindElem("Entry"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("m_gamename"));
    EXPECT_EQ(doc.GetData(), "caf\xe9") << "a Latin-1 byte is no UTF-8 error";
    ASSERT_TRUE(doc.FindElem("m_description"));
    EXPECT_EQ(doc.GetData(), "A <B> \"C\" 'D'");
}

TEST(MarkupSTL, ReadsFilesOfOtherTools)
{
    CMarkupSTL doc;
    ASSERT_TRUE(doc.Load(DataFile("othertool/config.xml")));
    ASSERT_TRUE(doc.FindElem("Config"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("Title"));
    EXPECT_EQ(doc.GetData(), "Caf\xe9 cr\xe8me") << "the declared encoding converts nothing";
    EXPECT_EQ(doc.GetAttrib("lang"), "fr");
    ASSERT_TRUE(doc.FindElem("Emulators"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("ListCount"));
    EXPECT_EQ(doc.GetData(), "2");
    ASSERT_TRUE(doc.FindElem("Emulators1"));
    EXPECT_EQ(doc.GetData(), "a<b>&c");
    // Emulators becomes current again, and the search goes on to the elements after it.
    ASSERT_TRUE(doc.OutOfElem());
    ASSERT_TRUE(doc.FindElem("Blank"));
    EXPECT_EQ(doc.GetData(), "   ");
    ASSERT_TRUE(doc.FindElem("Multi"));
    // Line ends inside a value are kept as they are, unlike those in an attribute, so the saved
    // form below has a bare LF within the text and CRLF between elements.
    EXPECT_EQ(doc.GetData(), "line one\nline two");

    // Saved, the file takes the system's own form; the text stays.
    EXPECT_EQ(doc.GetDoc(),
              "<Config>\r\n"
              "<Title lang=\"fr\">Caf\xe9 cr\xe8me</Title>\r\n"
              "<Emulators>\r\n"
              "<ListCount>2</ListCount>\r\n"
              "<Emulators0>mame</Emulators0>\r\n"
              "<Emulators1>a&lt;b&gt;&amp;c</Emulators1>\r\n"
              "</Emulators>\r\n"
              "<Blank>   </Blank>\r\n"
              "<Multi>line one\nline two</Multi>\r\n"
              "</Config>\r\n");
}

TEST(MarkupSTL, MalformedDocumentsLoadAsEmpty)
{
    const std::vector<std::string> cases = {
        "",
        "   \r\n",
        "just text",
        "<R>",
        "<R><A>1</A>",
        "<R></S>",
        "<R><A></R></A>",
        "<R/><S/>",
        "<R a=\"1></R>",
        "<R><!-- open</R>",
        "<R><![CDATA[open</R>",
        "<?pi\"?><R/>",
        "<R><?pi-x=\"1\"?></R>",
        std::string("<R>a\0b</R>", 10),
        "\xff\xfe<\0R\0/\0>\0",
    };
    for (const std::string& text : cases) {
        CMarkupSTL doc;
        // Starting from a loaded document shows that a failed parse also discards what was there
        // before.
        ASSERT_TRUE(doc.SetDoc("<Old>value</Old>"));
        EXPECT_FALSE(doc.SetDoc(text)) << text;
        EXPECT_EQ(doc.GetDoc(), "") << text;
        EXPECT_FALSE(doc.FindElem("R")) << text;
        EXPECT_FALSE(doc.FindElem("Old")) << text;
        // Since the document level holds one element, this succeeds only if no part of the failed
        // text was left as a root.
        EXPECT_TRUE(doc.AddElem("New")) << "an empty document takes a root again";
    }
}

TEST(MarkupSTL, LoadAndSaveReportFileFailures)
{
    TempDir dir;
    CMarkupSTL doc;
    EXPECT_FALSE(doc.Load(dir.Host("missing.xml")));
    EXPECT_FALSE(doc.Load(dir.Path())) << "a directory is no document";
    dir.Write("broken.xml", "<R><A>1</A>");
    EXPECT_FALSE(doc.Load(dir.Host("broken.xml")));
    EXPECT_EQ(doc.GetDoc(), "");
    // A failed Load leaves a document that can be used at once, here to have something to save.
    ASSERT_TRUE(doc.AddElem("R", "x"));
    EXPECT_FALSE(doc.Save(dir.Host("no/such/dir/file.xml")));
    ASSERT_TRUE(doc.Save(dir.Host("file.xml")));
    ASSERT_TRUE(doc.Save(dir.Host("file.xml"))) << "saving replaces the file";
    EXPECT_EQ(dir.Read("file.xml"), "<R>x</R>\r\n");
}

// What a log line can tell the owner: the fault in words and where it is,
// counted in the text as given, whatever the parse decoded before it.
TEST(MarkupSTL, AFailedParseSaysWhatAndWhere)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "empty"},
        {"   ", "not well formed: no root element at line 1, column 4 (byte 3)"},
        {"<R>\r\n<A>x</B>\r\n</R>",
         "not well formed: an end tag that does not close the element \"A\" at line 2, column 5 (byte 9)"},
        {std::string("<R><A>x\0y</A></R>", 18),
         "not well formed: a zero byte inside the element \"A\" at line 1, column 8 (byte 7)"},
        {std::string("\0<R/>", 5), "not well formed: a zero byte before any element at line 1, column 1 (byte 0)"},
        {"<R>\n<Na\x01me>v</Name></R>",
         "not well formed: a character that does not belong in the tag \"Na\" at line 2, column 4 (byte 7)"},
        {"<R>\r<A>\r<<</A></R>", "not well formed: a \"<\" that begins no tag at line 3, column 1 (byte 8)"},
        {"<R><A>&#10;&#10;&amp;&lt;</A>\r\n</B>",
         "not well formed: an end tag that does not close the element \"R\" at line 2, column 1 (byte 31)"},
        {"<R>\n<A>1</A>", "not well formed: the end of the text inside the element \"R\" at line 2, column 9 (byte 12)"},
        {"<R/><S/>", "not well formed: a second root element at line 1, column 5 (byte 4)"},
        {"<R a=1/>", "not well formed: a damaged attribute at line 1, column 6 (byte 5)"},
        {"</R>", "not well formed: an end tag with no element open at line 1, column 1 (byte 0)"},
        {"<R><!-- open</R>", "not well formed: a comment that is damaged or not closed at line 1, column 4 (byte 3)"},
        {"<R><?pi\"?></R>",
         "not well formed: an instruction that is damaged or not closed at line 1, column 4 (byte 3)"},
    };
    for (const Case& c : cases) {
        CMarkupSTL doc;
        EXPECT_FALSE(doc.SetDoc(c.text)) << c.text;
        EXPECT_EQ(doc.GetError(), c.error) << c.text;
        EXPECT_FALSE(doc.FileMissing()) << c.text;
    }
    CMarkupSTL doc;
    // The same document fails first, so there is an error for the next parse to clear.
    ASSERT_FALSE(doc.SetDoc("<R>"));
    ASSERT_TRUE(doc.SetDoc("<R/>"));
    EXPECT_EQ(doc.GetError(), "") << "a success leaves no error behind";
}

TEST(MarkupSTL, AFailedLoadTellsAMissingFileFromADamagedOne)
{
    TempDir dir;
    CMarkupSTL doc;
    EXPECT_FALSE(doc.Load(dir.Host("missing.xml")));
    EXPECT_TRUE(doc.FileMissing());
    EXPECT_EQ(doc.GetError(), "no such file");
    EXPECT_FALSE(doc.Load(dir.Host("missing/below.xml")));
    // A missing directory on the way counts as a missing file too.
    EXPECT_TRUE(doc.FileMissing());

    EXPECT_FALSE(doc.Load(dir.Path()));
    EXPECT_FALSE(doc.FileMissing());
    EXPECT_EQ(doc.GetError(), "cannot be read: a directory, not a regular file");

    // Decoded in place: the line is counted in the file, not in what the
    // parse left of it.
    dir.Write("broken.xml", "<R>\r\n<A>&#10;&#10;&#10;</A>\r\n<B>\x01</C>\r\n</R>\r\n");
    EXPECT_FALSE(doc.Load(dir.Host("broken.xml")));
    EXPECT_FALSE(doc.FileMissing());
    // The first line has 5 bytes and the second 24, so B's line starts at byte 29; `<B>` and the
    // control character take 4, which gives byte 33. The three references decode to newlines and
    // must not be counted as lines.
    EXPECT_EQ(doc.GetError(),
              "not well formed: an end tag that does not close the element \"B\" at line 3, column 5 (byte 33)");

    dir.Write("empty.xml", "");
    EXPECT_FALSE(doc.Load(dir.Host("empty.xml")));
    // A file without a byte exists, so it is reported as empty and not as missing.
    EXPECT_EQ(doc.GetError(), "empty");
}

// Files that are not what a document claims to be: each is refused at
// once, with its reason, and read no further than the block that shows
// the fault.
TEST(MarkupSTL, AFileThatIsNoDocumentIsRefusedWithoutBeingReadWhole)
{
    TempDir dir;
    // Failures are remembered outside the document object, so those of earlier tests are cleared
    // before any count of bytes.
    hostfs::ForgetFailures();
    // Opening a pipe for reading normally waits for a writer, and here there is none: a plain open
    // would hang the test.
    ASSERT_EQ(mkfifo(dir.Host("pipe.xml").c_str(), 0600), 0);
    // The links are followed, so the errors expected below name the kind of the target. Both
    // devices would go on giving bytes without end.
    std::filesystem::create_symlink("/dev/zero", dir.Host("zero.xml"));
    std::filesystem::create_symlink("/dev/urandom", dir.Host("random.xml"));
    const auto sparse = [&dir](const char* name, const std::string& start, long long size) {
        dir.Write(name, start);
        // Growing a file with truncate leaves a hole that reads as zeros, so even 2 GB costs next
        // to no disk space.
        EXPECT_EQ(truncate(dir.Host(name).c_str(), size), 0);
    };
    sparse("huge.xml", "", 2LL << 30);
    // Within the size of a setting file, but zeros: one block shows it.
    sparse("zeros.xml", "", hostfs::SizeLimit(hostfs::FileKind::Setting));
    sparse("cut.xml", "<R>\r\n<A>1</A>\r\n", hostfs::SizeLimit(hostfs::FileKind::Setting));
    // After a whole document a zero ends the text, as it always has.
    sparse("after.xml", "<R><A>1</A></R>", 8 << 20);
    // huge.xml comes twice in a row with different kinds: the second load must name the game
    // list's limit, not repeat the failure of the first.
    const struct {
        const char* name;
        hostfs::FileKind kind;
        bool loads;
        const char* error;
    } cases[] = {
        {"pipe.xml", hostfs::FileKind::Setting, false, "cannot be read: a named pipe, not a regular file"},
        {"zero.xml", hostfs::FileKind::Setting, false, "cannot be read: a character device, not a regular file"},
        {"random.xml", hostfs::FileKind::GameList, false, "cannot be read: a character device, not a regular file"},
        {"huge.xml", hostfs::FileKind::Setting, false,
         "cannot be read: 2147483648 bytes, more than the 16777216 a setting file may have"},
        {"huge.xml", hostfs::FileKind::GameList, false,
         "cannot be read: 2147483648 bytes, more than the 268435456 a game list may have"},
        {"zeros.xml", hostfs::FileKind::Setting, false,
         "not well formed: a zero byte before any element at line 1, column 1 (byte 0)"},
        {"cut.xml", hostfs::FileKind::Setting, false,
         "not well formed: a zero byte inside the element \"R\" at line 3, column 1 (byte 15)"},
        {"after.xml", hostfs::FileKind::Setting, true, ""},
    };
    for (const auto& c : cases) {
        CMarkupSTL doc;
        const long long before = BytesReadSoFar();
        EXPECT_EQ(doc.Load(dir.Host(c.name), c.kind), c.loads) << c.name;
        // Less than 1 MiB may be read per load, although the regular files span from 8 MiB to 2
        // GiB. This holds for after.xml as well, which loads: reading stops once the zeros begin.
        EXPECT_LT(BytesReadSoFar() - before, 1 << 20) << c.name;
        EXPECT_EQ(doc.GetError(), c.error) << c.name;
        EXPECT_FALSE(doc.FileMissing()) << c.name;
        // The path is set whether the load succeeded or not, so a message about a failure can name
        // the file.
        EXPECT_EQ(doc.HostPath(), dir.Host(c.name));
    }
}

// A file that failed is not read again, nor its failure told again, until
// it changes: a reader asked for it at every element or frame pays once.
TEST(MarkupSTL, AFailedFileIsNotReadAgainUntilItChanges)
{
    TempDir dir;
    hostfs::ForgetFailures();
    // The closing "<" puts the fault at the very end of 100004 bytes, so the first load has to
    // read the file through and a second reading would show in the count.
    dir.Write("bad.xml", std::string("<R>") + std::string(100000, ' ') + "<");
    CMarkupSTL doc;
    EXPECT_FALSE(doc.Load(dir.Host("bad.xml")));
    EXPECT_FALSE(doc.FailedBefore());
    const long long before = BytesReadSoFar();
    EXPECT_FALSE(doc.Load(dir.Host("bad.xml")));
    // The load still returns false; this flag is what tells a caller that the failure is an old
    // one and needs no second message.
    EXPECT_TRUE(doc.FailedBefore());
    EXPECT_LT(BytesReadSoFar() - before, kCounterItself);

    // Nothing is forgotten by hand here: the change to the file itself must lift the refusal. The
    // new text is 13 bytes long, so the size alone already differs.
    dir.Write("bad.xml", "<R>mended</R>");
    ASSERT_TRUE(doc.Load(dir.Host("bad.xml")));
    EXPECT_FALSE(doc.FailedBefore());
    ASSERT_TRUE(doc.FindElem("R"));
    EXPECT_EQ(doc.GetData(), "mended");
}

TEST(MarkupSTL, LoadTakesPathsInTheSystemsForm)
{
    TempDir dir;
    dir.Write("Lists/Arcade.xml", "<R>1</R>\r\n");
    CMarkupSTL doc;
    // The file was written as Lists/Arcade.xml. Load has to turn the backslash into a separator
    // and find both names despite their different case.
    ASSERT_TRUE(doc.Load(dir.System() + "lists\\arcade.xml"));
    ASSERT_TRUE(doc.FindElem("R"));
    EXPECT_EQ(doc.GetData(), "1");
}

TEST(MarkupSTL, DeepNestingSerialisesWithoutRecursion)
{
    // A writer or a destructor that called itself once per level would need 200000 nested calls
    // here, enough to put the stack at risk.
    const size_t depth = 200000;
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += "<a>";
    for (size_t i = 0; i < depth; ++i)
        text += "</a>";
    CMarkupSTL doc;
    ASSERT_TRUE(doc.SetDoc(text));
    const std::string saved = doc.GetDoc();
    // Each of the depth - 1 outer elements takes 5 bytes to open and 6 to close, with their CRLF,
    // and the innermost `<a/>` takes 6. For a depth of 2 that is 11 + 6 = 17.
    EXPECT_EQ(saved.size(), (depth - 1) * 11 + 6);
    EXPECT_EQ(saved.substr(0, 10), "<a>\r\n<a>\r\n");
    // Skipping the outer start tags, 5 bytes each, lands on the innermost element; the 18 bytes
    // are that tag and two end tags of 6 bytes each.
    EXPECT_EQ(saved.substr((depth - 1) * 5, 18), "<a/>\r\n</a>\r\n</a>\r\n");
    // The written form must parse at the same depth and come out unchanged the second time.
    ASSERT_TRUE(doc.SetDoc(saved));
    EXPECT_EQ(doc.GetDoc(), saved);
}
