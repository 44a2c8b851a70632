// The stream reader takes the documents the whole-document reader takes,
// with the same elements, values and attributes, wherever the pieces it
// reads the file in happen to end: each document is read in pieces of
// many small sizes, behind blanks of every length up to a piece, so that
// every tag, text, reference and section is cut at every byte.
#include "platform/markup/markupstream.h"

#include "platform/markup/markupstl.h"
#include "tests/support/bytesread.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// One element as a reader sees it: depth, name, value, two attributes.
std::string Describe(int depth, std::string_view name, std::string_view value, const std::string& a,
                     const std::string& b)
{
    return std::to_string(depth) + " " + std::string(name) + " [" + std::string(value) + "] a=[" + a + "] b=[" +
           b + "]";
}

// The elements of the whole-document reader, in document order.
void Walk(CMarkupSTL* doc, int depth, std::vector<std::string>* out)
{
    std::vector<std::string> names;
    doc->ForEachElemName([&](std::string_view name) { names.emplace_back(name); });
    for (const std::string& name : names) {
        doc->FindElem(name);
        out->push_back(Describe(depth, name, doc->GetData(), doc->GetAttrib("a"), doc->GetAttrib("b")));
        doc->IntoElem();
        Walk(doc, depth + 1, out);
        doc->OutOfElem();
    }
}

// The same from the stream: each element noted when it starts, its value
// filled in when it ends.
class Recorder : public MarkupHandler {
public:
    std::vector<std::string> elements;

    void StartElement(int depth, std::string_view name, const MarkupTag& tag) override
    {
        m_open.push_back(elements.size());
        elements.push_back(std::to_string(depth) + "\n" + std::string(name) + "\n" + tag.Attribute("a") + "\n" +
                           tag.Attribute("b"));
    }

    void EndElement(int depth, std::string_view name, std::string_view value) override
    {
        std::string& started = elements[m_open.back()];
        m_open.pop_back();
        const size_t a = started.find('\n', started.find('\n') + 1);
        const size_t b = started.find('\n', a + 1);
        started = Describe(depth, name, value, started.substr(a + 1, b - a - 1), started.substr(b + 1));
    }

private:
    std::vector<size_t> m_open;
};

class MarkupStreamTest : public ::testing::Test {
protected:
    TempDir dir;

    MarkupStream::Result Read(const std::string& text, size_t piece, std::vector<std::string>* elements)
    {
        dir.Write("doc.xml", text);
        // Rewritten within one tick of a coarse clock, a file of the same
        // size that failed would pass for the one before.
        hostfs::ForgetFailures();
        Recorder recorder;
        const MarkupStream::Result result = MarkupStream(piece).Read(dir.Host("doc.xml"), &recorder);
        *elements = recorder.elements;
        return result;
    }
};

const size_t kPieces[] = {1, 2, 3, 5, 7, 11, 16, 64, MarkupStream::kPieceSize};

// Blanks beside the root belong to no value: they only move where the
// pieces end, which are at the multiples of the piece's size.
size_t LongestPadding(size_t piece)
{
    return piece == MarkupStream::kPieceSize ? 0 : piece - 1;
}

