#pragma once
// What the chat asks of the player information task (type 180): the own player's data, status
// and character name. The player information task implements it; without it the chat reads the
// own unit's blocks from the unit manager.

class RvPlayerData;
class RvUnitStatus;

class RvPlayerInfoQueries
{
public:
    virtual ~RvPlayerInfoQueries() = default;
    virtual RvPlayerData* GetPlayerData() const = 0;
    virtual RvUnitStatus* GetPlayerStatus() const = 0;
    // Null while the name is not set.
    virtual const char* GetPlayerName() const = 0;
};
