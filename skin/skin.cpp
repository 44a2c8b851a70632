#include "skin/skin.h"

#include "core/log.h"
#include "core/olvantife.h"
#include "display/screen.h"
#include "foundation/savefile.h"
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"
#include "skin/skinscreen.h"

namespace {

SkinScreen* ScreenAt(ListItem* node)
{
    return static_cast<SkinScreen*>(node->item);
}

// The screensaver's own screen is reached only by the screensaver.
bool IsScreenSaver(ListItem* node)
{
    return ScreenAt(node)->Title == "ScreenSaver";
}

// Version 1 gives "Screen_0", "Screen_1" and so on; any other version repeats "Screen", so the
// reader tells those entries apart by their order alone.
std::string ScreenEntryName(int version, int index)
{
    return version == 1 ? "Screen_" + std::to_string(index) : std::string("Screen");
}

}  // namespace

Skin::~Skin()
{
    Stop();
}

bool Skin::Load(std::string path)
{
    OlvantiFE::Instance()->RestoreCWD();
    CMarkupSTL doc;
    if (!doc.Load(path)) {
        // One skin may serve several emulators: its failure is told once.
        if (!doc.FailedBefore())
            Log("could not load file %s (%s): %s", path.c_str(), doc.HostPath().c_str(), doc.GetError().c_str());
        return false;
    }
    // Under another root every value reads as missing, that is as 0.
    const bool inRoot = doc.FindElem("Skin_Definition") && doc.IntoElem();
    LoadXMLVar(&doc, "Version", &Version);
    LoadXMLVar(&doc, "XRes", &XRes);
    LoadXMLVar(&doc, "YRes", &YRes);
    if (inRoot && doc.FindElem("ScreenList")) {
        doc.IntoElem();
        int count = 0;
        LoadXMLVar(&doc, "Screen_Count", &count);
        // Reading stops at the first entry that is not there: the count
        // never makes up screens the file does not hold.
        for (int i = 0; i < count; ++i) {
            if (!doc.FindElem(ScreenEntryName(Version, i)))
                break;
            doc.IntoElem();
            SkinScreen* screen = new SkinScreen;
            screen->Load(&doc, Version);
            doc.OutOfElem();
            Screens.Add(screen);
        }
        doc.OutOfElem();
    }
    if (Screens.head)
        SetCurrent(Screens.head);
    return true;
}

bool Skin::Save(std::string path)
{
    OlvantiFE::Instance()->RestoreCWD();
    CMarkupSTL doc;
    doc.AddElem("Skin_Definition");
    doc.IntoElem();
    SaveXMLVar(&doc, "Version", Version);
    SaveXMLVar(&doc, "XRes", XRes);
    SaveXMLVar(&doc, "YRes", YRes);
    doc.AddElem("ScreenList");
    doc.IntoElem();
    // Load reads this count before it looks for entries, so it is written ahead of them.
    SaveXMLVar(&doc, "Screen_Count", Screens.Count());
    // Entries are named as the reader looks for them at this version, so a
    // skin read from a numbered file is written back numbered.
    int index = 0;
    for (ListItem* node = Screens.head; node; node = node->next, ++index) {
        doc.AddElem(ScreenEntryName(Version, index));
        doc.IntoElem();
        ScreenAt(node)->Save(&doc, Version);
        doc.OutOfElem();
    }
    doc.OutOfElem();
    doc.OutOfElem();
    return SaveOrLog(path, doc);
}

void Skin::Display()
{
    if (!CurrentScreen)
        return;
    // Elements need not cover the design size: where none draws, the
    // frame shows the screen's colour rather than what earlier frames left.
    Screen::Instance()->ClearBackBuffer(CurrentScreen->BackColor.value_or(0));
    OVRect offset{0, 0, 0, 0};
    CurrentScreen->PreRender(&offset);
    CurrentScreen->Render(&offset);
}

SkinScreen* Skin::Find(std::string title)
{
    for (ListItem* node = Screens.head; node; node = node->next) {
        if (ScreenAt(node)->Title == title)
            return ScreenAt(node);
    }
    return nullptr;
}

void Skin::GotoScreen(std::string title)
{
    for (ListItem* node = Screens.head; node; node = node->next) {
        if (ScreenAt(node)->Title == title) {
            SetCurrent(node);
            return;
        }
    }
}

// Sets both fields together, so that CurrentScreen stays the item of CurrentNode; a null node
// clears both.
void Skin::SetCurrent(ListItem* node)
{
    CurrentNode = node;
    CurrentScreen = node ? ScreenAt(node) : nullptr;
}

void Skin::StepScreen(bool forward)
{
    if (!CurrentNode)
        return;
    // Past either end the step wraps: forward from the last screen gives the head, backward from
    // the first gives the tail.
    auto step = [this, forward](ListItem* node) {
        ListItem* next = forward ? node->next : node->prev;
        return next ? next : (forward ? Screens.head : Screens.tail);
    };
    ListItem* node = step(CurrentNode);
    // At most one pass over the list: a skin whose every screen is the
    // screensaver's lands on one of them rather than spinning.
    for (int passed = 0; IsScreenSaver(node) && passed < Screens.Count(); ++passed)
        node = step(node);
    SetCurrent(node);
    // Reset comes before the fill and covers all screens, not just the new one. The new screen may
    // last have been filled for another emulator, category or game, so all three set-ups run.
    Reset();
    CurrentScreen->SetupEmulatorSpecific();
    CurrentScreen->SetupCatagorySpecific();
    CurrentScreen->SetupGameSpecific();
}

void Skin::NextScreen()
{
    StepScreen(true);
}

void Skin::PrevScreen()
{
    StepScreen(false);
}

void Skin::Reset()
{
    for (ListItem* node = Screens.head; node; node = node->next)
        ScreenAt(node)->Reset();
}

void Skin::AddScreen(std::string title)
{
    SkinScreen* screen = new SkinScreen;
    // The design size is used here, so XRes and YRes must be set before screens are added;
    // ImportMamewah reads them before it calls CreateNew.
    screen->CreateNew(XRes, YRes);
    screen->Title = title;
    Screens.Add(screen);
}

void Skin::CreateNew()
{
    for (const char* title : {"Main", "Info1", "ScreenSaver"})
        AddScreen(title);
    SetCurrent(Screens.head);
}

void Skin::Pause()
{
    for (ListItem* node = Screens.head; node; node = node->next)
        ScreenAt(node)->Pause();
}

void Skin::Resume()
{
    for (ListItem* node = Screens.head; node; node = node->next)
        ScreenAt(node)->Resume();
}

void Skin::Stop()
{
    // Only the screens are deleted in this loop; the nodes must live until Destroy, because the
    // loop still reads node->next.
    for (ListItem* node = Screens.head; node; node = node->next) {
        SkinScreen* screen = ScreenAt(node);
        screen->Stop();
        delete screen;
    }
    Screens.Destroy();
    // Without this both current pointers would still refer to deleted objects, and Display tests
    // only for null.
    SetCurrent(nullptr);
}

void Skin::SetupEmulatorSpecific()
{
    // A change of emulator resets every screen first; the category and game set-ups below do not,
    // and only refill the current screen.
    Reset();
    if (CurrentScreen)
        CurrentScreen->SetupEmulatorSpecific();
}

void Skin::SetupCatagorySpecific()
{
    if (CurrentScreen)
        CurrentScreen->SetupCatagorySpecific();
}

void Skin::SetupGameSpecific()
{
    if (CurrentScreen)
        CurrentScreen->SetupGameSpecific();
}
