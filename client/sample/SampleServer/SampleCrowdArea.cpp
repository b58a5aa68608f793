// A crowd: the field filled with players and devils walking, in view of the player, so that the client's frame can
// be measured with many units in it.
//
// Steering events ("crowd EVENT ARGUMENTS..."):
//     fill N      N more units come into the player's zone, every other one a player (of the account's characters'
//                 looks, each its own name) and the rest devils of the folder's kinds; they stand in rows ahead
//                 of the player's place, widening with the distance as the camera's view does, and each walks to and
//                 fro along its row for as long as the run lasts (a move, 29, at the end of every leg).

#include "client/sample/SampleBattleWorld.h"
#include "client/sample/SampleServer/SampleServer.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The crowd's units are numbered from here (above the other areas' units).
constexpr int32_t FIRST_CROWD_UNIT = 50001;
// Rows ahead of the player: the first row's distance, the rows' spacing, the units' spacing in a row, and how much
// wider each row is than the one before it.
constexpr float FIRST_ROW_AHEAD = 320.0f;
constexpr float ROW_SPACING = 110.0f;
constexpr float UNIT_SPACING = 80.0f;
constexpr int FIRST_ROW_UNITS = 6;
constexpr int MORE_UNITS_A_ROW = 2;
// A leg of the walk: its length along the row and its speed (a leg takes LEG_LENGTH / WALK_SPEED seconds).
constexpr float LEG_LENGTH = 200.0f;
constexpr float WALK_SPEED = 50.0f;
constexpr int32_t CROWD_DEVILS[] = {sample_battle::WILD_DEVIL_ID, sample_battle::ANGEL_DEVIL_ID,
                                    sample_battle::SPRITE_DEVIL_ID};
constexpr int16_t CROWD_DEVIL_HP = 50;
constexpr int8_t CROWD_DEVIL_LEVEL = 3;

class SampleCrowdArea : public SampleArea
{
public:
    explicit SampleCrowdArea(SampleServer& kServer) : SampleArea(kServer, "crowd", Side::Game) {}

    bool Handle(uint16_t, KvUnPacker&) override { return false; }

    // The crowd stays with the zone it came into: a zone change (the client enters again) takes it away.
    void OnZoneEntered() override { m_kUnits.clear(); }

    void Tick(double dNow) override
    {
        for (Walker& kWalker : m_kUnits)
            if (dNow >= kWalker.dArrival)
                SendLeg(kWalker, dNow);
    }

    bool OnEvent(const std::string& kEvent, const std::vector<std::string>& kArguments) override
    {
        if (kEvent == "fill" && kArguments.size() == 1) {
            const int iCount = std::atoi(kArguments[0].c_str());
            if (iCount <= 0 || iCount > 5000) {
                m_kServer.Log("crowd fill refused: %s units", kArguments[0].c_str());
                return true;
            }
            Fill(iCount);
            return true;
        }
        return false;
    }

private:
    struct Walker
    {
        int32_t iUnit;
        float fX, fY;       // where it stands now (the end of its last leg)
        float fFromY;       // the row's two ends along y
        float fToY;
        double dArrival;    // when its leg ends (server seconds)
    };

