#pragma once
// What the login task reads of the game-server network task, which lives in a later library:
// the login status (0 sent or idle, 1 challenge answered, 2 logged in; -11, -12 and -13
// failed).

class RvLoginStatusSource
{
public:
    virtual ~RvLoginStatusSource() = default;
    virtual int GetLoginStatus() const = 0;
};
