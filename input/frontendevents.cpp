// The event manager as the controller drives it: the map lives in the
// start directory, and each frame's pass runs at the configured delay.
#include "input/eventmanager.h"

#include "core/olvantife.h"
#include "foundation/fileutil.h"

#include <string>

namespace {

std::string StartDirectoryMapPath()
{
    OlvantiFE* fe = OlvantiFE::Instance();
    fe->RestoreCWD();
    return fe->BasePath + "config" + pathsep + "inputs.evt";
}

}  // namespace

EventManager::EventManager()
    : EventManager(StartDirectoryMapPath())
{
}

int EventManager::HandleInputEvents()
{
    return MatchEvents(OlvantiFE::Instance()->Inputrepeatdelay);
}
