#pragma once
// The sample folder's servers: one program that plays the lobby and the game server for a client run on the
// sample game folder, on 127.0.0.1, over the client's own transport and packet format. The game is split by
// area (SampleArea.h: the lobby, the field, battle, items and shops, the social side), each a file with the table
// of the requests it answers; this class holds the transport, the run's loop and what the areas share: the
// account's characters, the own player and the connections.
//
// Every request received is written to the log, one line each from its area: "lobby ID ..." or "game ID ...",
// and before it a line "bytes lobby|game ID HEX at SECONDS" with the request's body (the bytes after the packet's
// header; "-" for none) and the server's time.
// A run's driver can steer the server while it runs: each line appended to the steering file is "AREA EVENT
// ARGUMENTS..." for the area of that name (see each area's OnEvent).
//
// A run ends when the client has gone (its last connection closed after a game login, or the lobby closed with no
// hand-over pending) or when the time limit runs out.

#include "client/net/packet/KvPacker.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "client/sample/SampleServer/SampleArea.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class KvUnPacker;

class SampleServer
{
public:
    static constexpr const char* kAccount = "sample";
    static constexpr const char* kPassword = "sample-pass";
    static constexpr const char* kWorldName = "サンプルワールド";
    // The lobby's answers the client shows (the login result for a wrong password, the creation result for a
    // taken name).
    static constexpr int32_t WRONG_PASSWORD = -5;
    static constexpr int32_t NAME_TAKEN = -16;
    static constexpr int32_t SAMPLE_ZONE = 1;

    // Where a run breaks off on purpose (for the client's tests of lost connections).
    enum class Break
    {
        None,
        LobbyAtLogin, // the lobby closes the connection instead of answering the login
        LobbyAtList,  // the lobby closes the connection instead of answering the character list
        GameInZone,   // the game server closes the connection a few seconds after the zone change
    };

    struct Settings
    {
        int iLobbyPort = 0; // 0: any free port
        double dTimeLimit = 120.0; // 0: none, and the server keeps serving when its client goes, until it is stopped
        Break eBreak = Break::None;
        std::string kLogPath;     // the request log ("" : standard output only)
        std::string kOptionsPath; // the client's start-up options, written with the lobby's port ("" : none)
        std::string kSteerPath;   // the steering file the run's driver appends events to ("" : none)
    };

    struct Character
    {
        int8_t cNumber;
        std::string kName;
        int8_t cLevel;
        int32_t iDeleteTime;
        uint8_t aucLooks[9];
        uint32_t auiEquipment[15];
    };

    // The own player in the game: its unit, where it stands and its state as the areas change it.
    struct Player
    {
        int32_t iUnit = 1001;
        int32_t iZone = SAMPLE_ZONE;
        float fX = 0.0f;
        float fY = 0.0f;
        float fDirection = 0.0f;
        // The channel the player chose in the lobby.
        int8_t cChannel = 0;
        // The player's 256 event flags (a bit each, flag n in byte n / 8), which areas raise.
        std::array<uint8_t, 32> aucEventFlags{};
    };

    explicit SampleServer(const Settings& kSettings);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Starts the transport and both listening sockets; false with a message on standard error.
    bool Start();
    // Serves until the client has gone or the time limit runs out: 0, or 1 when the time ran out.
    int Run();
    int GetLobbyPort() const { return m_iLobbyPort; }
    int GetGamePort() const { return m_iGamePort; }

    // ---- what the areas share

