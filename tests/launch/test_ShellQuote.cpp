#include "core/shellquote.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The words the host's shell makes of an argument text, as a program
// started with it receives them. The shell runs in `dir`, so a name that
// escaped its quoting and ran a command leaves a file there.
std::vector<std::string> ShellWords(const std::string& arguments, const TempDir& dir)
{
    std::string script = "cd '" + dir.Path() + "' && set -- " + arguments
                         + "\nfor a; do printf '%s\\0' \"$a\"; done";
    std::vector<std::string> words;
    FILE* shell = popen(script.c_str(), "r");
    if (!shell)
        return words;
    std::string output;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, shell)) > 0)
        output.append(buffer, n);
    pclose(shell);
    size_t start = 0;
    for (size_t end; (end = output.find('\0', start)) != std::string::npos; start = end + 1)
        words.push_back(output.substr(start, end - start));
    return words;
}

// Names a game list or a directory listing may hold, each dangerous to
// a shell in its own way.
const char* const kNames[] = {
    "pacman",
    "a;touch PWNED",
    "it's $HOME",
    "two  blanks",
    "a \"quoted\" word",
    "back\\slash\\",
    "$(touch PWNED)",
    "`touch PWNED`",
    "*",
    "line\nbreak",
    "-rf",
    "all'of\"them\\$`",
    "'",
    "\"",
};

// A stretch of configured text around one data text, and the words a
// program must receive for a name placed there.
struct Stretch {
    const char* title;
    const char* before;
    const char* after;
    std::function<std::vector<std::string>(const std::string&)> expected;
};

const Stretch kStretches[] = {
    {"plain", "-name ", " -x", [](const std::string& n) {
         return std::vector<std::string>{"-name", n, "-x"};
     }},
    {"glued to literal text", "--name=", ".cfg", [](const std::string& n) {
         return std::vector<std::string>{"--name=" + n + ".cfg"};
     }},
    {"double-quoted stretch", "-cfg \"", ".cfg\" -x", [](const std::string& n) {
         return std::vector<std::string>{"-cfg", n + ".cfg", "-x"};
     }},
    {"double-quoted stretch with blanks", "\"a b ", " c\"", [](const std::string& n) {
         return std::vector<std::string>{"a b " + n + " c"};
     }},
    {"single-quoted stretch", "-t '", "'", [](const std::string& n) {
         return std::vector<std::string>{"-t", n};
     }},
    {"after a DOS directory", "C:\\ROMS\\", "", [](const std::string& n) {
         return std::vector<std::string>{"C:ROMS\\" + n};
     }},
    {"after a DOS directory in double quotes", "\"C:\\ROMS\\", "\"", [](const std::string& n) {
         return std::vector<std::string>{"C:\\ROMS\\" + n};
     }},
    {"after an escaped quote", "\\\"", "\\\"", [](const std::string& n) {
         return std::vector<std::string>{"\"" + n + "\""};
     }},
};

TEST(ShellQuote, EveryNameReachesTheProgramAsItsTextInEveryStretch)
{
    TempDir dir;
    for (const Stretch& stretch : kStretches) {
        for (const char* name : kNames) {
            ShellLine line;
            line.AppendLiteral(stretch.before);
            line.AppendData(name);
            line.AppendLiteral(stretch.after);
            EXPECT_EQ(ShellWords(line.str(), dir), stretch.expected(name))
                << stretch.title << ", name [" << name << "], line: " << line.str();
        }
    }
    EXPECT_FALSE(dir.Exists("PWNED")) << "a name ran as a command";
}

TEST(ShellQuote, SeveralDataTextsKeepTheStretchTheyFound)
{
    TempDir dir;
    ShellLine line;
    line.AppendLiteral("-a \"");
    line.AppendData("x\"y");
    line.AppendLiteral(" ");
    line.AppendData("$HOME");
    line.AppendLiteral("\" ");
    line.AppendData("it's");
    line.AppendData(";ls");
    EXPECT_EQ(ShellWords(line.str(), dir), (std::vector<std::string>{"-a", "x\"y $HOME", "it's;ls"}));
}

