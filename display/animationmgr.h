#pragma once

// Timed linear tweens of a float value, each known by a number. An action
// starts one, the main loop advances them all once per frame, and skin
// elements read a tween's current value by its number to offset what they
// draw (the game list's scroll, the rotating preview's turn).

#include "foundation/listitem.h"
#include "foundation/singleton.h"

#include <cstdint>

struct Anim {
    int32_t StartTime = 0;  // curtimems when the tween (re)started
    int32_t EndTime = 0;    // StartTime + Duration, as the counter wraps
    float From = 0.0f;
    float To = 0.0f;
    int32_t Duration = 0;   // ms; 0 or more
    float Value = 0.0f;
    bool Loop = false;      // restart instead of ending
    int32_t Id = 0;

    // Recomputes Value for the counter's reading now; true while running.
    // The value is not clamped: past the end it runs on beyond To.
    bool Update(int32_t now);
    // Begins again from From at now.
    void Restart(int32_t now);
};

class AnimationMgr : public Singleton<AnimationMgr> {
public:
    List Anims;  // of Anim*, owned, in the order they were added

    AnimationMgr() = default;
    ~AnimationMgr();

    // Replaces any tween of that id by a new one starting now at from.
    void Add(long id, long duration, float from, float to, bool loop);
    // Advances the tweens in list order up to the first that has finished,
    // which restarts (looping) or goes; the rest wait for the next frame,
    // so at most one tween ends per frame.
    void Update();
    // The value of the tween of that id; 0.0 when there is none.
    float GetVal(long id) const;
    void Remove(long id);
    void Release();

private:
    ListItem* FindNode(long id) const;
};
