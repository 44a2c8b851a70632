#include "skin/uiimage.h"

#include "core/log.h"
#include "foundation/xmlhelper.h"
#include "platform/hostfs/hostfs.h"

#include <set>

namespace {

// A picture that is there but will not load (a video the artwork lookup
// found, a broken file) has been reported by the picture loader, with its
// reason. One that is not there at all is reported here, the first time
// only: the screensaver alone would otherwise repeat the line every few
// seconds for as long as it runs.
void ReportUnloadable(const std::string& file)
{
    static std::set<std::string> reported;
    if (reported.count(file) == 0 && !hostfs::Exists(file)) {
        reported.insert(file);
        Log("could not load image %s: no such file", file.c_str());
    }
}

}  // namespace

UIImage::UIImage()
{
    Type = UI_IMAGE;
    Visible = true;
    Dirty = true;
}

UIImage::~UIImage()
{
    Release();
}

void UIImage::SaveToSkin(CMarkupSTL* doc)
{
    UIObject::SaveToSkin(doc);
    SaveXMLString(doc, "FixedFileName", FixedFileName);
    SaveXMLBool(doc, "HasAlpha", HasAlpha);
    SaveXMLVar(doc, "AlphaVal", AlphaVal);
    SaveXMLBool(doc, "HasTransparancies", HasTransparancies);
    SaveXMLBool(doc, "Loop", Loop);
}

void UIImage::LoadFromSkin(CMarkupSTL* doc)
{
    UIObject::LoadFromSkin(doc);
    LoadXMLString(doc, "FixedFileName", &FixedFileName);
    LoadXMLBool(doc, "HasAlpha", &HasAlpha);
    unsigned char alpha = 0;
    LoadXMLChar(doc, "AlphaVal", &alpha);
    AlphaVal = alpha;
    LoadXMLBool(doc, "HasTransparancies", &HasTransparancies);
    LoadXMLBool(doc, "Loop", &Loop);
    Dirty = true;
}

void UIImage::Rebuild()
{
    Dirty = false;
    // Load hands back the reference held so far once it has the new one, so
    // rebuilding an element that shows the same file decodes nothing.
    if (Load(FixedFileName.c_str()))
        return;
    if (!FixedFileName.empty() && FixedFileName != "nofile")
        ReportUnloadable(FixedFileName);
}

void UIImage::PreRender(OVRect*)
{
    if (Dirty)
        Rebuild();
}

void UIImage::Render(OVRect* offset)
{
    OVRect r = OffsetRect(Rect, offset->left, offset->top);
    if (HasAlpha)
        StretchBestFit(&r, AlphaVal);
    else if (HasTransparancies)
        StretchBestFitTrans(&r, 0);
    else
        StretchBestFit(&r, 255);
}

void UIImage::DisplayRotated(OVRect* offset, int angle)
{
    if (Dirty)
        Rebuild();
    OVRect r = OffsetRect(Rect, offset->left, offset->top);
    StretchBestFitRotated(&r, static_cast<float>(angle));
}

void UIImage::Pause()
{
    Release();
}

void UIImage::Resume()
{
    Dirty = true;
}

void UIImage::Stop()
{
    Release();
}

std::string UIImage::ToString()
{
    return "Image";
}

void UIImage::SetFile(const std::string& path)
{
    FixedFileName = path;
    Dirty = true;
}

void UIImage::Clear()
{
    FixedFileName.clear();
    Dirty = false;
    Release();
}