TEST(ShellQuote, EmptyDataAddsNothing)
{
    TempDir dir;
    ShellLine line;
    line.AppendLiteral("-ext ");
    line.AppendData("");
    line.AppendLiteral(" -x");
    EXPECT_EQ(line.str(), "-ext  -x");
    // Even after a pending backslash: the configured escape stays as written.
    ShellLine escaped;
    escaped.AppendLiteral("a\\");
    escaped.AppendData("");
    escaped.AppendLiteral(" b");
    EXPECT_EQ(ShellWords(escaped.str(), dir), (std::vector<std::string>{"a b"}));
}

// Configured text that opens a substitution, a comment or ANSI quoting
// before data: the data would be read by rules this quoting does not
// follow, so the line is refused and the data left out.
TEST(ShellQuote, DataWhereNoQuotingHoldsRefusesTheLine)
{
    const char* const refused[][2] = {
        {"-n \"$(echo ", ")\""},
        {"-n $(echo ", ")"},
        {"-n `echo ", "`"},
        {"-n \"`echo ", "`\""},
        {"-n ${X:-", "}"},
        {"-n \"${X:-", "}\""},
        {"-n $((1+", "))"},
        {"-n $(echo \")\") ", ""},  // its end is not followed through quotes
        {"-n $'", "'"},
        {"-n #", ""},
        {"#", ""},
    };
    TempDir dir;
    for (const auto& [before, after] : refused) {
        ShellLine line;
        line.AppendLiteral(before);
        line.AppendData("x;touch PWNED");
        line.AppendWords({"a;touch PWNED"});
        line.AppendLiteral(after);
        EXPECT_NE(line.refusal(), "") << before;
        EXPECT_EQ(line.str(), std::string(before) + after) << "data was added after " << before;
    }
}

// The substitutions of plain words are followed to their end, and a "$"
// before data stays a plain "$".
TEST(ShellQuote, DataAfterAClosedSubstitutionIsQuotedAsEver)
{
    struct Case {
        const char* before;
        const char* after;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"-j `echo 4` ", "", {"-j", "4", "x;touch PWNED"}},
        {"-j$(echo 4)x ", "", {"-j4x", "x;touch PWNED"}},
        {"-n \"${PWD+set}\" ", "", {"-n", "set", "x;touch PWNED"}},
        {"-a#b ", "", {"-a#b", "x;touch PWNED"}},
        {"-price $", "", {"-price", "$x;touch PWNED"}},
        {"-price \"$", "\"", {"-price", "$x;touch PWNED"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        ShellLine line;
        line.AppendLiteral(c.before);
        line.AppendData("x;touch PWNED");
        line.AppendLiteral(c.after);
        EXPECT_EQ(line.refusal(), "") << c.before;
        EXPECT_EQ(ShellWords(line.str(), dir), c.words) << line.str();
    }
    EXPECT_FALSE(dir.Exists("PWNED"));
}

TEST(ShellQuote, SplitWordsSeparatesOnBlanksAndGroupsInQuotes)
{
    using Words = std::vector<std::string>;
    EXPECT_EQ(SplitWords(""), Words{});
    EXPECT_EQ(SplitWords(" \t\r\n "), Words{});
    EXPECT_EQ(SplitWords("a  b\tc\r\nd"), (Words{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitWords("'a b'\"c' d\" \"\""), (Words{"a bc' d", ""}));
    EXPECT_EQ(SplitWords("a\\ b \\\"c d\""), (Words{"a\\", "b", "\\c d"}));
    EXPECT_EQ(SplitWords("x 'open"), (Words{"x", "open"}));
}

TEST(ShellQuote, WordIsSingleQuoted)
{
    EXPECT_EQ(ShellWord(""), "''");
    EXPECT_EQ(ShellWord("/emu dir/mame"), "'/emu dir/mame'");
    EXPECT_EQ(ShellWord("it's"), "'it'\\''s'");
}

}  // namespace
