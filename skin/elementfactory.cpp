#include "skin/elementfactory.h"

#include "core/log.h"
#include "skin/uiimage.h"
#include "skin/uitext.h"

UIObject* CreateElement(int type)
{
    switch (type) {
    case UI_TEXT:
        return new UIText;
    case UI_IMAGE:
        return new UIImage;
    case UI_GAMELIST:
    case UI_PREVIEW:
    case UI_ROTATINGPREVIEW:
        Log("skin element type %d is not available in this build, element skipped", type);
        return nullptr;
    default:
        return nullptr;
    }
}
