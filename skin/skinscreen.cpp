/*
 * Keeps one screen's elements in a list it owns, and runs loading, saving, drawing and teardown as
 * walks over that list from its head. Load and CreateNew fill the list through CreateElement, so a
 * type the factory does not make leaves no element. Each frame needs PreRender before Render, and
 * both pass over hidden elements. Load and Save move the shared document into child entries and
 * must leave it at the screen's own entry, since the caller steps out from there.
 */
#include "skin/skinscreen.h"

#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"
#include "skin/defaultart.h"
#include "skin/elementfactory.h"

namespace {

// The list must hold pointers added as UIObject*: UIImage has OVBitmap as its first base, so a
// UIImage* stored untyped would come back here as a wrong address.
UIObject* ElementAt(ListItem* node)
{
    return static_cast<UIObject*>(node->item);
}

// Entries of version 1 files carry their index in the name.
std::string EntryName(const char* base, int version, int index)
{
    return version == 1 ? std::string(base) + "_" + std::to_string(index) : std::string(base);
}

}  // namespace

SkinScreen::~SkinScreen()
{
    Stop();
}

bool SkinScreen::Load(CMarkupSTL* doc, int version)
{
    LoadXMLString(doc, "Title", &Title);
    int colour = 0;
    if (LoadXMLVar(doc, "BackColor", &colour))
        BackColor = colour;
    if (!doc->FindElem("UIObjects"))
        return true;
    doc->IntoElem();
    int count = 0;
    LoadXMLVar(doc, "ElementCount", &count);
    // The count is only a claim: reading stops at the first entry that is
    // not there, so a count larger than the file conjures no elements.
    for (int i = 0; i < count; ++i) {
        // From version 2 on the entries share one name, so the search continuing past the last
        // entry is what steps through them.
        if (!doc->FindElem(EntryName("Element", version, i)))
            break;
        doc->IntoElem();
        int type = 0;
        LoadXMLVar(doc, "Type", &type);
        // An entry of unknown type is passed over but keeps its index: if Element_1 of three is
        // unknown, Element_2 is still read, and Save then writes the two kept as Element_0 and
        // Element_1.
        if (UIObject* element = CreateElement(type)) {
            element->Type = type;
            element->LoadFromSkin(doc);
            Elements.Add(element);
        }
        doc->OutOfElem();
    }
    doc->OutOfElem();
    return true;
}

bool SkinScreen::Save(CMarkupSTL* doc, int version)
{
    SaveXMLString(doc, "Title", Title);
    if (BackColor)
        SaveXMLVar(doc, "BackColor", *BackColor);
    doc->AddElem("UIObjects");
    doc->IntoElem();
    SaveXMLVar(doc, "ElementCount", Elements.Count());
    int index = 0;
    for (ListItem* node = Elements.head; node; node = node->next, ++index) {
        doc->AddElem(EntryName("Element", version, index));
        doc->IntoElem();
        ElementAt(node)->SaveToSkin(doc);
        doc->OutOfElem();
    }
    doc->OutOfElem();
    return true;
}

UIObject* SkinScreen::Find(const std::string& name)
{
    for (ListItem* node = Elements.head; node; node = node->next) {
        if (ElementAt(node)->Name == name)
            return ElementAt(node);
    }
    return nullptr;
}

UIObject* SkinScreen::Find(uint32_t key)
{
    for (ListItem* node = Elements.head; node; node = node->next) {
        if (ElementAt(node)->NameCrc == key)
            return ElementAt(node);
    }
    return nullptr;
}

void SkinScreen::Reset()
{
    for (ListItem* node = Elements.head; node; node = node->next)
        ElementAt(node)->Dirty = true;
}

void SkinScreen::HideAll()
{
    for (ListItem* node = Elements.head; node; node = node->next)
        ElementAt(node)->Visible = false;
}

void SkinScreen::CreateNew(int width, int height)
{
    for (int i = 0; i < defaultartCount; ++i) {
        const DefaultElement& row = defaultart[i];
        UIObject* element = CreateElement(row.type);
        if (!element)
            continue;
        element->SetName(row.name);
        // The rectangle takes y before x, but x2 before y2.
        element->Rect = OVRect{row.y, row.x, row.x2, row.y2};
        element->Visible = row.visible;
        Elements.Add(element);
    }
    if (UIObject* background = Find(std::string("BACKGROUND")))
        background->Rect = OVRect{0, 0, width, height};
    // Skin::AddScreen sets its title after this call, as this line would overwrite an earlier one.
    Title = "New Screen";
}

void SkinScreen::PreRender(OVRect* offset)
{
    for (ListItem* node = Elements.head; node; node = node->next) {
        if (ElementAt(node)->Visible)
            ElementAt(node)->PreRender(offset);
    }
}

void SkinScreen::Render(OVRect* offset)
{
    for (ListItem* node = Elements.head; node; node = node->next) {
        if (ElementAt(node)->Visible)
            ElementAt(node)->Render(offset);
    }
}

// Hidden elements are included, as they may still hold a bitmap.
void SkinScreen::Pause()
{
    for (ListItem* node = Elements.head; node; node = node->next)
        ElementAt(node)->Pause();
}

void SkinScreen::Resume()
{
    for (ListItem* node = Elements.head; node; node = node->next)
        ElementAt(node)->Resume();
}

void SkinScreen::Stop()
{
    for (ListItem* node = Elements.head; node; node = node->next) {
        UIObject* element = ElementAt(node);
        element->Stop();
        delete element;
    }
    // Skin::Stop calls this and then deletes the screen, whose destructor calls it again; the list
    // must be empty by then, or elements would be deleted twice.
    Elements.Destroy();
}
