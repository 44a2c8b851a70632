#pragma once

// A launch command is the template of one command line: the executable part
// and the argument parts, each either literal text or a placeholder filled
// from the current emulator and game when the command runs. The emulator
// definition file embeds one such command per launch step.

#include "foundation/listitem.h"

#include <string>

class CMarkupSTL;

class LaunchPart {
public:
    // What a part expands to; the numbers are those of the stored files.
    enum PartType {
        EMUEXE = 0,
        ROMNAME = 1,
        ROMPATH = 2,
        ROMEXT = 3,
        LITERAL = 4,
        ROMPARMS = 5,
    };

    std::string Part;
    int Type = EMUEXE;

    // The text this part stands for in a command line built right now.
    std::string getPart() const;
    // The marker that names the part in an editor: "($ROMNAME)" and so on.
    std::string toString() const;

    // The part's two values at the document's current level.
    void Save(CMarkupSTL* doc) const;
    void Load(CMarkupSTL* doc);
};

// One command as it reaches the host: the executable as a single quoted
// word in host form, the directory it runs in (system form), and the
// arguments with every text that comes from data quoted for the shell.
// A command whose data cannot be quoted safely where the configured text
// puts it has a refusal and must not run.
struct ShellCommand {
    std::string executable;
    std::string directory;
    std::string arguments;
    std::string refusal;
};

class LaunchCommand {
public:
    std::string Title;
    int ShowCommands = 1;
    bool Wait = true;
    LaunchPart AppPart;
    List Parts;  // of LaunchPart*, owned

    LaunchCommand() = default;
    ~LaunchCommand();
    LaunchCommand(const LaunchCommand&) = delete;
    LaunchCommand& operator=(const LaunchCommand&) = delete;

    // The command's elements at the document's current level, in file order.
    void Save(CMarkupSTL* doc) const;
    // Reads them back; the parts found are appended to Parts.
    void Load(CMarkupSTL* doc);

    // Expands the parts for the current emulator and game into the command
    // line, logging each step.
    ShellCommand Expand() const;
    // Runs the expanded command through the controller, which pauses the
    // front end around it; returns when the child program has ended.
    void Execute() const;
};