    void Log(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
    bool SendToLobby(const KvPacker& kPacker);
    bool SendToGame(const KvPacker& kPacker);
    void CloseLobby();
    void CloseGame();
    // The client has nothing more to ask of this run: the loop ends.
    void EndRun() { m_bClientGone = true; }
    const Settings& GetSettings() const { return m_kSettings; }
    double Now() const { return m_dNow; }

    std::vector<Character>& Characters() { return m_kCharacters; }
    Character& Selected() { return m_kCharacters[static_cast<size_t>(m_iSelected)]; }
    int GetSelectedIndex() const { return m_iSelected; }
    void Select(int iIndex) { m_iSelected = iIndex; }
    Player& GetPlayer() { return m_kPlayer; }

    // The login both servers check: the account the lobby was given and the challenges' digest.
    std::string& LoginAccount() { return m_kLoginAccount; }
    static std::string Digest(int32_t iChallenge, const std::string& kAccount, const char* pcPassword);

    // Pieces of packets the areas share: a String field read whole, a player's look as the unit packets carry it
    // (eight appearance bytes, the look flag and the equipment) and a unit's placement (channel, zone, x, y,
    // direction).
    static std::string ReadString(KvUnPacker& kPacket);
    // The object an item skill's use (48) names after its skill: the argument count, then the object's low and high
    // words (0 where the count leaves them out).
    static int64_t ReadUsedObject(KvUnPacker& kPacket);
    // An item's body where the item has nothing of its own beyond its id and count: no durability, enchantment or
    // modification.
    static void AddPlainItem(KvPacker& kPacker, uint32_t uiItem, uint16_t usCount);
    // The player's running speed: what a cast gives back when it is over, else the player stands still after it.
    static constexpr float PLAYER_RUN_SPEED = 300.0f;
    // A unit's cast of a skill starting now and ending after fSeconds (51): its sequence number, one activation, no
    // moving while it casts and fSpeedAfter as its speed after it (the running speed unless told).
    bool SendCastStart(int32_t iUnit, uint32_t uiSkill, int8_t cSequence, float fSeconds,
                       float fSpeedAfter = PLAYER_RUN_SPEED);
    // A unit's cast over now (52): its sequence number, ucMode (1 carried out, 0 broken off) and fSpeedAfter as its
    // speed from now on.
    bool SendCastOver(int32_t iUnit, uint32_t uiSkill, int8_t cSequence, uint8_t ucMode = 1,
                      float fSpeedAfter = PLAYER_RUN_SPEED);
    static void AddLooks(KvPacker& kPacker, const Character& kCharacter);
    static void AddPlacement(KvPacker& kPacker, int32_t iZone, float fX, float fY, float fDirection);
    // A shop catalogue's answer (147) up to its categories: the shop, the catalogue's revision, plain prices (no
    // factors, no alignment pricing), and the number of categories that follow.
    static void AddCatalogueHead(KvPacker& kPacker, int32_t iShop, int32_t iRevision, int8_t cCategories);
    // One devil of a devil list (93): its slot, object, devil id, HP and MP (now and greatest, both full), level and
    // no status effects.
    static void AddListedDevil(KvPacker& kPacker, int8_t cSlot, int64_t llObject, int32_t iDevil, int16_t sHp,
                               int16_t sMp, int8_t cLevel);
    // One devil's details (95) of a list: the devil of the slot and object, full HP and MP, no experience, its level,
    // its parameters at 10, the one skill in its first slot, its growth (a DevilLVUpRateData id) and its loyalty.
    void SendDevilDetail(int8_t cList, int8_t cSlot, int64_t llObject, int32_t iDevil, int16_t sHp, int16_t sMp,
                         int8_t cLevel, int32_t iSkill, uint8_t ucGrowth, uint16_t usLoyalty);
    // The world's channels as both servers list them: a count, then each name, whether it is open and its load.
    static void AddChannels(KvPacker& kPacker);
    // Packets more than one area sends: the zone change (35) into the player's zone at its position and direction,
    // each entry under a stamp of its own (the timed runs end on a new one), and a unit's state of life (110) with
    // its HP, MP and experience.
    void SendZoneChange();
    void SendUnitState(int32_t iUnit, int8_t cState, int32_t iHp, int32_t iMp, int32_t iExperience);
    // Raises one of the player's event flags, and the player's event flags as they stand (185).
    void RaiseEventFlag(int iFlag);
    void SendEventFlags();
    // The lobby has handed the client to the game server (its connection closing then does not end the run).
    void SetHandedOver() { m_bHandedOver = true; }
    // The game server has finished a logout: the game connection closing then does not end the run, unless the
    // client does not come back to the lobby within RETURN_SECONDS (it left the game).
    void SetLoggedOut() { m_bLoggedOut = true; }
    static constexpr double RETURN_SECONDS = 5.0;
    int32_t GetConnectionNumber() const { return m_iConnectionNumber; }

    // The areas, for the ones that work together (null when there is none of the name).
    SampleArea* FindArea(const char* pcName) const;
    // Each area in turn: the hooks of SampleArea.
    template <class Call> void ForEachArea(Call tCall)
    {
        for (const std::unique_ptr<SampleArea>& spArea : m_kAreas)
            tCall(*spArea);
    }

    // Transport callbacks.
    static int OnLobbyReceive(qnt_conn_handle kHandle, const char* pcData, int iLength);
    static int OnGameReceive(qnt_conn_handle kHandle, const char* pcData, int iLength);
    static int OnAccept(qnt_conn_handle kHandle);
    static int OnClose(qnt_conn_handle kHandle, int iReason);

private:
    bool Send(qnt_conn_handle kHandle, const KvPacker& kPacker);
    void OnRequest(SampleArea::Side eSide, const char* pcData, int iLength);
    void ReadSteering();

    Settings m_kSettings;
    FILE* m_pkLog = nullptr;
    qnt_tcpcontext* m_pkLobby = nullptr;
    qnt_tcpcontext* m_pkGame = nullptr;
    qnt_conn_handle m_kLobbyClient{};
    qnt_conn_handle m_kGameClient{};
    int m_iLobbyPort = -1;
    int m_iGamePort = -1;
    std::string m_kLoginAccount;
    bool m_bHandedOver = false;
    bool m_bClientGone = false;
    bool m_bLoggedOut = false;
    double m_dReturnBy = -1.0;
    double m_dNow = 0.0;
    int m_iConnectionNumber = 7;
    std::vector<Character> m_kCharacters;
    int m_iSelected = 0;
    Player m_kPlayer;
    int32_t m_iZoneEntries = 0;
    std::vector<std::unique_ptr<SampleArea>> m_kAreas;
    long m_lSteerRead = 0;
    std::string m_kSteerPartial;
};
