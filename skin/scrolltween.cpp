/*
 * Reads the animation manager's value for the event manager's last event.
 */
#include "skin/scrolltween.h"

#include "display/animationmgr.h"
#include "input/eventmanager.h"

float ScrollTweenValue()
{
    return AnimationMgr::Instance()->GetVal(EventManager::Instance()->LastEvent);
}
