#pragma once
// The head-up information switch of the "LowLevelLibrary" task (type 9): whether the name
// plates and gauges over the units are shown. The task copies it into the head information
// manager every frame; the keyboard task reads and flips it. Code that does not link the
// graphics library finds the switch through the running task.

class RvHeadInfoSwitch
{
public:
    virtual ~RvHeadInfoSwitch() = default;
    virtual bool GetHeadInfoVisible() const = 0;
    virtual void SetHeadInfoVisible(bool bVisible) = 0;
};

// The switch of the running task of type 9, or null when there is none.
RvHeadInfoSwitch* FindHeadInfoSwitch();
