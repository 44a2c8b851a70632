#include "input/inputevent.h"

#include "input/eventmanager.h"
#include "input/input.h"

namespace {

// The op code at `index`, or null when the chain has none there.
const int* OpAt(const std::vector<int>& ops, size_t index)
{
    return index < ops.size() ? &ops[index] : nullptr;
}

bool IsNoneOrOr(const int* op)
{
    return op == nullptr || *op == OP_OR;
}

bool IsAnd(const int* op)
{
    return op != nullptr && *op == OP_AND;
}

}  // namespace

unsigned char* InputBlock::StateByte() const
{
    switch (IOtype) {
    case IO_JOYSTICK:
        return Code >= 0 && Code < JOYSTATE_SIZE ? &JoyState[Code] : nullptr;
    case IO_KEYBOARD:
        return Code >= 0 && Code < KEYSTATE_SIZE ? &KeyState[Code] : nullptr;
    case IO_MOUSE:
        return Code >= 0 && Code < MOUSESTATE_SIZE ? &MouseState[Code] : nullptr;
    default:
        return nullptr;
    }
}

bool InputBlock::Check() const
{
    const unsigned char* byte = StateByte();
    return byte != nullptr && *byte != 0;
}

void InputBlock::Consume() const
{
    if (unsigned char* byte = StateByte())
        *byte = 0;
}

bool InputEventDef::Check(int32_t now) const
{
    // Set by the first pressed input of an AND run, cleared by any input of
    // the run that is up; the run's last input completes it.
    bool pending = false;
    for (size_t i = 0; i < InputCodes.size(); ++i) {
        const bool pressed = InputCodes[i].Check();
        const int* before = i > 0 ? OpAt(InputOpCodes, i - 1) : nullptr;
        const int* after = OpAt(InputOpCodes, i);

        // A single input, or one alternative of an OR list.
        if (pressed && IsNoneOrOr(before) && IsNoneOrOr(after)) {
            LastInputTime = now;
            return true;
        }
        if (pressed && IsAnd(after) && !IsAnd(before))
            pending = true;
        if (!pressed && IsAnd(before))
            pending = false;
        // The last input of an AND run whose every input is down.
        if (pressed && IsAnd(before) && IsNoneOrOr(after) && pending) {
            LastInputTime = now;
            return true;
        }
    }
    return false;
}

void InputEventDef::Clear()
{
    InputCodes.clear();
    InputOpCodes.clear();
}

int Event::Fire(EventManager& owner)
{
    for (const InputBlock& input : Inputs.InputCodes)
        input.Consume();
    // Kept aside: the action may change the event map this event lives in.
    const EventCodes action = Action;
    owner.LastEvent = action;
    owner.Dispatch(action);
    return action == EXIT ? 1 : 0;
}