const std::string kWellFormed[] = {
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE mame [\n"
    "<!ELEMENT mame (machine+)>\n"
    "<!ATTLIST machine name CDATA #REQUIRED>\n"
    "<!-- a comment with > in it -->\n"
    "<!ENTITY x \"a > b\">\n"
    "<![IGNORE[ <!ELEMENT y ANY> ]]>\n"
    "]>\n"
    "<root a=\"1\" b='two &amp; &#x41;&#66; &quot;q&quot;'>\n"
    "  <empty/>\n"
    "  <blank>   </blank>\n"
    "  <text>plain &lt;text&gt; &unknown; &#0; &amp &#xe9; &#x10FFFF; &#x110000; &#99999999999;</text>\n"
    "  <joined>one<!-- c -->two<?pi x?>three</joined>\n"
    "  <cdata>  <![CDATA[raw <b> & ]]>after</cdata>\n"
    "  <later>text<![CDATA[ and section]]></later>\n"
    "  <mixed>before<child a=\"x\r\ny\tz\" b=\"&#10;\"/>after</mixed>\n"
    "  <nested><a><b>deep</b><c a=\"&lt;&gt;\"></c></a></nested>\n"
    "  <spaced   a = \"1\"   b='2'  ></spaced  >\n"
    "  <latin>caf\xe9 \xff</latin>\n"
    "  <blanks-then-child>   <x/>   </blanks-then-child>\n"
    "  <dup a=\"first\" a=\"second\"/>\n"
    "</root>\n"
    "<!-- after the root --> text beside the root\n",
    "text before the root<r>v</r>",
    "<r/>",
    // A zero byte ends the text: what follows is not read.
    std::string("<r>v</r>\0<second/><", 20),
};

const std::string kMalformed[] = {
    "",
    "text only",
    "<r>",
    "<r></s>",
    "<r></r></r>",
    "<r/><s/>",
    "<r b=1/>",
    "<r a=\"1\"b=\"2\"/>",
    "<r a=\"1/>",
    "<r a/>",
    "<r/ >",
    "<1r/>",
    "<r><!- x --></r>",
    "<r><!-- x -></r>",
    "<r><![CDATA[x</r>",
    "<r><?1pi?></r>",
    "<r><?pi\"?></r>",
    "<r></rx>",
    "<r>< x/></r>",
    "<r><!DOCTYPE r></r>",
    "<!DOCTYPE r [ <elem> ]><r/>",
    std::string("<r>v\0</r>", 9),
};

TEST_F(MarkupStreamTest, ReadsWhatTheDocumentReaderReads)
{
    for (const std::string& text : kWellFormed) {
        CMarkupSTL doc;
        ASSERT_TRUE(doc.SetDoc(text)) << text;
        std::vector<std::string> expected;
        Walk(&doc, 1, &expected);
        for (size_t piece : kPieces) {
            for (size_t padding = 0; padding <= LongestPadding(piece); ++padding) {
                std::vector<std::string> elements;
                const std::string padded = std::string(padding, ' ') + text;
                ASSERT_EQ(Read(padded, piece, &elements), MarkupStream::Result::Read)
                    << piece << "/" << padding << ": " << text;
                ASSERT_EQ(elements, expected) << "pieces of " << piece << " bytes after " << padding
                                              << " blanks: " << text;
            }
        }
    }
}

TEST_F(MarkupStreamTest, RefusesWhatTheDocumentReaderRefuses)
{
    for (const std::string& text : kMalformed) {
        CMarkupSTL doc;
        EXPECT_FALSE(doc.SetDoc(text)) << text;
        for (size_t piece : kPieces) {
            for (size_t padding = 0; padding <= LongestPadding(piece); padding += 7) {
                std::vector<std::string> elements;
                EXPECT_EQ(Read(std::string(padding, ' ') + text, piece, &elements), MarkupStream::Result::Malformed)
                    << piece << "/" << padding << ": " << text;
            }
        }
    }
}

// A malformed document tells the line where it goes wrong: that of the
// piece that is not well formed, or the last one when elements stay open.
TEST_F(MarkupStreamTest, TheLineWhereItGoesWrong)
{
    const struct {
        std::string text;
        unsigned long long line;
    } cases[] = {
        {"<r>\n<a>\n</b>\n</r>\n", 3},
        {"<r>\r\n<a x=\"1\"\r\n  y=\"2\"z=\"3\"/>\r\n</r>", 2},
        {"<r>\n\n<a>text\n", 4},
        {"\n\n\n<r/>\n<second/>\n", 5},
        {"<r>\n<a/>\n</r>\n", 0},
    };
    for (const auto& c : cases) {
        for (size_t piece : kPieces) {
            dir.Write("doc.xml", c.text);
            hostfs::ForgetFailures();
            Recorder recorder;
            MarkupStream stream(piece);
            stream.Read(dir.Host("doc.xml"), &recorder);
            EXPECT_EQ(stream.ErrorLine(), c.line) << "pieces of " << piece << ": " << c.text;
        }
    }
}

TEST_F(MarkupStreamTest, AFileThatCannotBeRead)
{
    Recorder recorder;
    EXPECT_EQ(MarkupStream().Read(dir.Host("missing.xml"), &recorder), MarkupStream::Result::Unreadable);
    dir.MakeDir("folder.xml");
    MarkupStream stream;
    EXPECT_EQ(stream.Read(dir.Host("folder.xml"), &recorder), MarkupStream::Result::Unreadable);
    EXPECT_EQ(stream.Reason(), "a directory, not a regular file");
    // A pipe with no writer would hold a plain open for ever.
    ASSERT_EQ(mkfifo(dir.Host("pipe.xml").c_str(), 0600), 0);
    EXPECT_EQ(stream.Read(dir.Host("pipe.xml"), &recorder), MarkupStream::Result::Unreadable);
    EXPECT_EQ(stream.Reason(), "a named pipe, not a regular file");
    EXPECT_TRUE(recorder.elements.empty());
}

// A machine list may be hundreds of MB, so its size is no refusal; the
// first zero byte is, and nothing after it is read. A sparse file of 2 GB
// costs one piece.
TEST_F(MarkupStreamTest, StopsAtTheFirstZeroByteUnreadBeyond)
{
    dir.Write("sparse.xml", "<mame>\n<machine name=\"a\"/>\n");
    ASSERT_EQ(truncate(dir.Host("sparse.xml").c_str(), 2LL << 30), 0);
    Recorder recorder;
    MarkupStream stream;
    const long long before = BytesReadSoFar();
    EXPECT_EQ(stream.Read(dir.Host("sparse.xml"), &recorder), MarkupStream::Result::Malformed);
    EXPECT_LT(BytesReadSoFar() - before, 4 * static_cast<long long>(MarkupStream::kPieceSize));
    EXPECT_EQ(stream.ErrorLine(), 3u);

    // Failed once, it is not read again until it changes.
    const long long again = BytesReadSoFar();
    EXPECT_EQ(stream.Read(dir.Host("sparse.xml"), &recorder), MarkupStream::Result::Unreadable);
    EXPECT_TRUE(stream.FailedBefore());
    EXPECT_LT(BytesReadSoFar() - again, kCounterItself);
}

}  // namespace
