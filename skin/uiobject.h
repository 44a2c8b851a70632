#pragma once

// The base of everything a skin screen shows: the element's type code, its
// name (the set-up decides from it what the element shows), its rectangle in
// skin coordinates, visibility and the flag that asks for its font or bitmap
// to be made again before it is next drawn. It also reads and writes the
// keys every element has in the skin file.

#include "display/ovrect.h"

#include <cstdint>
#include <string>

class CMarkupSTL;

// The parameters of the pointer and message handlers. Input reaches the
// front end through the event map only, so nothing fills or reads them yet.
struct MouseInfo {
    int x = 0;
    int y = 0;
    int buttons = 0;
};

enum eMESSAGETYPE {
    MSG_NONE = 0,
};

// Element type codes as the skin file stores them.
enum UIType {
    UI_SCREEN = 0,
    UI_TEXT = 1,
    UI_IMAGE = 2,
    UI_GAMELIST = 3,
    UI_PREVIEW = 4,
    UI_ROTATINGPREVIEW = 5,
    UI_WINDOW = 6,
};

struct UIPos {
    int32_t x;
    int32_t y;
};

class UIObject {
public:
    int32_t Type = UI_SCREEN;
    std::string Name;
    uint32_t NameCrc = 0;   // case-insensitive key of Name
    OVRect Rect{10, 10, 200, 200};
    bool Visible = true;
    bool Dirty = false;
    int32_t Orientation = 0;  // degrees: 0, 90, 180 or 270
    UIObject* Parent = nullptr;  // not owned

    UIObject() = default;
    UIObject(const UIObject&) = delete;
    UIObject& operator=(const UIObject&) = delete;

    virtual void Show();
    virtual void Hide();
    // Writes "Type" and the common keys into the entry the caller entered;
    // subclasses append their own keys after these.
    virtual void SaveToSkin(CMarkupSTL* doc);
    // Reads the common keys, starting after "Type", which the screen's
    // loader has read already. A missing key stores 0, false or "".
    virtual void LoadFromSkin(CMarkupSTL* doc);
    virtual void Render(OVRect* offset) = 0;
    virtual void PreRender(OVRect* offset);
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void OnSize();
    virtual std::string ToString();
    // Strictly inside the rectangle: a point on an edge is outside.
    virtual bool HitTest(int x, int y);
    virtual bool MouseMove(MouseInfo* info);
    virtual bool MouseUp(MouseInfo* info);
    virtual bool MouseDown(MouseInfo* info);
    virtual bool MouseClick(MouseInfo* info);
    virtual bool MouseDblClick(MouseInfo* info);
    virtual bool HandleKey(char key);
    virtual UIObject* GetParent();
    // The top-left corner, with every parent's added.
    virtual UIPos GetAbsPos();
    virtual void SetParent(UIObject* parent);
    virtual bool HandleMessage(UIObject* from, eMESSAGETYPE type, void* data);
    virtual ~UIObject() = default;

    // Name and its key always change together.
    void SetName(const std::string& name);
};

// The name key of an element name: the same for any letter case.
uint32_t NameKey(const std::string& name);
