#pragma once

// The event map: the front end's actions in matching order, each with the
// chain of inputs that fires it, read from "config\inputs.evt" under the
// start directory, or created with the default bindings and written there
// when that file is missing.

#include "foundation/singleton.h"
#include "input/inputevent.h"

#include <cstdint>
#include <string>
#include <vector>

class CMarkupSTL;

class EventManager : public Singleton<EventManager> {
public:
    // The code of the last fired action, -1 before the first; the game list
    // and the rotating preview use it as the id of their scroll animation.
    int LastEvent = -1;
    // In matching order: the first event whose chain matches wins.
    std::vector<Event> Events;

    // The map of the controller's start directory.
    EventManager();
    // The map at `mapPath`: read when the file exists, otherwise the
    // defaults, which are then written there. A file that is there but
    // cannot be read, does not parse or holds no map is logged and left as
    // it is, and the defaults serve the run: damage never leaves a cabinet
    // without controls.
    explicit EventManager(const std::string& mapPath);
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The first event named exactly `name`, or null.
    Event* Find(const std::string& name);
    // Appends the sixteen actions, only four of them bound: down arrow, up
    // arrow, the 1 key and Esc to next game, previous game, select and exit.
    void CreateEvents();

    // Appends the events of the map file. False, with nothing appended and
    // the reason in `why` when given, when it cannot be read or parsed or
    // holds no map.
    bool LoadXML(const std::string& path, std::string* why = nullptr);
    // Writes every event to the map file.
    void SaveXML(const std::string& path) const;
    // The same on a document: LoadDoc reads a loaded one (false when it
    // holds no INPUT_EVENT_MAP), SaveDoc fills an empty one.
    bool LoadDoc(CMarkupSTL& doc);
    void SaveDoc(CMarkupSTL& doc) const;

    // Deletes every event; LastEvent stays.
    void Release();

    // The frame's matching pass at the controller's repeat delay.
    int HandleInputEvents();
    // One pass over the events in order: an event is tried only when more
    // than `repeatDelay` ms have passed since LastInputTime, and a match
    // fires it. 1 when EXIT fired.
    int MatchEvents(int32_t repeatDelay);

    // Carries out a fired action: its sound, then what the action does in
    // the controller, the catalogue, the skin or the music.
    void Dispatch(int action);
};
