#pragma once
// What the game code asks of the event play task (type 41): whether an event scene runs. The
// event play task implements it; callers find it by type.

class RvEventPlayAccess
{
public:
    static constexpr int TYPE_ID = 41;
    virtual ~RvEventPlayAccess() = default;
    virtual bool IsPlaying() const = 0;
};
