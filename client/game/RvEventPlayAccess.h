#pragma once
// What the game code asks of the event play task (type 41): whether an event scene runs and when
// the last event message came. The event play task implements it; callers find it by type.

#include "client/app/RvTaskTypes.h"

class RvEventPlayAccess
{
public:
    static constexpr int TYPE_ID = RV_TASK_TYPE_EVENT_PLAY;
    virtual ~RvEventPlayAccess() = default;
    virtual bool IsPlaying() const = 0;
    // Task-manager seconds of the last event message; -1.0 before any.
    virtual float GetLastEventTime() const { return -1.0f; }
    // The event play task's state; while it is 3 the field notices hold back all but kind 0.
    virtual int GetPlayState() const { return 0; }
};
