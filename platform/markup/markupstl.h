#pragma once

// The XML document every configuration, list and skin file goes through.
// Reading is positional: the document has a current level (the document
// itself or an element that was entered) and, at that level, a current
// element or none. Searches run forward from the current element, so a
// reader that takes a level's elements in order walks it once.
//
// Text is kept as the bytes the file holds: the configurations of the
// cabinet are single-byte (Latin-1) text, which must load and save as it
// stands, whatever encoding a declaration claims. Only text written into
// another tool's file read to be edited (LoadToEdit) takes that file's
// encoding.
//
// Written form, produced by GetDoc and Save: no declaration, each element on
// a line of its own without indentation, CR LF after every line, an empty
// value as "<Name/>", and only "<", "&" and ">" escaped in text. A file
// written this way loads and saves again byte for byte the same.

#include "platform/hostfs/hostfs.h"
#include "platform/hostfs/readgate.h"
#include "platform/markup/markupedit.h"
#include "platform/markup/markuptree.h"

#include <functional>
#include <string>
#include <string_view>

class CMarkupSTL {
public:
    CMarkupSTL();
    CMarkupSTL(const CMarkupSTL&) = delete;
    CMarkupSTL& operator=(const CMarkupSTL&) = delete;

    // Reads the file (a path in the system's form) through the read gate,
    // as the kind of file it is, and parses it. False when it cannot be
    // read or is not a well-formed document with exactly one root element;
    // the document is then empty. Either way the position is the document
    // level with no current element. A file that failed is not read again
    // until it changes. Reading stops at the first zero byte: nothing after
    // one can mend the document.
    bool Load(const std::string& path, hostfs::FileKind kind = hostfs::FileKind::Setting);
    // The same for a document held in memory.
    bool SetDoc(const std::string& text);

    // Reads as Load and SetDoc do, and keeps the text as well, to edit
    // another tool's file without rewriting it: GetDoc and Save then give
    // that text byte for byte (its declaration, byte-order mark, comments,
    // CDATA sections, line ends and indentation) with only the edits made
    // since written in: added elements in the written form, each on a line
    // of its own after the element before it, and replaced values in place
    // of the old ones. Their text takes the encoding of the file (see
    // EncodingOf in markupwriter.h), so that a file that was valid XML
    // stays so.
    bool LoadToEdit(const std::string& path, hostfs::FileKind kind = hostfs::FileKind::Setting);
    bool SetDocToEdit(const std::string& text);

    // Why the last Load or SetDoc gave false, for a log line: "no such
    // file", the system's reason a file could not be read, or what is wrong
    // with the text and where ("... at line 3, column 7 (byte 45)"). "" after
    // a success.
    const std::string& GetError() const { return m_error; }
    // Whether the last Load found no file at all, as opposed to one that
    // could not be read or did not parse.
    bool FileMissing() const { return m_missing; }
    // Whether the last Load did not read the file because it failed before
    // and has not changed since: that failure has been told already.
    bool FailedBefore() const { return m_failedBefore; }
    // The file the last Load read or tried, on the host, for a log line.
    const std::string& HostPath() const { return m_hostPath; }

    // Writes GetDoc() to the file through hostfs::SaveFile, so that the old
    // file stays whole unless all of the new one is written; false when it
    // cannot be, with the reason in *error.
    bool Save(const std::string& path, hostfs::SaveError* error = nullptr) const;
    // The document in the written form above (the edited text after
    // LoadToEdit or SetDocToEdit).
    std::string GetDoc() const;

    // Next element named exactly `name` among the siblings after the current
    // one (from the first of the level when there is none), without
    // wrapping and without looking into children. Found: it becomes current.
    // Not found: false, position unchanged.
    bool FindElem(std::string_view name);
    // The current element becomes the level, with no current element.
    bool IntoElem();
    // Back to the parent level, the element left becoming current again.
    bool OutOfElem();

    // The current element's text, entities decoded and blanks kept; the
    // section's text when the content starts with a CDATA section; "" for an
    // element with child elements, an empty one, or no current element.
    std::string GetData() const;
    // The same into `text`, reusing its storage.
    void GetData(std::string* text) const;
    // The current element's attribute, "" when absent.
    std::string GetAttrib(const std::string& name) const;

    // Adds an element holding `text` (none: an empty element) after the
    // current one (at the end of the level when there is none) and makes it
    // current, with no current element inside it. The document level holds one
    // element only: a second one there gives false and changes nothing.
    bool AddElem(std::string_view name, std::string_view text = std::string_view());
    // Replaces the current element's text; false when there is no current
    // element or it has child elements.
    bool SetData(std::string_view text);

    // Calls `visit` with the name of every element of the current level, in
    // document order, whatever the position.
    void ForEachElemName(const std::function<void(std::string_view)>& visit) const;
    // The same for the elements a FindElem would search now: those after
    // the current one (all of the level when there is none).
    void ForEachNextElemName(const std::function<void(std::string_view)>& visit) const;

private:
    bool Read(const std::string& path, hostfs::FileKind kind);
    // `source` is the text as given, for telling the line of a fault.
    bool Parse(const std::function<std::string(size_t)>& source);
    // Keeps the text in the tree, to be edited, before the parse decodes
    // it in place.
    void KeepSource();
    void Clear();
    const MarkupElement& Element(uint32_t index) const { return m_tree.elements[index]; }

    MarkupTree m_tree;
    uint32_t m_level = 0;
    uint32_t m_current = kNoElement;
    std::string m_error;
    bool m_missing = false;
    bool m_failedBefore = false;
    std::string m_hostPath;
    // Only for a document read to be edited: its text, and what changed.
    bool m_editing = false;
    std::string m_source;
    MarkupEdits m_edits;
};
