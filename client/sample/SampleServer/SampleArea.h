#pragma once
// One area of the game as the sample server plays it: the lobby, the field, battle, items and shops, the social
// side, quests and events. An area answers the requests of its own table, puts its units and data into the zone
// when the player comes in, runs its timers, and takes the events a run's driver sends it through the steering file
// ("AREA EVENT ...").
// The server hands every request to the areas of its side in turn; the first whose table holds the id answers.

#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SampleServer;

class SampleArea
{
public:
    enum class Side
    {
        Lobby,
        Game,
    };

    SampleArea(SampleServer& kServer, const char* pcName, Side eSide) : m_kServer(kServer), m_pcName(pcName), m_eSide(eSide)
    {
    }
    virtual ~SampleArea() = default;
    SampleArea(const SampleArea&) = delete;
    SampleArea& operator=(const SampleArea&) = delete;

    const char* GetName() const { return m_pcName; }
    Side GetSide() const { return m_eSide; }

    // Answers the request when its id is in the area's table; false when it is not.
    virtual bool Handle(uint16_t usId, KvUnPacker& kPacket) = 0;
    // The game server has sent the own character and the zone (after the client's 4).
    virtual void OnZoneSent() {}
    // The client has entered the zone (90).
    virtual void OnZoneEntered() {}
    // The player's character has popped up in the field (25): the area sends the units it keeps there.
    virtual void OnPlayerPopped() {}
    // Every turn of the server's loop, with the seconds since it started.
    virtual void Tick(double /*dNow*/) {}
    // A steering line for this area ("EVENT ARGUMENTS..." after the area's name); false when the event is unknown.
    virtual bool OnEvent(const std::string& /*kEvent*/, const std::vector<std::string>& /*kArguments*/) { return false; }

protected:
    // A handler table: the request id and the member that answers it.
    template <class Area> struct Handler
    {
        uint16_t usId;
        void (Area::*pfnAnswer)(KvUnPacker& kPacket);
    };
    template <class Area, size_t N>
    static bool Dispatch(Area& kArea, const Handler<Area> (&akTable)[N], uint16_t usId, KvUnPacker& kPacket)
    {
        for (const Handler<Area>& kHandler : akTable)
            if (kHandler.usId == usId) {
                (kArea.*kHandler.pfnAnswer)(kPacket);
                return true;
            }
        return false;
    }

    SampleServer& m_kServer;

private:
    const char* m_pcName;
    Side m_eSide;
};

// The areas, each made in its own file; the server asks them in this order.
std::unique_ptr<SampleArea> MakeSampleLobbyArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleFieldArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleItemArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleBattleArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleSocialArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleCraftArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleQuestArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleCrowdArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleDevilArea(SampleServer& kServer);
std::unique_ptr<SampleArea> MakeSampleShopArea(SampleServer& kServer);
