#pragma once

// One action of the event map: its name and code, and the chain of inputs
// that fires it. A chain is a list of inputs with an op code between each
// input and the next: OR joins alternatives, AND joins inputs that must all
// be down, and AND binds tighter (A AND B OR C is (A AND B) OR C).

#include "input/eventcodes.h"

#include <cstdint>
#include <string>
#include <vector>

class CMarkupSTL;
class EventManager;

// Which input array an input reads.
enum InputType : int {
    IO_JOYSTICK = 0,
    IO_KEYBOARD = 1,
    IO_MOUSE = 2,
};

// The op codes of a chain. Any other value joins nothing.
enum InputOp : int {
    OP_OR = 0,
    OP_AND = 1,
};

// One input: a byte of KeyState, JoyState or MouseState. A type or a code
// outside those arrays (codes come from a file) is an input that is never
// pressed and that nothing clears.
struct InputBlock {
    int IOtype = IO_JOYSTICK;
    int Code = 0;

    // Whether the selected byte is non-zero.
    bool Check() const;
    // Clears the selected byte: the input has been used.
    void Consume() const;

private:
    // The selected byte, or null when the input selects none.
    unsigned char* StateByte() const;
};

class InputEventDef {
public:
    std::vector<InputBlock> InputCodes;  // in chain order
    std::vector<int> InputOpCodes;       // op code i joins input i and i+1

    // True when the chain matches the input state; a match sets
    // LastInputTime to `now`. An empty chain never matches.
    bool Check(int32_t now) const;
    void Clear();

    // Adds an "InputEventDef" element after the current one, holding the
    // inputs and op codes.
    void SaveXML(CMarkupSTL& doc) const;
    // Appends the inputs and op codes of the current "InputEventDef".
    void LoadXML(CMarkupSTL& doc);
};

class Event {
public:
    InputEventDef Inputs;
    EventCodes Action = NEXT_GAME;
    std::string ActionName;

    bool CheckInput(int32_t now) const { return Inputs.Check(now); }
    // Consumes every input of the chain, records the action as the owner's
    // LastEvent and has the owner carry it out. 1 for EXIT, else 0.
    int Fire(EventManager& owner);

    // The chain, then "Action" and "ActionName", after the current element.
    void SaveXML(CMarkupSTL& doc) const;
    // The event whose "InputEventDef" element is current.
    void LoadXML(CMarkupSTL& doc);
};
