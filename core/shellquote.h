#pragma once

// Command lines for the host's shell (POSIX sh), built from two kinds of
// text: the configuration's own text, which is passed as written (switches,
// blanks, quotes the configuration chose), and data (game names, paths the
// system found on disk, a game's extra parameters), which must reach the
// program as exactly that text, whatever characters it holds, and never be
// run as shell syntax.

#include <string>
#include <vector>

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
    // Data holding several arguments: outside any quoting each word becomes
    // one quoted word, a blank between them; inside a quoted stretch the
    // configuration asked for one argument, and the words join into it with
    // a blank between them.
    void AppendWords(const std::vector<std::string>& words);

    const std::string& str() const { return m_text; }
    // Data that landed where no quoting can hold it (inside a command
    // substitution, a comment, ANSI quoting) was left out, and the line
    // must not run: the reason, "" when the line is sound.
    const std::string& refusal() const { return m_refusal; }

private:
    enum class Stretch { Plain, SingleQuoted, DoubleQuoted };
    // A substitution the literal text opened and has not closed yet.
    enum class Opened { None, Command, Parameter, Backquoted };

    void Track(char c);
    bool Refuses();
    void SettleBeforeData();

    std::string m_text;
    Stretch m_stretch = Stretch::Plain;
    Opened m_opened = Opened::None;
    // A backslash of the literal text still waits for the character it
    // escapes.
    bool m_escapePending = false;
    // A "$" of the literal text still waits for the character that tells
    // whether it opens a substitution.
    bool m_dollarPending = false;
    // The next character starts a word: there "#" opens a comment.
    bool m_wordStart = true;
    // Set once the literal text has done something this tracking does not
    // follow; data after it is refused.
    std::string m_lost;
    std::string m_refusal;
};

// The text as one shell word in single quotes; "''" for an empty text.
std::string ShellWord(const std::string& text);

// The words of a text of arguments, as a user types them: blanks separate
// words, a stretch in single or double quotes belongs to one word (the
// quotes go, "" gives an empty word), and nothing else is special: no
// escapes, no variables, no wildcards. A quote left open runs to the end.
std::vector<std::string> SplitWords(const std::string& text);
