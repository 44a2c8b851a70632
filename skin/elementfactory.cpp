/*
 * Allocates a new element for each call by switching on the type code; the caller gets a raw
 * pointer and must test it for null.
 */
#include "skin/elementfactory.h"

#include "skin/uigamelist.h"
#include "skin/uiimage.h"
#include "skin/uipreview.h"
#include "skin/uirotatingpreview.h"
#include "skin/uitext.h"

UIObject* CreateElement(int type)
{
    switch (type) {
    case UI_TEXT:
        return new UIText;
    case UI_IMAGE:
        return new UIImage;
    case UI_GAMELIST:
        return new UIGameList;
    case UI_PREVIEW:
        return new UIPreview;
    case UI_ROTATINGPREVIEW:
        return new UIRotatingPreview;
    default:
        return nullptr;
    }
}
