// Turning a launch command into the command line the host's shell runs.
#include "core/launchcommand.h"

#include "core/log.h"
#include "core/olvantife.h"
#include "core/shellquote.h"
#include "foundation/filename.h"
#include "platform/hostfs/hostfs.h"

namespace {

// A path of the system as a child program must be given it: in host form
// and absolute, because the child runs in its own directory while the
// system's relative paths count from the start directory.
std::string HostPathFromStart(const std::string& path)
{
    bool fromDriveRoot = !path.empty() && path[0] == '\\';
    if (hostfs::IsAbsolute(path) || fromDriveRoot)
        return hostfs::ToHost(path);
    return hostfs::ToHost(OlvantiFE::Instance()->BasePath + path);
}

// A program named without any directory runs from the start directory
// when it lies there; otherwise the shell looks for it on its search path.
std::string HostProgram(const std::string& program)
{
    bool bare = program.find('\\') == std::string::npos && program.find('/') == std::string::npos
                && !hostfs::IsAbsolute(program);
    if (program.empty() || (bare && !hostfs::Exists(OlvantiFE::Instance()->BasePath + program)))
        return program;
    return HostPathFromStart(program);
}

void AppendPart(ShellLine* line, const LaunchPart& part)
{
    switch (part.Type) {
    case LaunchPart::LITERAL:
    case LaunchPart::ROMPARMS:
        // The configuration's own switches, as it wrote them.
        line->AppendLiteral(part.getPart());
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
    fe->LaunchAndWait(command.executable, command.directory, command.arguments, Wait,
                      static_cast<unsigned long>(ShowCommands));
}
