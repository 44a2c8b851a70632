#include "core/shellquote.h"

#include <string_view>

namespace {

// Inside single quotes nothing is special but the closing quote: a quote
// of the text ends the stretch, comes as an escaped quote, and reopens it.
std::string EscapeForSingleQuotes(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out;
}

// Inside double quotes these four keep a meaning; a backslash before each
// makes it plain.
std::string EscapeForDoubleQuotes(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            out += '\\';
        out += c;
    }
    return out;
}

bool IsOneOf(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

bool IsBlank(char c)
{
    return IsOneOf(c, " \t\r\n");
}

}  // namespace

std::string ShellWord(const std::string& text)
{
    return "'" + EscapeForSingleQuotes(text) + "'";
}

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
            continue;
        }
        if (IsBlank(c)) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'' || c == '"')
            quote = c;
        else
            word += c;
    }
    if (inWord)
        words.push_back(word);
    return words;
}

void ShellLine::AppendLiteral(const std::string& text)
{
    m_text += text;
    for (char c : text)
        Track(c);
}

void ShellLine::Track(char c)
{
    if (!m_lost.empty())
        return;
    if (m_escapePending) {
        m_escapePending = false;
        m_wordStart = false;
        return;
    }
    if (m_opened != Opened::None) {
        // Only a substitution of plain words is followed to its end (a
        // variable's name, "$(nproc)"): in anything with quotes, escapes or
        // nesting, the shell and this tracking could disagree on where it
        // closes, and data after it could land in the wrong stretch.
        const char closer = m_opened == Opened::Command ? ')' : m_opened == Opened::Parameter ? '}' : '`';
        if (c == closer)
            m_opened = Opened::None;
        else if (IsOneOf(c, "'\"\\$`(){}#\n"))
            m_lost = "a substitution with quotes or nesting";
        return;
    }
    if (m_dollarPending) {
        m_dollarPending = false;
        if (c == '(') {
            m_opened = Opened::Command;
            return;
        }
        if (c == '{') {
            m_opened = Opened::Parameter;
            return;
        }
        // Some shells read escapes inside $'...' and others do not.
        if (c == '\'' && m_stretch == Stretch::Plain) {
            m_lost = "ANSI quoting";
            return;
        }
    }
    switch (m_stretch) {
    case Stretch::Plain:
        if (c == '#' && m_wordStart) {
            m_lost = "a comment";
            return;
        }
        m_wordStart = IsOneOf(c, " \t\n;&|()<>");
        if (c == '\\')
            m_escapePending = true;
        else if (c == '\'')
            m_stretch = Stretch::SingleQuoted;
        else if (c == '"')
            m_stretch = Stretch::DoubleQuoted;
        else if (c == '$')
            m_dollarPending = true;
        else if (c == '`')
            m_opened = Opened::Backquoted;
        break;
    case Stretch::SingleQuoted:
        if (c == '\'')
            m_stretch = Stretch::Plain;
        break;
    case Stretch::DoubleQuoted:
        if (c == '\\')
            m_escapePending = true;
        else if (c == '"')
            m_stretch = Stretch::Plain;
        else if (c == '$')
            m_dollarPending = true;
        else if (c == '`')
            m_opened = Opened::Backquoted;
        break;
    }
}

// Data where the shell would run it, or where quoting cannot be known to
// hold, makes the whole line refused rather than quoted for a guess.
bool ShellLine::Refuses()
{
    std::string reason;
    if (m_opened != Opened::None)
        reason = "data inside a substitution of the configured text";
    else if (!m_lost.empty())
        reason = "data after " + m_lost + " in the configured text";
    else
        return false;
    if (m_refusal.empty())
        m_refusal = reason;
    return true;
}

void ShellLine::SettleBeforeData()
{
    // A configured text that ends in a backslash (a DOS directory such as
    // C:\ROMS\) would escape the data's first character, which may be the
    // quote that protects it: a second backslash keeps the configured one
    // as a plain backslash instead.
    if (m_escapePending) {
        m_text += '\\';
        m_escapePending = false;
    }
    // A "$" right before data would read the data as a variable's name or
    // as $'...': an empty quoted stretch between them keeps the "$" plain.
    if (m_dollarPending) {
        m_text += m_stretch == Stretch::DoubleQuoted ? "\"\"" : "''";
        m_dollarPending = false;
    }
    m_wordStart = false;
}

void ShellLine::AppendData(const std::string& text)
{
    if (text.empty() || Refuses())
        return;
    SettleBeforeData();
    switch (m_stretch) {
    case Stretch::Plain:
        m_text += ShellWord(text);
        break;
    case Stretch::SingleQuoted:
        m_text += EscapeForSingleQuotes(text);
        break;
    case Stretch::DoubleQuoted:
        m_text += EscapeForDoubleQuotes(text);
        break;
    }
}

void ShellLine::AppendWords(const std::vector<std::string>& words)
{
    if (words.empty())
        return;
    if (m_stretch != Stretch::Plain) {
        std::string joined;
        for (size_t i = 0; i < words.size(); ++i)
            joined += (i ? " " : "") + words[i];
        AppendData(joined);
        return;
    }
    if (Refuses())
        return;
    SettleBeforeData();
    for (size_t i = 0; i < words.size(); ++i)
        m_text += (i ? " " : "") + ShellWord(words[i]);
}
