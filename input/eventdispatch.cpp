// What a fired action does. The event's sound and the actions on the
// controller, the catalogue, the skin screens and the music are connected
// here. Until they are, a fired event consumes its inputs and becomes
// LastEvent, and EXIT ends the main loop through the result of Fire; no
// other action has an effect yet.
#include "input/eventmanager.h"

void EventManager::Dispatch(int /*action*/)
{
}
