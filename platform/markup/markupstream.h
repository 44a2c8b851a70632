#pragma once

// A document read once from start to end, a piece of the file at a time,
// its elements told to a handler as they come instead of kept: for a file
// that is read for a part of what it holds and may be larger than is worth
// holding (MAME's list of every machine it knows is hundreds of MB). It
// takes the documents CMarkupSTL takes, by the same rules: text kept as
// its bytes, the same names, values and references, the document type
// skipped, exactly one root element.

#include "platform/hostfs/readgate.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The start tag of an element, valid while the handler is called with it.
class MarkupTag {
public:
    // The attribute's value, references decoded, each line end, tab or
    // newline a space (as CMarkupSTL::GetAttrib gives it); "" when absent.
    void Attribute(std::string_view name, std::string* value) const;
    std::string Attribute(std::string_view name) const;

private:
    friend class MarkupStream;
    struct Range {
        const char* name;
        uint32_t nameLength;
        const char* value;
        uint32_t valueLength;
    };
    std::vector<Range> m_attributes;
};

class MarkupHandler {
public:
    virtual ~MarkupHandler() = default;
    // An element starts; the root has the depth 1, its children 2.
    virtual void StartElement(int depth, std::string_view name, const MarkupTag& tag) = 0;
    // It ends, with its value as CMarkupSTL::GetData gives it ("" for an
    // element with child elements).
    virtual void EndElement(int depth, std::string_view name, std::string_view value) = 0;
};

class MarkupStream {
public:
    enum class Result { Read, Unreadable, Malformed };

    // Bytes read from the file at once: large enough that reading costs
    // little beside parsing, small enough to stay in the processor's caches.
    static constexpr size_t kPieceSize = 1 << 20;

    explicit MarkupStream(size_t pieceSize = kPieceSize) : m_piece(pieceSize > 0 ? pieceSize : 1) {}

    // Reads the file (a path in the system's form, opened through the read
    // gate as the kind of file it is) through to its end, or to its first
    // zero byte, telling the handler every element. A document that turns
    // out not to be well formed has been told in part: the handler throws
    // that away.
    Result Read(const std::string& path, MarkupHandler* handler,
                hostfs::FileKind kind = hostfs::FileKind::MachineList);
    // After an Unreadable read: why ("a named pipe, not a regular file",
    // ...), for a log line.
    const std::string& Reason() const { return m_reason; }
    // After an Unreadable read: the file failed before and has not changed
    // since, so that failure has been told already.
    bool FailedBefore() const { return m_failedBefore; }
    // After a read that found the document malformed: the line (from 1) of
    // the piece that is not well formed, or of the end of the file when it
    // ends inside an element. 0 after any other read.
    unsigned long long ErrorLine() const { return m_errorLine; }

private:
    // The outcome of one piece of the document.
    enum class Step { Done, NeedMore, Bad };

    Step Next(MarkupHandler* handler);
    Step Text(const char* s);
    Step StartTag(const char* s, MarkupHandler* handler);
    Step EndTag(const char* s, MarkupHandler* handler);
    Step Other(const char* s);
    // The attributes into m_tag; `s` on the blank after the name, the
    // result after the tag's end, or null with m_badAt where it failed.
    const char* Attributes(const char* s, bool* empty);
    void Section(const char* begin, const char* end);
    int Depth() const { return static_cast<int>(m_nameStarts.size()); }
    // Keeps the bytes from `from` on and appends the next piece of the
    // file; false at its end.
    bool Refill(const char* from);
    // The line of that byte of the file, read again from its start.
    unsigned long long LineAt(unsigned long long offset);
    // A failure at `at`: only the end of the bytes read so far (the zero
    // byte after them) means that more of the file may mend it.
    Step Failed(const char* at) const { return *at == '\0' && !m_atEnd ? Step::NeedMore : Step::Bad; }
    // A piece that only its whole can tell apart (a comment, a section, an
    // instruction, the document type): more of the file may mend it.
    Step FailedPiece() const { return m_atEnd ? Step::Bad : Step::NeedMore; }

    const size_t m_piece;
    std::FILE* m_file = nullptr;
    bool m_readFailed = false;
    std::string m_reason;
    bool m_failedBefore = false;
    unsigned long long m_dropped = 0;  // bytes of the file before the buffer
    unsigned long long m_errorLine = 0;
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
    const char* m_next = nullptr;  // the first byte not taken yet
    const char* m_end = nullptr;   // after the last byte read so far; a zero byte
    const char* m_badAt = nullptr;
    bool m_atEnd = false;
    bool m_rootSeen = false;

    MarkupTag m_tag;
    // The names of the open elements, one after the other.
    std::string m_names;
    std::vector<uint32_t> m_nameStarts;
    // Whether each open element has child elements.
    std::vector<bool> m_hasChildren;
    // The value of the innermost open element while it has no child, by
    // CMarkupSTL's rules: text joined from the pieces between comments and
    // instructions, a CDATA section that comes first alone, blanks alone
    // only as the whole content.
    std::string m_value;
    uint32_t m_kept = 0;
    bool m_textFirst = false;
    bool m_textDone = false;
};
