/*
 * Supplies the state and default behaviour that skin elements inherit. Saving and loading handle
 * the common keys, with the name going through SetName so that its lookup key follows. Positions
 * are relative to the parent: GetAbsPos adds up the chain, and HitTest builds on it. The input and
 * message handlers do nothing and return false unless a subclass overrides them.
 */
#include "skin/uiobject.h"

#include "foundation/crc.h"
#include "foundation/xmlhelper.h"

uint32_t NameKey(const std::string& name)
{
    // Stored and looked-up keys must both be made here, because another start value gives another
    // key for the same name.
    return g_CRC32.Calcistr(name.c_str(), 0xFFFFFFFF);
}

void UIObject::SetName(const std::string& name)
{
    Name = name;
    NameCrc = NameKey(name);
}

void UIObject::Show()
{
    Visible = true;
}

void UIObject::Hide()
{
    Visible = false;
}

void UIObject::SaveToSkin(CMarkupSTL* doc)
{
    // The type comes first because the screen's loader needs it to choose which class to create
    // before the other keys are read.
    SaveXMLVar(doc, "Type", Type);
    SaveXMLString(doc, "Name", Name);
    SaveXMLLongVar(doc, "X", Rect.left);
    SaveXMLLongVar(doc, "Y", Rect.top);
    SaveXMLLongVar(doc, "X2", Rect.right);
    SaveXMLLongVar(doc, "Y2", Rect.bottom);
    SaveXMLBool(doc, "Visible", Visible);
    SaveXMLLongVar(doc, "Orientation", Orientation);
}

void UIObject::LoadFromSkin(CMarkupSTL* doc)
{
    std::string name;
    LoadXMLString(doc, "Name", &name);
    // Going through SetName refreshes NameCrc; assigning Name alone would leave lookups by key on
    // the old name.
    SetName(name);

    long x = 0, y = 0, x2 = 0, y2 = 0, orientation = 0;
    LoadXMLLongVar(doc, "X", &x);
    LoadXMLLongVar(doc, "Y", &y);
    LoadXMLLongVar(doc, "X2", &x2);
    LoadXMLLongVar(doc, "Y2", &y2);
    // All four sides are replaced, so an entry without coordinates ends up with an empty rectangle
    // at 0, 0, not the default one.
    Rect = OVRect{static_cast<int32_t>(y), static_cast<int32_t>(x), static_cast<int32_t>(x2),
                  static_cast<int32_t>(y2)};
    LoadXMLBool(doc, "Visible", &Visible);
    LoadXMLLongVar(doc, "Orientation", &orientation);
    Orientation = static_cast<int32_t>(orientation);
}

void UIObject::PreRender(OVRect*)
{
}

void UIObject::OnSize()
{
}

std::string UIObject::ToString()
{
    // Serves classes without an override of their own; an override may word it differently, as the
    // preview does with "Preview".
    switch (Type) {
    case UI_SCREEN:
        return "undefined";
    case UI_TEXT:
        return "Text";
    case UI_IMAGE:
        return "Image";
    case UI_GAMELIST:
        return "GameList";
    case UI_PREVIEW:
        return "PreviewList";
    case UI_ROTATINGPREVIEW:
        return "RotatingPreviewList";
    case UI_WINDOW:
        return "UIWindow";
    default:
        return "unknown";
    }
}

bool UIObject::HitTest(int x, int y)
{
    // Widened, so that a rectangle spanning the whole coordinate range from
    // a damaged skin cannot overflow its far edge.
    const UIPos pos = GetAbsPos();
    // With no parent and the default rectangle of 10 to 200, x hits from 11 to 199.
    return pos.x < x && x < int64_t{pos.x} + (int64_t{Rect.right} - Rect.left) && pos.y < y &&
           y < int64_t{pos.y} + (int64_t{Rect.bottom} - Rect.top);
}

bool UIObject::MouseMove(MouseInfo*)
{
    return false;
}

bool UIObject::MouseUp(MouseInfo*)
{
    return false;
}

bool UIObject::MouseDown(MouseInfo*)
{
    return false;
}

bool UIObject::MouseClick(MouseInfo*)
{
    return false;
}

bool UIObject::MouseDblClick(MouseInfo*)
{
    return false;
}

bool UIObject::HandleKey(char)
{
    return false;
}

UIObject* UIObject::GetParent()
{
    return Parent;
}

UIPos UIObject::GetAbsPos()
{
    UIPos pos{Rect.left, Rect.top};
    if (Parent) {
        // Recurses to the topmost parent, clamping at each level: left 10 inside a parent at 30
        // gives 40. A loop in the parent chain would never end.
        const UIPos parent = Parent->GetAbsPos();
        pos.x = ClampToInt32(int64_t{pos.x} + parent.x);
        pos.y = ClampToInt32(int64_t{pos.y} + parent.y);
    }
    return pos;
}

void UIObject::SetParent(UIObject* parent)
{
    Parent = parent;
}

bool UIObject::HandleMessage(UIObject*, eMESSAGETYPE, void*)
{
    return false;
}
