#include "display/animationmgr.h"

#include "foundation/porting.h"
#include "input/input.h"

#include <limits>

namespace {

Anim* AnimAt(ListItem* node)
{
    return static_cast<Anim*>(node->item);
}

int32_t ClampToInt32(long value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// EndTime as the counter reads it Duration ms on: unsigned arithmetic
// wraps where signed addition would overflow.
int32_t TimeAfter(int32_t start, int32_t duration)
{
    return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(duration));
}

}  // namespace

bool Anim::Update(int32_t now)
{
    // Time is measured as the distance from the start, so a tween running
    // while the counter wraps goes on smoothly.
    const uint32_t elapsed = ElapsedMs(now, StartTime);
    if (Duration <= 0) {
        // A zero repeat delay asks for no glide at all: the end value at
        // once, and the tween is over as soon as the counter moves on.
        Value = To;
        return elapsed == 0 || From == To;
    }
    Value = static_cast<float>(static_cast<double>(From) +
                               (static_cast<double>(To) - From) * elapsed / Duration);
    // Over once the end time has passed; reading the time rather than the
    // value keeps tweens between nearly equal floats from lingering. One
    // whose ends are equal never moves, so it stays until replaced.
    return From == To || elapsed <= static_cast<uint32_t>(Duration);
}

void Anim::Restart(int32_t now)
{
    StartTime = now;
    EndTime = TimeAfter(now, Duration);
    Value = From;
}

AnimationMgr::~AnimationMgr()
{
    Release();
}

void AnimationMgr::Add(long id, long duration, float from, float to, bool loop)
{
    Remove(id);
    Anim* anim = new Anim;
    anim->From = from;
    anim->To = to;
    anim->Duration = duration < 0 ? 0 : ClampToInt32(duration);
    anim->Loop = loop;
    anim->Id = ClampToInt32(id);
    anim->Restart(curtimems.load());
    Anims.Add(anim);
}

void AnimationMgr::Update()
{
    const int32_t now = curtimems.load();
    for (ListItem* node = Anims.head; node; node = node->next) {
        Anim* anim = AnimAt(node);
        if (anim->Update(now))
            continue;
        if (anim->Loop) {
            anim->Restart(now);
        } else {
            Anims.Remove(anim);
            delete anim;
        }
        return;
    }
}

ListItem* AnimationMgr::FindNode(long id) const
{
    for (ListItem* node = Anims.head; node; node = node->next) {
        if (AnimAt(node)->Id == ClampToInt32(id))
            return node;
    }
    return nullptr;
}

float AnimationMgr::GetVal(long id) const
{
    ListItem* node = FindNode(id);
    return node ? AnimAt(node)->Value : 0.0f;
}

void AnimationMgr::Remove(long id)
{
    ListItem* node = FindNode(id);
    if (!node)
        return;
    Anim* anim = AnimAt(node);
    Anims.Remove(anim);
    delete anim;
}

void AnimationMgr::Release()
{
    for (ListItem* node = Anims.head; node; node = node->next)
        delete AnimAt(node);
    Anims.Destroy();
}
