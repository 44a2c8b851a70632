/*
 * Parses markup from a sliding buffer and tells a handler where elements start and end. Read opens
 * the file and loops: Next looks at the bytes at m_next and passes them to the parser for text, a
 * start tag, an end tag or another piece, which moves m_next on when it succeeds. A parser that
 * runs into the end of the buffer answers NeedMore; Refill then appends more bytes and the same
 * piece is parsed again from its first byte. The parsers therefore change the stacks of open
 * elements and the collected value only once their piece is complete.
 */
#include "platform/markup/markupstream.h"

#include "platform/hostfs/readgate.h"
#include "platform/markup/markuplexis.h"

#include <algorithm>
#include <cstring>

using markuplexis::Is;
using markuplexis::kBlank;
using markuplexis::kNameChar;
using markuplexis::kNameStart;
using markuplexis::SkipBlanks;
using markuplexis::SkipName;

namespace {

const char* Find(const char* from, const char* end, char c)
{
    return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

// The reference at `r` (on its '&') appended to `out`, `r` moved past it;
// a '&' that begins no reference is plain text.
void AppendReference(std::string* out, const char*& r)
{
    char decoded[markuplexis::kLongestDecoded];
    // A length of 0 means no reference was recognised. The '&' is then copied and `r` still moves
    // by one byte, so the callers' loops always get on: "a & b" stays as it is.
    if (const size_t length = markuplexis::DecodeReference(r, decoded))
        out->append(decoded, length);
    else
        out->push_back(*r++);
}

// Text up to `end`, references decoded.
void AppendText(std::string* out, const char* r, const char* end)
{
    while (r < end) {
        const char* amp = Find(r, end, '&');
        if (!amp) {
            out->append(r, end);
            return;
        }
        out->append(r, amp);
        r = amp;
        AppendReference(out, r);
    }
}

// An attribute's value: references decoded, each line end, tab or newline
// a space. `end` is on the closing quote, so a CR just before it is never
// taken with a byte beyond.
void AppendAttribute(std::string* out, const char* r, const char* end)
{
    while (r < end) {
        if (*r == '&')
            AppendReference(out, r);
        else
            out->push_back(markuplexis::TakeAttributeChar(r));
    }
}

}  // namespace

// Values are decoded here, on request, from ranges that point into the stream's buffer, so an
// attribute nobody asks for costs no decoding. When a tag repeats a name, the first one wins.
void MarkupTag::Attribute(std::string_view name, std::string* value) const
{
    value->clear();
    for (const Range& range : m_attributes) {
        if (std::string_view(range.name, range.nameLength) == name) {
            AppendAttribute(value, range.value, range.value + range.valueLength);
            return;
        }
    }
}

std::string MarkupTag::Attribute(std::string_view name) const
{
    std::string value;
    Attribute(name, &value);
    return value;
}

MarkupStream::Result MarkupStream::Read(const std::string& path, MarkupHandler* handler, hostfs::FileKind kind)
{
    hostfs::ReadableFile file(path, kind);
    // The stream is taken over from `file`, so it is closed by the fclose below.
    m_file = file.TakeStream();
    m_reason = file.Reason();
    m_failedBefore = file.FailedBefore();
    if (!m_file) {
        if (m_reason.empty())
            m_reason = std::strerror(errno);
        return Result::Unreadable;
    }
    // The extra byte holds the terminating zero that Refill writes and the parsers stop at.
    m_capacity = m_piece + 1;
    m_buffer.reset(new char[m_capacity]);
    // Equal pointers mean an empty buffer, so the first turn of the loop fills it.
    m_next = m_end = m_buffer.get();
    m_buffer[0] = '\0';
    m_atEnd = m_readFailed = m_rootSeen = false;
    m_dropped = m_errorLine = 0;
    // A read that ended inside an element leaves its names behind, so the stacks are emptied for
    // each new read.
    m_names.clear();
    m_nameStarts.clear();
    m_hasChildren.clear();

    Step step = Step::Done;
    while (step != Step::Bad) {
        if (m_next == m_end) {
            if (m_atEnd)
                break;
            Refill(m_next);
            continue;
        }
        step = Next(handler);
        // A piece cut off by the end of what was read is read again whole.
        if (step == Step::NeedMore)
            Refill(m_next);
    }
    Result result = Result::Read;
    // Tested first, because a failed read cuts the text short: the elements left open by that
    // would otherwise pass for a malformed document and mark the file as failed.
    if (m_readFailed) {
        result = Result::Unreadable;
        m_reason = "a read failed";
    } else if (step == Step::Bad || !m_rootSeen || !m_nameStarts.empty()) {
        result = Result::Malformed;
        // After a Bad step m_next still stands on the first byte of the refused piece.
        const char* at = step == Step::Bad ? m_next : m_end;
        // LineAt reads through m_file, so this has to come before the fclose.
        m_errorLine = LineAt(m_dropped + static_cast<unsigned long long>(at - m_buffer.get()));
        file.MarkFailed();
    }
    std::fclose(m_file);
    m_file = nullptr;
    m_buffer.reset();
    return result;
}

unsigned long long MarkupStream::LineAt(unsigned long long offset)
{
    unsigned long long line = 1;
    std::rewind(m_file);
    char piece[1 << 16];
    while (offset > 0) {
        const size_t got = std::fread(piece, 1, static_cast<size_t>(std::min<unsigned long long>(offset, sizeof piece)),
                                      m_file);
        if (got == 0)
            break;
        line += static_cast<unsigned long long>(std::count(piece, piece + got, '\n'));
        offset -= got;
    }
    return line;
}

// Pointers into the buffer are stale after this call, since the bytes move and the buffer may be
// replaced. The byte at `from` becomes the first one, and m_next and m_end are set anew.
bool MarkupStream::Refill(const char* from)
{
    const size_t kept = static_cast<size_t>(m_end - from);
    char* base = m_buffer.get();
    m_dropped += static_cast<unsigned long long>(from - base);
    if (from != base)
        std::memmove(base, from, kept);
    // A piece longer than what is kept room for (a long text, a large
    // document type) makes room for itself.
    if (m_capacity - 1 - kept < m_piece) {
        // With pieces of 4 bytes the capacity starts at 5. Keeping 3 bytes leaves room for 1, so
        // it grows to max(10, 8) = 10.
        const size_t capacity = std::max(2 * m_capacity, kept + m_piece + 1);
        std::unique_ptr<char[]> larger(new char[capacity]);
        std::memcpy(larger.get(), base, kept);
        m_buffer = std::move(larger);
        m_capacity = capacity;
        base = m_buffer.get();
    }
    size_t got = std::fread(base + kept, 1, m_piece, m_file);
    // A short count means the end of the file or an error, and ferror tells which.
    if (got < m_piece) {
        m_atEnd = true;
        m_readFailed = std::ferror(m_file) != 0;
    }
    // A zero byte ends the text, as it does for the whole-file reader.
    if (const char* zero = static_cast<const char*>(std::memchr(base + kept, '\0', got))) {
        got = static_cast<size_t>(zero - (base + kept));
        m_atEnd = true;
    }
    m_next = base;
    m_end = base + kept + got;
    base[kept + got] = '\0';
    return got > 0;
}

MarkupStream::Step MarkupStream::Next(MarkupHandler* handler)
{
    const char* s = m_next;
    if (*s != '<')
        return Text(s);
    if (Is(s[1], kNameStart))
        return StartTag(s, handler);
    if (s[1] == '/')
        return EndTag(s, handler);
    if (s[1] == '?' || s[1] == '!')
        return Other(s);
    // A '<' that is the last byte read so far is no error yet: Failed sees the zero byte behind it
    // and asks for more.
    return Failed(s + 1);
}

MarkupStream::Step MarkupStream::Text(const char* s)
{
    const char* tag = Find(s, m_end, '<');
    if (!tag && Depth() == 0) {
        m_next = m_end;
        return Step::Done;
    }
    // Blanks before a tag are layout or a value, as the byte after the '<'
    // says: the text is taken once that byte is there.
    if (!tag || tag + 1 == m_end) {
        if (!m_atEnd)
            return Step::NeedMore;
        tag = tag ? tag : m_end;
    }
    m_next = tag;
    // Text beside the root belongs to no value, and neither does text of
    // an element that has child elements.
    if (Depth() == 0 || m_hasChildren.back())
        return Step::Done;
    const char* blanksEnd = SkipBlanks(s);
    // In this case `tag` is m_end too, and tag[1] below would lie beyond the terminating zero.
    if (blanksEnd == m_end)
        return Step::Done;
    if (blanksEnd == tag) {
        // In "<a> </a>" nothing is kept yet, so the blank is the value. In "<a>x<!--c--> </a>" one
        // text is kept and the blank joins it as "x ". After a leading CDATA section m_textFirst
        // is false, 1 <= 0 fails and the blank is dropped.
        const bool wholeContent = tag[1] == '/' && m_kept <= (m_textFirst ? 1u : 0u);
        if (!wholeContent)
            return Step::Done;
    }
    if (m_kept++ == 0)
        m_textFirst = true;
    if (!m_textDone)
        AppendText(&m_value, s, tag);
    return Step::Done;
}

// The bytes go in undecoded. "x<![CDATA[y]]>" gives "xy", while a section that comes first sets
// m_textDone, so that "<![CDATA[x]]>y" gives "x".
void MarkupStream::Section(const char* begin, const char* end)
{
    if (Depth() == 0 || m_hasChildren.back())
        return;
    if (m_kept++ == 0) {
        m_value.assign(begin, end);
        m_textDone = true;
    } else if (!m_textDone) {
        m_value.append(begin, end);
    }
}

// `s` on the '<' of "<?" or "<!": an instruction, a comment, a CDATA
// section or the document type.
MarkupStream::Step MarkupStream::Other(const char* s)
{
    const char* end = nullptr;
    if (s[1] == '?') {
        end = markuplexis::SkipInstruction(s + 2);
    } else if (s[2] == '-') {
        end = s[3] == '-' ? markuplexis::After(s + 4, "-->") : nullptr;
    } else if (std::strncmp(s + 2, "[CDATA[", 7) == 0) {
        const char* close = std::strstr(s + 9, "]]>");
        // The section is added only once its end is in the buffer, so parsing the piece again
        // after a refill cannot add it twice.
        if (close) {
            Section(s + 9, close);
            end = close + 3;
        }
    } else if (std::strncmp(s + 2, "DOCTYPE", 7) == 0 && Depth() == 0) {
        end = markuplexis::SkipDoctype(s + 9);
    }
    // An opening cut short by the buffer's end, such as "<![CDA", matches no branch and lands here
    // too, and more bytes are fetched before it is refused.
    if (!end)
        return FailedPiece();
    m_next = end;
    return Step::Done;
}

const char* MarkupStream::Attributes(const char* s, bool* empty)
{
    for (;;) {
        s = SkipBlanks(s);
        if (*s == '>')
            return s + 1;
        if (*s == '/') {
            if (s[1] == '>') {
                *empty = true;
                return s + 2;
            }
            m_badAt = s + 1;
            return nullptr;
        }
        MarkupTag::Range range;
        range.name = s;
        if (!Is(*s, kNameStart)) {
            m_badAt = s;
            return nullptr;
        }
        s = SkipName(s);
        range.nameLength = static_cast<uint32_t>(s - range.name);
        s = SkipBlanks(s);
        if (*s != '=') {
            m_badAt = s;
            return nullptr;
        }
        s = SkipBlanks(s + 1);
        const char quote = *s;
        if (quote != '"' && quote != '\'') {
            m_badAt = s;
            return nullptr;
        }
        const char* close = Find(s + 1, m_end, quote);
        if (!close) {
            // The byte at m_end is zero, so Failed takes the open quote for a tag cut off by the
            // buffer as long as more of the file remains.
            m_badAt = m_end;
            return nullptr;
        }
        range.value = s + 1;
        range.valueLength = static_cast<uint32_t>(close - range.value);
        s = close + 1;
        // Attributes need a blank between them: a="1"b="2" is refused at the b.
        if (Is(*s, kNameStart)) {
            m_badAt = s;
            return nullptr;
        }
        m_tag.m_attributes.push_back(range);
    }
}

// `s` on the '<'.
MarkupStream::Step MarkupStream::StartTag(const char* s, MarkupHandler* handler)
{
    if (Depth() == 0 && m_rootSeen)
        return Step::Bad;  // a second root
    const char* name = s + 1;
    const char* after = SkipName(name);
    const std::string_view nameView(name, static_cast<size_t>(after - name));
    m_tag.m_attributes.clear();
    bool empty = false;
    if (Is(*after, kBlank)) {
        after = Attributes(after, &empty);
        if (!after)
            return Failed(m_badAt);
    } else if (*after == '>') {
        ++after;
    } else if (*after == '/') {
        if (after[1] != '>')
            return Failed(after + 1);
        after += 2;
        empty = true;
    } else {
        return Failed(after);
    }

    // The tag is whole from here on. Every return above leaves m_rootSeen, m_hasChildren and
    // m_next untouched, so the tag can be parsed again.
    if (Depth() == 0)
        m_rootSeen = true;
    else
        m_hasChildren.back() = true;
    m_next = after;
    const int depth = Depth() + 1;
    handler->StartElement(depth, nameView, m_tag);
    // An empty tag is told as a start and an end of the same depth and never enters the stacks.
    if (empty) {
        handler->EndElement(depth, nameView, std::string_view());
        return Step::Done;
    }
    // Open elements "list" and "game" are held as "listgame" with the starts 0 and 4, so the
    // innermost name is whatever follows the last start.
    m_nameStarts.push_back(static_cast<uint32_t>(m_names.size()));
    m_names.append(nameView);
    m_hasChildren.push_back(false);
    // One m_value serves every depth, because the parent now has a child and its own text no
    // longer counts.
    m_value.clear();
    m_kept = 0;
    m_textFirst = m_textDone = false;
    return Step::Done;
}

// `s` on the '<' of "</".
MarkupStream::Step MarkupStream::EndTag(const char* s, MarkupHandler* handler)
{
    if (Depth() == 0)
        return Step::Bad;
    const std::string_view name = std::string_view(m_names).substr(m_nameStarts.back());
    const char* r = s + 2;
    for (char c : name) {
        if (*r != c)
            return Failed(r);
        ++r;
    }
    // With "game" open, "</games>" passes the loop above and is caught here. More input could not
    // mend it, hence Bad at once.
    if (Is(*r, kNameChar))
        return Step::Bad;
    r = SkipBlanks(r);
    if (*r != '>')
        return Failed(r);
    m_next = r + 1;
    // `name` points into m_names, so the handler is called before the name is cut off. Depth()
    // still counts this element and so equals the depth given to StartElement.
    handler->EndElement(Depth(), name, m_hasChildren.back() ? std::string_view() : std::string_view(m_value));
    m_names.resize(m_nameStarts.back());
    m_nameStarts.pop_back();
    m_hasChildren.pop_back();
    return Step::Done;
}
