#pragma once

// Command lines for the host's shell (POSIX sh), built from two kinds of
// text: the configuration's own text, which is passed as written (switches,
// blanks, quotes the configuration chose), and data (game names, paths the
// system found on disk), which must reach the program as exactly that text,
// whatever characters it holds, and never be run as shell syntax.

#include <string>

class ShellLine {
public:
    // Configured text, appended as it stands. The quotes and escapes it
    // opens or closes are followed, so that data after it is quoted for
    // the stretch it lands in.
    void AppendLiteral(const std::string& text);
    // Data, quoted for the stretch the literal text left open: single
    // quotes outside any quoting, escapes inside a double-quoted stretch,
    // closing and reopening inside a single-quoted one. The stretch is the
    // same afterwards. An empty text adds nothing.
    void AppendData(const std::string& text);

    const std::string& str() const { return m_text; }

private:
    enum class Stretch { Plain, SingleQuoted, DoubleQuoted };

    std::string m_text;
    Stretch m_stretch = Stretch::Plain;
    // A backslash of the literal text still waits for the character it
    // escapes.
    bool m_escapePending = false;
};

// The text as one shell word in single quotes; "''" for an empty text.
std::string ShellWord(const std::string& text);
