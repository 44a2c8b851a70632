// Turning a launch command into the command line the host's shell runs.
#include "core/launchcommand.h"

#include "core/hostprogram.h"
#include "core/log.h"
#include "core/olvantife.h"
#include "core/shellquote.h"
#include "foundation/filename.h"

namespace {

void AppendPart(ShellLine* line, const LaunchPart& part)
{
    switch (part.Type) {
    case LaunchPart::LITERAL:
        // The configuration's own switches, as it wrote them.
        line->AppendLiteral(part.getPart());
        break;
    case LaunchPart::ROMPARMS:
        // A field of game lists: data, though it holds several arguments.
        line->AppendWords(SplitWords(part.getPart()));
        break;
    case LaunchPart::ROMNAME:
    case LaunchPart::ROMEXT:
        line->AppendData(part.getPart());
        break;
    case LaunchPart::ROMPATH:
        line->AppendData(HostPathFromStart(part.getPart()));
        break;
    case LaunchPart::EMUEXE:
        line->AppendData(HostProgram(part.getPart()));
        break;
    default:
        break;
    }
}

}  // namespace

ShellCommand LaunchCommand::Expand() const
{
    Log("In execute");
    std::string executable = AppPart.getPart();
    Log("In execute2");

    ShellCommand command;
    command.directory = FileName(executable, true).path;
    // Always a word, even an empty one: an empty executable must not let
    // the first argument run as the program.
    command.executable = ShellWord(HostProgram(executable));

    ShellLine arguments;
    for (ListItem* node = Parts.head; node; node = node->next) {
        Log("In execute launchpart ");
        AppendPart(&arguments, *static_cast<LaunchPart*>(node->item));
    }
    command.arguments = arguments.str();
    command.refusal = arguments.refusal();
    Log("In execute launchpart 3");
    Log("Launching %s,%s,%s", command.executable.c_str(), command.directory.c_str(),
        command.arguments.c_str());
    return command;
}

void LaunchCommand::Execute() const
{
    OlvantiFE* fe = OlvantiFE::Instance();
    fe->RestoreCWD();
    ShellCommand command = Expand();
    if (!command.refusal.empty()) {
        Log("launch command \"%s\" not run: %s", Title.c_str(), command.refusal.c_str());
        return;
    }
    fe->LaunchAndWait(command.executable, command.directory, command.arguments, Wait,
                      static_cast<unsigned long>(ShowCommands));
}
