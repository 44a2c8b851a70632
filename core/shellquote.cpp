#include "core/shellquote.h"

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

}  // namespace

std::string ShellWord(const std::string& text)
{
    return "'" + EscapeForSingleQuotes(text) + "'";
}

void ShellLine::AppendLiteral(const std::string& text)
{
    for (char c : text) {
        m_text += c;
        if (m_escapePending) {
            m_escapePending = false;
            continue;
        }
        switch (m_stretch) {
        case Stretch::Plain:
            if (c == '\\')
                m_escapePending = true;
            else if (c == '\'')
                m_stretch = Stretch::SingleQuoted;
            else if (c == '"')
                m_stretch = Stretch::DoubleQuoted;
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
            break;
        }
    }
}

void ShellLine::AppendData(const std::string& text)
{
    if (text.empty())
        return;
    // A configured text that ends in a backslash (a DOS directory such as
    // C:\ROMS\) would escape the data's first character, which may be the
    // quote that protects it: a second backslash keeps the configured one
    // as a plain backslash instead.
    if (m_escapePending) {
        m_text += '\\';
        m_escapePending = false;
    }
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
