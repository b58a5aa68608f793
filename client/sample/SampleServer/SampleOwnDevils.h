#pragma once
// The player's own devils (its devil list, the partner list) as the battle area keeps them, for the other areas that
// take a devil out of the list or put one into it (the devil bank): the battle area keeps its record of the list
// and sends the client the list (93) after each change.

#include <cstdint>

class SampleOwnDevils
{
public:
    struct Devil
    {
        int8_t cSlot;
        int64_t llObject;
        int32_t iDevil;
        int8_t cLevel;
    };

    virtual ~SampleOwnDevils() = default;

    // The devil of the object id; false when the list does not hold it.
    virtual bool FindOwnDevil(int64_t llObject, Devil& kDevil) const = 0;
    // Takes the devil out of the list and sends the list; false, with nothing changed, when the list does not hold
    // it or it is the partner out in the field.
    virtual bool TakeOwnDevil(int64_t llObject) = 0;
    // Puts the devil into the list under its slot and sends the list; false, with nothing changed, when the slot is
    // outside the list's size or taken.
    virtual bool PutOwnDevil(const Devil& kDevil) = 0;
    // Moves the devil to another slot of the list (the devil there, if any, into the slot it leaves) and sends the
    // list; false, with nothing changed, when the list does not hold it or the slot is outside the list's size.
    virtual bool MoveOwnDevil(int64_t llObject, int8_t cSlot) = 0;
};

// The battle area's list of the player's devils, or null when the server has no battle area.
class SampleServer;
SampleOwnDevils* FindSampleOwnDevils(const SampleServer& kServer);
