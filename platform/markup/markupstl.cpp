#include "platform/markup/markupstl.h"

#include "platform/hostfs/hostfs.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace {

// Text bytes pass unchanged: the encoding is fixed rather than guessed from a
// declaration (which would turn Latin-1 into UTF-8), and line ends inside
// text are not translated. Blank text between elements is layout, not data;
// blanks that are an element's whole content are its value. Text that comes
// first in an element is stored in the element: half the nodes of a list of
// values, and their text at hand.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                   pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

pugi::xml_node NextElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

pugi::xml_node FirstChildElement(pugi::xml_node node)
{
    return NextElement(node.first_child());
}

pugi::xml_node NextSiblingElement(pugi::xml_node node)
{
    return NextElement(node.next_sibling());
}

// The element's value as readers see it: its text and CDATA joined, or the
// first CDATA section alone when the content starts with one; nothing when
// it has child elements. Text that comes first in an element is kept in the
// element itself, so a plain value needs no look at children.
std::string ElementText(pugi::xml_node element)
{
    const char* embedded = element.value();
    const pugi::xml_node first = element.first_child();
    if (!first)
        return embedded;
    const bool sectionFirst = !*embedded && first.type() == pugi::node_cdata;
    std::string text = embedded;
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element)
            return std::string();
        if (type == pugi::node_pcdata || type == pugi::node_cdata)
            text += child.value();
    }
    return sectionFirst ? std::string(first.value()) : text;
}

// Text escapes only what XML requires of it. Attribute values (never
// written by the system, only kept from other tools' files) also escape the
// quote and the blanks a parser would turn into spaces.
void AppendEscaped(std::string& out, std::string_view text, bool attribute)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
        case '<': entity = "&lt;"; break;
        case '&': entity = "&amp;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = attribute ? "&quot;" : nullptr; break;
        case '\t': entity = attribute ? "&#9;" : nullptr; break;
        case '\n': entity = attribute ? "&#10;" : nullptr; break;
        case '\r': entity = attribute ? "&#13;" : nullptr; break;
        default: break;
        }
        if (entity) {
            out.append(text, start, i - start);
            out += entity;
            start = i + 1;
        }
    }
    out.append(text, start, std::string_view::npos);
}

void AppendStartTag(std::string& out, pugi::xml_node element)
{
    out += '<';
    out += element.name();
    for (pugi::xml_attribute attribute : element.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendEscaped(out, attribute.value(), true);
        out += '"';
    }
}

void AppendEndTag(std::string& out, pugi::xml_node element)
{
    out += "</";
    out += element.name();
    out += ">\r\n";
}

void AppendLeaf(std::string& out, pugi::xml_node element)
{
    AppendStartTag(out, element);
    const std::string text = ElementText(element);
    if (text.empty()) {
        out += "/>\r\n";
        return;
    }
    out += '>';
    AppendEscaped(out, text, false);
    AppendEndTag(out, element);
}

// Walks the subtree through the parent links rather than recursing, so a
// deeply nested document cannot exhaust the stack. An element with child
// elements is a record: text mixed in between them (found only in other
// tools' files) is no value any reader sees, and is not written.
void AppendElement(std::string& out, pugi::xml_node top)
{
    pugi::xml_node node = top;
    for (;;) {
        if (pugi::xml_node child = FirstChildElement(node)) {
            AppendStartTag(out, node);
            out += ">\r\n";
            node = child;
            continue;
        }
        AppendLeaf(out, node);
        for (;;) {
            if (node == top)
                return;
            if (pugi::xml_node next = NextSiblingElement(node)) {
                node = next;
                break;
            }
            node = node.parent();
            AppendEndTag(out, node);
        }
    }
}

// The whole file, read straight into memory that the parser takes over (its
// own allocator), so a large list is neither copied nor cleared first. Sized
// from the directory entry with a byte to spare, so that a short read marks
// the end; grown if the file is longer than it said. None on a read error.
char* ReadAll(FILE* file, size_t* size)
{
    const pugi::allocation_function allocate = pugi::get_memory_allocation_function();
    const pugi::deallocation_function release = pugi::get_memory_deallocation_function();
    struct stat info;
    size_t capacity = 1 << 16;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        capacity = static_cast<size_t>(info.st_size) + 1;
    char* data = static_cast<char*>(allocate(capacity));
    size_t used = 0;
    while (data) {
        used += fread(data + used, 1, capacity - used, file);
        if (used < capacity)
            break;
        char* larger = static_cast<char*>(allocate(capacity * 2));
        if (larger)
            std::memcpy(larger, data, used);
        release(data);
        data = larger;
        capacity *= 2;
    }
    if (data && ferror(file)) {
        release(data);
        data = nullptr;
    }
    *size = used;
    return data;
}

}  // namespace

