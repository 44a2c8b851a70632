#include "platform/markup/markupstl.h"

#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupwriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

template <typename Word>
Word Load(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Names are short: two overlapping words compare most of them with no
// loop whose end depends on the length, which a search through names of
// varying lengths would keep mispredicting.
bool SameBytes(const char* a, const char* b, size_t n)
{
    if (n >= 8 && n <= 16)
        return ((Load<uint64_t>(a) ^ Load<uint64_t>(b)) | (Load<uint64_t>(a + n - 8) ^ Load<uint64_t>(b + n - 8))) == 0;
    if (n >= 4 && n < 8)
        return ((Load<uint32_t>(a) ^ Load<uint32_t>(b)) | (Load<uint32_t>(a + n - 4) ^ Load<uint32_t>(b + n - 4))) == 0;
    return std::memcmp(a, b, n) == 0;
}

// The first block a document is read in: a file of zeros (a sparse one, a
// disk that lost it) shows what it is there, before the rest is read.
constexpr size_t kFirstBlock = 1 << 16;

enum class ReadEnd { Whole, Zero, TooLong, Failed };

// The open file into `bytes`, the size its entry gave (`expected`) read in
// one go after the first block, with a byte to spare so that a short read
// marks the end, up to its end or its first zero byte. The zero is kept:
// the parse stops on it as it would in the whole file, and nothing after
// it could make the document good. A file that grows past `limit` while
// read is read no further. Failed: errno tells why.
ReadEnd ReadDocument(int fd, long long expected, long long limit, MarkupChars* bytes)
{
    size_t want = kFirstBlock;
    for (;;) {
        const size_t used = bytes->size();
        if (static_cast<long long>(used) > limit)
            return ReadEnd::TooLong;
        want = static_cast<size_t>(std::min<long long>(static_cast<long long>(want), limit + 1 - used));
        char* at = bytes->Extend(want);
        ssize_t got;
        do
            got = read(fd, at, want);
        while (got < 0 && errno == EINTR);
        bytes->Truncate(used + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0)
            return ReadEnd::Failed;
        if (const char* zero = static_cast<const char*>(std::memchr(at, '\0', static_cast<size_t>(got)))) {
            bytes->Truncate(static_cast<size_t>(zero - bytes->data()) + 1);
            return ReadEnd::Zero;
        }
        if (static_cast<size_t>(got) < want)
            return ReadEnd::Whole;
        const long long read = static_cast<long long>(used) + got;
        // Longer than its entry said: it grew since, and may go on growing.
        want = read < expected ? static_cast<size_t>(expected - read) + 1 : static_cast<size_t>(read);
    }
}

// The first `length` bytes of the open file (fewer when it has changed since).
std::string ReadPrefix(int fd, size_t length)
{
    std::string bytes(length, '\0');
    bytes.resize(hostfs::ReadAt(fd, 0, &bytes[0], length));
    return bytes;
}

// "line L, column C (byte B)" of the byte that follows `before`. A line
// ends in CR LF, LF or CR, as the files of every system that wrote them.
std::string TextPosition(const std::string& before, size_t offset)
{
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const bool crlf = before[i] == '\r' && i + 1 < before.size() && before[i + 1] == '\n';
        if (before[i] == '\n' || (before[i] == '\r' && !crlf)) {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(before.size() - lineStart + 1) +
           " (byte " + std::to_string(offset) + ")";
}

}  // namespace

CMarkupSTL::CMarkupSTL()
{
    Clear();
}

void CMarkupSTL::Clear()
{
    m_error.clear();
    m_missing = false;
    m_failedBefore = false;
    m_tree.chars.clear();
    m_tree.elements.clear();
    m_tree.elements.Add();
    m_tree.attributes.clear();
    m_tree.attributes.shrink_to_fit();
    m_level = 0;
    m_current = kNoElement;
    m_tree.keepSpans = false;
    m_tree.spans.clear();
    m_tree.spans.shrink_to_fit();
    m_editing = false;
    m_source.clear();
    m_edits = MarkupEdits();
}

void CMarkupSTL::KeepSource()
{
    m_tree.keepSpans = true;
    m_source.assign(m_tree.chars.data(), m_tree.chars.size());
}

bool CMarkupSTL::Parse(const std::function<std::string(size_t)>& source)
{
    MarkupError error;
    if (!ParseMarkup(m_tree, &error)) {
        Clear();
        if (error.offset == MarkupError::kNowhere)
            m_error = error.reason;
        else
            m_error = "not well formed: " + error.reason + " at " + TextPosition(source(error.offset), error.offset);
        return false;
    }
    m_level = 0;
    m_current = kNoElement;
    if (m_tree.keepSpans) {
        m_editing = true;
        m_edits.parsed = m_tree.elements.size();
        m_edits.changed.assign(m_edits.parsed, false);
        m_edits.encoding = EncodingOf(m_source);
    }
    return true;
}

bool CMarkupSTL::Load(const std::string& path, hostfs::FileKind kind)
{
    Clear();
    return Read(path, kind);
}

bool CMarkupSTL::LoadToEdit(const std::string& path, hostfs::FileKind kind)
{
    Clear();
    m_tree.keepSpans = true;
    return Read(path, kind);
}

bool CMarkupSTL::Read(const std::string& path, hostfs::FileKind kind)
{
    hostfs::ReadableFile file(path, kind);
    m_hostPath = file.HostPath();
    if (!file.IsOpen()) {
        m_missing = file.Missing();
        m_failedBefore = file.FailedBefore();
        m_error = m_missing ? "no such file" : "cannot be read: " + file.Reason();
        return false;
    }
    const ReadEnd end = ReadDocument(file.Descriptor(), file.Size(), hostfs::SizeLimit(kind), &m_tree.chars);
    if (end == ReadEnd::Failed || end == ReadEnd::TooLong) {
        const int readError = errno;
        Clear();
        m_error = end == ReadEnd::Failed ? std::string("cannot be read: ") + std::strerror(readError)
                                         : "cannot be read: it grew past " + std::to_string(hostfs::SizeLimit(kind)) +
                                               " bytes while read";
        file.MarkFailed();
        return false;
    }
    if (m_tree.keepSpans)
        KeepSource();
    // The parse decodes the text where it lies: the line of a fault is
    // counted in the file again.
    const int fd = file.Descriptor();
    if (Parse([fd](size_t length) { return ReadPrefix(fd, length); }))
        return true;
    file.MarkFailed();
    return false;
}

bool CMarkupSTL::SetDoc(const std::string& text)
{
    Clear();
    m_tree.chars.Append(text);
    return Parse([&text](size_t length) { return text.substr(0, length); });
}

bool CMarkupSTL::SetDocToEdit(const std::string& text)
{
    Clear();
    m_tree.chars.Append(text);
    KeepSource();
    return Parse([&text](size_t length) { return text.substr(0, length); });
}

bool CMarkupSTL::Save(const std::string& path, hostfs::SaveError* error) const
{
    return hostfs::SaveFile(path, GetDoc(), error);
}

std::string CMarkupSTL::GetDoc() const
{
    if (m_editing)
        return WriteEdited(m_source, m_tree, m_edits);
    std::string out;
    for (uint32_t index = Element(0).firstChild; index != kNoElement; index = Element(index).next)
        AppendElement(out, m_tree, index, MarkupEncoding::Bytes);
    return out;
}

// The readers' inner loop: a game list makes hundreds of thousands of these
// searches, nearly all of which match the very next sibling, which lies
// next in memory.
bool CMarkupSTL::FindElem(std::string_view name)
{
    if (name.empty())
        return false;
    uint32_t index = m_current != kNoElement ? Element(m_current).next : Element(m_level).firstChild;
    for (; index != kNoElement; index = Element(index).next) {
        const MarkupElement& element = Element(index);
        if (element.nameLength == name.size() && SameBytes(m_tree.chars.data() + element.name, name.data(), name.size())) {
            m_current = index;
            return true;
        }
    }
    return false;
}

bool CMarkupSTL::IntoElem()
{
    if (m_current == kNoElement)
        return false;
    m_level = m_current;
    m_current = kNoElement;
    return true;
}

bool CMarkupSTL::OutOfElem()
{
    if (m_level == 0)
        return false;
    m_current = m_level;
    m_level = Element(m_level).parent;
    return true;
}

std::string CMarkupSTL::GetData() const
{
    std::string text;
    GetData(&text);
    return text;
}

void CMarkupSTL::GetData(std::string* text) const
{
    if (m_current == kNoElement || Element(m_current).firstChild != kNoElement) {
        text->clear();
        return;
    }
    const MarkupElement& element = Element(m_current);
    text->assign(m_tree.chars.data() + element.text, element.textLength);
}

std::string CMarkupSTL::GetAttrib(const std::string& name) const
{
    if (m_current == kNoElement)
        return std::string();
    const auto attributes = m_tree.AttributesOf(m_current);
    for (const MarkupAttribute* attribute = attributes.first; attribute != attributes.second; ++attribute) {
        if (m_tree.View(attribute->name, attribute->nameLength) == name)
            return std::string(m_tree.View(attribute->value, attribute->valueLength));
    }
    return std::string();
}

bool CMarkupSTL::AddElem(std::string_view name, std::string_view text)
{
    if (name.empty())
        return false;
    if (m_level == 0 && Element(0).firstChild != kNoElement)
        return false;
    // Every offset and index fits in 32 bits.
    if (m_tree.chars.size() + name.size() + text.size() >= kNoElement || m_tree.elements.size() >= kNoElement - 1)
        return false;
    MarkupElement element;
    element.name = static_cast<uint32_t>(m_tree.chars.size());
    element.nameLength = static_cast<uint32_t>(name.size());
    m_tree.chars.Append(name);
    element.text = static_cast<uint32_t>(m_tree.chars.size());
    element.textLength = static_cast<uint32_t>(text.size());
    m_tree.chars.Append(text);
    element.parent = m_level;

    const uint32_t index = m_tree.elements.size();
    if (m_current != kNoElement) {
        element.next = Element(m_current).next;
        m_tree.elements[m_current].next = index;
    } else if (Element(m_level).firstChild == kNoElement) {
        m_tree.elements[m_level].firstChild = index;
    } else {
        uint32_t last = Element(m_level).firstChild;
        while (Element(last).next != kNoElement)
            last = Element(last).next;
        m_tree.elements[last].next = index;
    }
    m_tree.elements.Add() = element;
    m_current = index;
    return true;
}

void CMarkupSTL::ForEachElemName(const std::function<void(std::string_view)>& visit) const
{
    for (uint32_t index = Element(m_level).firstChild; index != kNoElement; index = Element(index).next)
        visit(m_tree.View(Element(index).name, Element(index).nameLength));
}

void CMarkupSTL::ForEachNextElemName(const std::function<void(std::string_view)>& visit) const
{
    uint32_t index = m_current != kNoElement ? Element(m_current).next : Element(m_level).firstChild;
    for (; index != kNoElement; index = Element(index).next)
        visit(m_tree.View(Element(index).name, Element(index).nameLength));
}

bool CMarkupSTL::SetData(std::string_view text)
{
    if (m_current == kNoElement || Element(m_current).firstChild != kNoElement)
        return false;
    if (m_tree.chars.size() + text.size() >= kNoElement)
        return false;
    if (m_current < m_edits.parsed)
        m_edits.changed[m_current] = true;
    MarkupElement& element = m_tree.elements[m_current];
    element.text = static_cast<uint32_t>(m_tree.chars.size());
    element.textLength = static_cast<uint32_t>(text.size());
    m_tree.chars.Append(text);
    return true;
}
