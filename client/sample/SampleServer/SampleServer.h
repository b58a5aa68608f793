#pragma once
// The sample folder's servers: one program that plays the lobby and the game server for a client run on the
// sample game folder, on 127.0.0.1, over the client's own transport and packet format. The lobby logs in the
// sample account, lists one world with its channels and the account's characters, creates, deletes and selects
// characters and hands the client over to the game server; the game server takes the login, answers the clock
// samples and brings the player into the sample zone with a few units around, echoes movement and chat and takes
// the logout. Every request received is written to the log, one line each: "lobby ID ..." or "game ID ...".
//
// A run ends when the client has gone (its last connection closed after a game login, or the lobby closed with no
// hand-over pending) or when the time limit runs out.

#include "client/net/packet/KvPacker.h"
#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>
#include <cstdio>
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
        double dTimeLimit = 120.0;
        Break eBreak = Break::None;
        std::string kLogPath;     // the request log ("" : standard output only)
        std::string kOptionsPath; // the client's start-up options, written with the lobby's port ("" : none)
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

    // Transport callbacks.
    static int OnLobbyReceive(qnt_conn_handle kHandle, const char* pcData, int iLength);
    static int OnGameReceive(qnt_conn_handle kHandle, const char* pcData, int iLength);
    static int OnAccept(qnt_conn_handle kHandle);
    static int OnClose(qnt_conn_handle kHandle, int iReason);

private:
    void Log(const char* pcFormat, ...) __attribute__((format(printf, 2, 3)));
    bool Send(qnt_conn_handle kHandle, const KvPacker& kPacker);

    void OnLobbyRequest(KvUnPacker& kPacket);
    void SendCharacters();
    void SendWorlds();
    void OnGameRequest(KvUnPacker& kPacket);
    void EnterZone();
    void SendOwnCharacter();
    void SendUnits();
    void Tick(double dNow);

    Settings m_kSettings;
    FILE* m_pkLog = nullptr;
    qnt_tcpcontext* m_pkLobby = nullptr;
    qnt_tcpcontext* m_pkGame = nullptr;
    qnt_conn_handle m_kLobbyClient{};
    qnt_conn_handle m_kGameClient{};
    int m_iLobbyPort = -1;
    int m_iGamePort = -1;
    int32_t m_iLobbyChallenge = 0;
    int32_t m_iGameChallenge = 0;
    std::string m_kLoginAccount;
    bool m_bHandedOver = false;
    bool m_bGameLoggedIn = false;
    bool m_bClientGone = false;
    bool m_bInZone = false;
    double m_dZoneTime = -1.0;
    double m_dNow = 0.0;
    int m_iConnectionNumber = 7;
    std::vector<Character> m_kCharacters;
    int m_iSelected = 0;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fDirection = 0.0f;
};