CMarkupSTL::CMarkupSTL()
    : m_level(m_doc)
{
}

void CMarkupSTL::Clear()
{
    m_doc.reset();
    m_level = m_doc;
    m_current = pugi::xml_node();
}

bool CMarkupSTL::Parse(const pugi::xml_parse_result& result)
{
    pugi::xml_node root = FirstChildElement(m_doc);
    if (!result || !root || NextSiblingElement(root)) {
        Clear();
        return false;
    }
    m_level = m_doc;
    m_current = pugi::xml_node();
    return true;
}

bool CMarkupSTL::Load(const std::string& path)
{
    Clear();
    FILE* file = hostfs::Open(path, "rb");
    if (!file)
        return false;
    size_t size = 0;
    char* bytes = ReadAll(file, &size);
    fclose(file);
    if (!bytes)
        return false;
    return Parse(m_doc.load_buffer_inplace_own(bytes, size, kParseOptions, pugi::encoding_utf8));
}

bool CMarkupSTL::SetDoc(const std::string& text)
{
    Clear();
    return Parse(m_doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8));
}

bool CMarkupSTL::Save(const std::string& path) const
{
    const std::string text = GetDoc();
    FILE* file = hostfs::Open(path, "wb");
    if (!file)
        return false;
    const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
    return fclose(file) == 0 && written;
}

std::string CMarkupSTL::GetDoc() const
{
    std::string out;
    for (pugi::xml_node element = FirstChildElement(m_doc); element; element = NextSiblingElement(element))
        AppendElement(out, element);
    return out;
}

// The readers' inner loop: a game list makes hundreds of thousands of these
// searches, nearly all of which match the very next sibling, so the search
// runs inside pugixml (text nodes have no name and never match).
bool CMarkupSTL::FindElem(std::string_view name)
{
    // pugixml wants the name terminated; a name with a zero byte in it
    // matches no element.
    char shortName[64];
    std::string longName;
    const char* wanted = shortName;
    if (name.size() < sizeof shortName) {
        for (size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '\0')
                return false;
            shortName[i] = name[i];
        }
        shortName[name.size()] = '\0';
    } else {
        if (name.find('\0') != std::string_view::npos)
            return false;
        longName = name;
        wanted = longName.c_str();
    }
    if (!*wanted)
        return false;
    pugi::xml_node found = m_current ? m_current.next_sibling(wanted) : m_level.child(wanted);
    if (!found)
        return false;
    m_current = found;
    return true;
}

bool CMarkupSTL::IntoElem()
{
    if (!m_current)
        return false;
    m_level = m_current;
    m_current = pugi::xml_node();
    return true;
}

bool CMarkupSTL::OutOfElem()
{
    if (m_level.type() == pugi::node_document)
        return false;
    m_current = m_level;
    m_level = m_level.parent();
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
    // The common case first: a plain value, or no current element at all.
    if (!m_current.first_child())
        text->assign(m_current.value());
    else
        *text = ElementText(m_current);
}

std::string CMarkupSTL::GetAttrib(const std::string& name) const
{
    return m_current.attribute(name.c_str()).value();
}

bool CMarkupSTL::AddElem(std::string_view name, std::string_view text)
{
    if (name.empty())
        return false;
    if (m_level.type() == pugi::node_document && FirstChildElement(m_doc))
        return false;
    pugi::xml_node element = m_current ? m_level.insert_child_after(pugi::node_element, m_current)
                                       : m_level.append_child(pugi::node_element);
    if (!element)
        return false;
    if (!element.set_name(std::string(name).c_str()) ||
        (!text.empty() && !element.append_child(pugi::node_pcdata).set_value(text.data(), text.size()))) {
        m_level.remove_child(element);
        return false;
    }
    m_current = element;
    return true;
}

void CMarkupSTL::ForEachElemName(const std::function<void(std::string_view)>& visit) const
{
    for (pugi::xml_node node = FirstChildElement(m_level); node; node = NextSiblingElement(node))
        visit(node.name());
}
