/*
 * Draws one string in a font held by the font cache, cut to what its rectangle has room for.
 * Loading from the skin marks the element dirty, PreRender then looks the font up, and Render
 * draws with the pointer PreRender left, so PreRender has to come first. Until a font is found
 * Render draws nothing.
 */
#include "skin/uitext.h"

#include "display/fontmanager.h"
#include "foundation/xmlhelper.h"

UIText::UIText()
{
    Type = UI_TEXT;
    // The base class starts clean; without this, an element never loaded from a skin would get no
    // font.
    Dirty = true;
}

void UIText::SaveToSkin(CMarkupSTL* doc)
{
    UIObject::SaveToSkin(doc);
    SaveXMLString(doc, "Text", Text);
    SaveXMLString(doc, "Fontname", Fontname);
    SaveXMLVar(doc, "Boldness", Boldness);
    SaveXMLVar(doc, "TXTColor", TXTColor);
    SaveXMLVar(doc, "Size", Size);
    SaveXMLBool(doc, "Italic", Italic);
    SaveXMLBool(doc, "UnderLine", UnderLine);
    SaveXMLVar(doc, "Alignment", Alignment);
    SaveXMLBool(doc, "HasShadow", HasShadow);
    SaveXMLVar(doc, "ShadowDirection", ShadowDirection);
    SaveXMLVar(doc, "ShadowDepth", ShadowDepth);
}

void UIText::LoadFromSkin(CMarkupSTL* doc)
{
    UIObject::LoadFromSkin(doc);
    LoadXMLString(doc, "Text", &Text);
    LoadXMLString(doc, "Fontname", &Fontname);
    LoadXMLVar(doc, "Boldness", &Boldness);
    LoadXMLVar(doc, "TXTColor", &TXTColor);
    LoadXMLVar(doc, "Size", &Size);
    LoadXMLBool(doc, "Italic", &Italic);
    LoadXMLBool(doc, "UnderLine", &UnderLine);
    LoadXMLVar(doc, "Alignment", &Alignment);
    LoadXMLBool(doc, "HasShadow", &HasShadow);
    LoadXMLVar(doc, "ShadowDirection", &ShadowDirection);
    LoadXMLVar(doc, "ShadowDepth", &ShadowDepth);
    // The font looked up earlier may not match the values just read.
    Dirty = true;
}

void UIText::SetText(std::string s)
{
    Text = std::move(s);
}

void UIText::SetText(int n)
{
    Text = std::to_string(n);
}

// TextFont stays until the next dirty pass, so a change to Fontname, Size, Boldness, Italic or
// UnderLine shows only once Dirty is set.
void UIText::PreRender(OVRect*)
{
    if (!Dirty)
        return;
    // A font that cannot be made leaves the text undrawn; trying again every
    // frame would only repeat the failed file lookups.
    TextFont = FontManager::Instance()->CreateFont(Fontname.c_str(), Size, Boldness, Italic,
                                                   UnderLine);
    Dirty = false;
}

void UIText::Render(OVRect* offset)
{
    // The offset is added edge by edge: left and right of 5 turn edges 10 and 200 into 15 and 205,
    // while unequal ones would change the width.
    OVRect r{Rect.top + offset->top, Rect.left + offset->left, Rect.right + offset->right,
             Rect.bottom + offset->bottom};
    if (!TextFont || !TextFont->Font)
        return;
    // The shadow's rectangle is the text's moved: the same room, one fit.
    const alfont::TextFit& fit =
        m_fitted.Fit(TextFont, Text, FontManager::TextRoom(r, Orientation), [this](const char* text, int room) {
            return alfont_text_fit(TextFont->Font, text, room);
        });
    FontManager* fonts = FontManager::Instance();
    if (HasShadow) {
        OVRect s = r;
        if (ShadowDirection >= 1 && ShadowDirection <= 4) {
            s.left += ShadowDepth;
            s.right += ShadowDepth;
            s.top -= ShadowDepth;
            s.bottom -= ShadowDepth;
        }
        // Drawn before the text, so that the text covers it where they overlap.
        fonts->DrawFitted(TextFont, s, Text.c_str(), fit, Alignment, 0, Orientation);
    }
    // Orientation must be the one given to TextRoom, as the fit was measured for that room.
    fonts->DrawFitted(TextFont, r, Text.c_str(), fit, Alignment, TXTColor, Orientation);
}

void UIText::Pause()
{
}

void UIText::Resume()
{
}

void UIText::Stop()
{
}

std::string UIText::ToString()
{
    return "Text";
}