    void Fill(int iCount)
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        const std::vector<SampleServer::Character>& kCharacters = m_kServer.Characters();
        // The places continue the rows of the units already there.
        int iRow = 0, iInRow = static_cast<int>(m_kUnits.size());
        while (iInRow >= FIRST_ROW_UNITS + MORE_UNITS_A_ROW * iRow)
            iInRow -= FIRST_ROW_UNITS + MORE_UNITS_A_ROW * iRow++;
        for (int i = 0; i < iCount; ++i) {
            const int iInThisRow = FIRST_ROW_UNITS + MORE_UNITS_A_ROW * iRow;
            const int32_t iUnit = FIRST_CROWD_UNIT + static_cast<int32_t>(m_kUnits.size());
            const float fX = kPlayer.fX + FIRST_ROW_AHEAD + ROW_SPACING * static_cast<float>(iRow);
            const float fY = kPlayer.fY + UNIT_SPACING * (static_cast<float>(iInRow) - 0.5f * (iInThisRow - 1));
            // Facing back towards the player.
            const float fFacing = 3.14159f;
            if (m_kUnits.size() % 2 == 0)
                SendPlayer(iUnit, kCharacters[m_kUnits.size() / 2 % kCharacters.size()], fX, fY, fFacing);
            else
                SendDevil(iUnit, CROWD_DEVILS[m_kUnits.size() / 2 % std::size(CROWD_DEVILS)], fX, fY, fFacing);
            KvPacker kShow;
            kShow.Init(26, "");
            kShow.AddInt(iUnit, "");
            m_kServer.SendToGame(kShow);
            // Every other unit first walks the other way, so that the rows do not sway as one.
            const bool bLeft = (m_kUnits.size() / 2) % 2 == 0;
            m_kUnits.push_back({iUnit, fX, fY, fY + (bLeft ? -LEG_LENGTH : LEG_LENGTH), fY, -1.0});
            if (++iInRow == iInThisRow) {
                iInRow = 0;
                ++iRow;
            }
        }
        m_kServer.Log("crowd fill %d: %zu units in the zone", iCount, m_kUnits.size());
    }

    void SendPlayer(int32_t iUnit, SampleServer::Character kLooks, float fX, float fY, float fFacing)
    {
        const SampleServer::Player& kPlayer = m_kServer.GetPlayer();
        kLooks.kName = "ヒト" + std::to_string(iUnit - FIRST_CROWD_UNIT + 1);
        KvPacker kUnit;
        kUnit.Init(22, "");
        kUnit.AddInt(iUnit, "");
        kUnit.AddString(kLooks.kName, "");
        kUnit.AddUInt(0, "");
        kUnit.AddInt(0, "");
        kUnit.AddUChar(0, "");
        SampleServer::AddLooks(kUnit, kLooks);
        kUnit.AddShort(100, "");
        kUnit.AddShort(50, "");
        kUnit.AddShort(100, "");
        kUnit.AddShort(50, "");
        kUnit.AddChar(10, "");
        kUnit.AddShort(0, "");
        kUnit.AddUInt(0, "");
        kUnit.AddLongLong(0, "");
        kUnit.AddLongLong(0, "");
        SampleServer::AddPlacement(kUnit, kPlayer.iZone, fX, fY, fFacing);
        kUnit.AddChar(1, "");
        kUnit.AddChar(0, "");
        kUnit.AddString("", "");
        for (int i = 0; i < 3; ++i)
            kUnit.AddChar(0, "");
        for (int i = 0; i < 8; ++i)
            kUnit.AddUChar(0, "");
        m_kServer.SendToGame(kUnit);
    }

    void SendDevil(int32_t iUnit, int32_t iDevil, float fX, float fY, float fFacing)
    {
        KvPacker kDevil;
        kDevil.Init(17, "");
        kDevil.AddInt(iUnit, "");
        kDevil.AddInt(iDevil, "");
        kDevil.AddShort(CROWD_DEVIL_HP, "");
        kDevil.AddShort(CROWD_DEVIL_HP, "");
        kDevil.AddChar(CROWD_DEVIL_LEVEL, "");
        SampleServer::AddPlacement(kDevil, m_kServer.GetPlayer().iZone, fX, fY, fFacing);
        kDevil.AddUInt(0, "");
        m_kServer.SendToGame(kDevil);
    }

    // The next leg of a unit's walk, from where it stands to the other end of its row (29: to, from, speed, the
    // start and arrival in server seconds).
    void SendLeg(Walker& kWalker, double dNow)
    {
        const float fToY = kWalker.fY == kWalker.fToY ? kWalker.fFromY : kWalker.fToY;
        const double dArrival = dNow + std::abs(fToY - kWalker.fY) / WALK_SPEED;
        KvPacker kMove;
        kMove.Init(29, "");
        kMove.AddInt(kWalker.iUnit, "");
        kMove.AddFloat(kWalker.fX, "");
        kMove.AddFloat(fToY, "");
        kMove.AddFloat(kWalker.fX, "");
        kMove.AddFloat(kWalker.fY, "");
        kMove.AddFloat(WALK_SPEED, "");
        kMove.AddFloat(static_cast<float>(dNow), "");
        kMove.AddFloat(static_cast<float>(dArrival), "");
        m_kServer.SendToGame(kMove);
        kWalker.fY = fToY;
        kWalker.dArrival = dArrival;
    }

    std::vector<Walker> m_kUnits;
};

} // namespace

std::unique_ptr<SampleArea> MakeSampleCrowdArea(SampleServer& kServer)
{
    return std::make_unique<SampleCrowdArea>(kServer);
}
