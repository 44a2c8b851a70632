#pragma once

// The document model behind CMarkupSTL: the elements in one flat array,
// linked by index, their names and texts as ranges of one character
// buffer. A game list has hundreds of thousands of values; kept like this
// they are read in the order they lie in memory, and a parse is one pass
// over the file with no allocation per element.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr uint32_t kNoElement = UINT32_MAX;

struct MarkupElement {
    uint32_t name = 0, nameLength = 0;
    // The value readers see; unused once the element has child elements.
    uint32_t text = 0, textLength = 0;
    uint32_t parent = kNoElement, firstChild = kNoElement, next = kNoElement;
};

// Attributes are rare (kept from other tools' files, read by one importer):
// they stand apart, in the order of their elements, rather than making
// every element larger.
struct MarkupAttribute {
    uint32_t element = 0;
    uint32_t name = 0, nameLength = 0;
    uint32_t value = 0, valueLength = 0;
};

// The elements in blocks of a fixed size: growing never moves or copies
// them, and a large document needs no single huge allocation.
class MarkupElements {
public:
    MarkupElement& operator[](uint32_t index) { return m_blocks[index >> kBlockBits][index & kBlockMask]; }
    const MarkupElement& operator[](uint32_t index) const
    {
        return m_blocks[index >> kBlockBits][index & kBlockMask];
    }
    uint32_t size() const { return m_size; }

    // A new element at the end, with nothing set yet.
    MarkupElement& Add()
    {
        if ((m_size & kBlockMask) == 0) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlockMask + 1);
        }
        ++m_size;
        return m_blocks.back().emplace_back();
    }

    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }

private:
    static constexpr uint32_t kBlockBits = 14;
    static constexpr uint32_t kBlockMask = (1u << kBlockBits) - 1;

    std::vector<std::vector<MarkupElement>> m_blocks;
    uint32_t m_size = 0;
};

// The characters of a document, grown without being cleared first, so
// that a file is read straight into them. A zero byte always follows the
// last one, and at least kSlack bytes of the allocation follow that, so
// that the parser may read a word at a time near the end.
class MarkupChars {
public:
    static constexpr size_t kSlack = 8;

    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    size_t size() const { return m_size; }

    // `count` more bytes at the end, left for the caller to fill.
    char* Extend(size_t count)
    {
        if (m_capacity - m_size < count + 1 + kSlack) {
            const size_t capacity = std::max(m_size + count + 1 + kSlack, 2 * m_capacity);
            std::unique_ptr<char[]> larger(new char[capacity]);
            if (m_size)
                std::memcpy(larger.get(), m_data.get(), m_size);
            m_data = std::move(larger);
            m_capacity = capacity;
        }
        char* end = m_data.get() + m_size;
        m_size += count;
        m_data[m_size] = '\0';
        return end;
    }

    void Append(std::string_view bytes)
    {
        char* end = Extend(bytes.size());
        if (!bytes.empty())
            std::memcpy(end, bytes.data(), bytes.size());
    }

    // Drops the bytes from `size` on.
    void Truncate(size_t size)
    {
        if (size < m_size) {
            m_size = size;
            m_data[m_size] = '\0';
        }
    }

    void clear()
    {
        m_data.reset();
        m_size = m_capacity = 0;
    }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_size = 0, m_capacity = 0;
};

// Where an element stands in the text it was parsed from: its start tag's
// "<", the first byte of its content, the "<" of its end tag and the byte
// after that tag. An empty-element tag ("<Name/>") has no content: all but
// its begin are the byte after its "/>".
struct MarkupSpan {
    uint32_t begin = 0, contentBegin = 0, contentEnd = 0, end = 0;
    bool EmptyTag() const { return contentBegin == end; }
};

struct MarkupTree {
    // The file's bytes, decoded where they lie, then the names and texts of
    // elements added later.
    MarkupChars chars;
    // elements[0] is the document itself.
    MarkupElements elements;
    std::vector<MarkupAttribute> attributes;
    // With keepSpans set before the parse, spans[i] tells where elements[i]
    // stood (spans[0], the document, spans the whole text); an edit writes
    // into the text by them. Not kept otherwise: a game list does without.
    bool keepSpans = false;
    std::vector<MarkupSpan> spans;

    // The attributes of the element, in document order.
    std::pair<const MarkupAttribute*, const MarkupAttribute*> AttributesOf(uint32_t element) const
    {
        const auto owner = [](const MarkupAttribute& a, const MarkupAttribute& b) { return a.element < b.element; };
        MarkupAttribute key;
        key.element = element;
        return std::equal_range(attributes.data(), attributes.data() + attributes.size(), key, owner);
    }

    std::string_view View(uint32_t offset, uint32_t length) const
    {
        return std::string_view(chars.data() + offset, length);
    }
};

// Why a text did not parse: what was wrong, and the offset of the byte
// where the parser found it, counted in the text as it was given.
struct MarkupError {
    static constexpr size_t kNowhere = SIZE_MAX;  // a fault of the whole text
    std::string reason;
    size_t offset = kNowhere;
};

// Parses `tree.chars` (the text of a whole document, which parsing decodes
// in place) into the elements; false, with `error` filled, when it is not
// well formed or has not exactly one root element. A zero byte ends the
// text. No recursion: any depth of nesting parses.
bool ParseMarkup(MarkupTree& tree, MarkupError* error);
