#include "input/eventmanager.h"

#include "core/log.h"
#include "foundation/dirmanager.h"
#include "foundation/porting.h"
#include "foundation/savefile.h"
#include "input/input.h"
#include "platform/hostfs/hostfs.h"

#include <allegro.h>

#include <cstdint>

namespace {

struct DefaultEvent {
    const char* name;
    EventCodes code;
};

// The default events in the order they are created, which is also their
// order in a written map and their matching order.
constexpr DefaultEvent defev[] = {
    {"NEXT_GAME", NEXT_GAME},
    {"PREV_GAME", PREV_GAME},
    {"SELECT", SELECT},
    {"EXIT", EXIT},
    {"PREV_CATAGORY", PREV_CATAGORY},
    {"NEXT_CATAGORY", NEXT_CATAGORY},
    {"PAGEUP", PAGEUP},
    {"PAGEDOWN", PAGEDOWN},
    {"NEXT_EMULATOR", NEXT_EMULATOR},
    {"PREV_EMULATOR", PREV_EMULATOR},
    {"NEXT_SONG", NEXT_SONG},
    {"PREV_SONG", PREV_SONG},
    {"ADD_TO_FAVORITES", ADD_TO_FAVORITES},
    {"NEXT_SCREEN", NEXT_SCREEN},
    {"PREV_SCREEN", PREV_SCREEN},
    {"EXIT_AND_SHUTDOWN", EXIT_AND_SHUTDOWN},
};

struct DefaultBinding {
    const char* name;
    int key;
};

// Out of the box the list can be walked, a game started and the front end
// left: a full-screen program with no map, or a damaged one, must never be
// one that only a kill can end.
constexpr DefaultBinding defaultBindings[] = {
    {"NEXT_GAME", KEY_DOWN},
    {"PREV_GAME", KEY_UP},
    {"SELECT", KEY_1},
    {"EXIT", KEY_ESC},
};

// Compared on the difference, so that neither the wrap of the counter nor
// a delay near the top of the int range overflows.
bool RepeatDelayPassed(int32_t now, int32_t since, int32_t repeatDelay)
{
    return static_cast<int64_t>(ElapsedMs(now, since)) > static_cast<int64_t>(repeatDelay);
}

}  // namespace

EventManager::EventManager(const std::string& mapPath)
{
    // The directory cache may have listed the folder before the map was put
    // there; the host is asked too, so that an owner's map is never taken
    // for missing and written over with the defaults.
    if (FileExists(mapPath) || hostfs::Exists(mapPath)) {
        std::string why;
        if (!LoadXML(mapPath, &why)) {
            Log("Event map %s could not be read: %s. The default map serves this run; the file is left as it is.",
                FileForLog(mapPath).c_str(), why.c_str());
            CreateEvents();
        }
    } else {
        CreateEvents();
        SaveXML(mapPath);
    }
}

EventManager::~EventManager()
{
    Release();
}

Event* EventManager::Find(const std::string& name)
{
    for (Event& event : Events) {
        if (event.ActionName == name)
            return &event;
    }
    return nullptr;
}

void EventManager::CreateEvents()
{
    for (const DefaultEvent& row : defev) {
        Event& event = Events.emplace_back();
        event.ActionName = row.name;
        event.Action = row.code;
    }
    for (const DefaultBinding& binding : defaultBindings) {
        if (Event* event = Find(binding.name))
            event->Inputs.InputCodes.push_back({IO_KEYBOARD, binding.key});
    }
}

void EventManager::Release()
{
    Events.clear();
}

int EventManager::MatchEvents(int32_t repeatDelay)
{
    int result = 0;
    // Indexed, and the size read again each time: an action may reach
    // anything in the front end, so the list is not assumed to hold still.
    for (size_t i = 0; i < Events.size(); ++i) {
        const int32_t now = curtimems.load();
        // A match moves LastInputTime to now, so later events of the same
        // pass stay behind the gate: at most one action fires per frame.
        if (RepeatDelayPassed(now, LastInputTime, repeatDelay) && Events[i].CheckInput(now))
            result |= Events[i].Fire(*this);
    }
    return result;
}
