#include "platform/markup/markupstl.h"

#include "platform/hostfs/hostfs.h"
#include "platform/markup/markupwriter.h"

#include <sys/stat.h>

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

// The whole file into `bytes`, sized from the directory entry with a byte
// to spare, so that a short read marks the end; grown if the file is longer
// than it said. False on a read error.
bool ReadAll(FILE* file, MarkupChars* bytes)
{
    struct stat info;
    size_t chunk = 1 << 16;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        chunk = static_cast<size_t>(info.st_size) + 1;
    for (;;) {
        const size_t used = bytes->size();
        const size_t got = fread(bytes->Extend(chunk), 1, chunk, file);
        bytes->Truncate(used + got);
        if (got < chunk)
            break;
        chunk = bytes->size();
    }
    return !ferror(file);
}

// The first `length` bytes of the file (fewer when it has changed since).
std::string ReadPrefix(const std::string& path, size_t length)
{
    std::string bytes(length, '\0');
    FILE* file = hostfs::Open(path, "rb");
    if (!file)
        return std::string();
    bytes.resize(fread(&bytes[0], 1, length, file));
    fclose(file);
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

bool CMarkupSTL::Load(const std::string& path)
{
    Clear();
    return Read(path);
}

bool CMarkupSTL::LoadToEdit(const std::string& path)
{
    Clear();
    m_tree.keepSpans = true;
    return Read(path);
}

bool CMarkupSTL::Read(const std::string& path)
{
    errno = 0;
    FILE* file = hostfs::Open(path, "rb");
    if (!file) {
        m_missing = errno == ENOENT || errno == ENOTDIR;
        m_error = m_missing ? "no such file" : std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    const bool read = ReadAll(file, &m_tree.chars);
    const int readError = errno;
    fclose(file);
    if (!read) {
        Clear();
        m_error = std::string("cannot be read: ") + std::strerror(readError);
        return false;
    }
    if (m_tree.keepSpans)
        KeepSource();
    // The parse decodes the text where it lies: the line of a fault is
    // counted in the file again.
    return Parse([&path](size_t length) { return ReadPrefix(path, length); });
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
