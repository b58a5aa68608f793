#include "client/sample/SampleServer/SampleServer.h"

#include "client/net/packet/KvUnPacker.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_poll.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_sha1.h"
#include "client/net/transport/qnt_socket.h"

#include <chrono>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

// The client's sessions: the lobby encrypted with an 8-byte Blowfish key, the game server encrypted and compressed.
constexpr int CIPHER_BLOWFISH = 1;
constexpr int KEY_LENGTH = 8;
constexpr int COMPRESSION_WORK_SIZE = 819200;
constexpr int IDLE_TIMEOUT_SECONDS = 600;

// The units of the sample zone.
constexpr int32_t OWN_UNIT = 1001;
constexpr int32_t NPC_UNIT = 2001;
constexpr int32_t OTHER_PLAYER_UNIT = 3001;
constexpr int32_t DEVIL_UNIT = 4001;
constexpr const char* OTHER_PLAYER_NAME = "ミナト";
constexpr double GAME_BREAK_AFTER = 4.0;
// A name another account of the world holds: creation refuses it like the account's own characters' names.
constexpr const char* NAME_OF_ANOTHER_ACCOUNT = "Taken";

SampleServer* g_pkServer = nullptr;

double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Digest(int32_t iChallenge, const std::string& kAccount, const char* pcPassword)
{
    char acText[256];
    std::snprintf(acText, sizeof(acText), "%d%s%s", iChallenge, kAccount.c_str(), pcPassword);
    char acDigest[64] = {};
    qnt_sha1_buffer_checksum(acText, static_cast<int>(std::strlen(acText)), acDigest, sizeof(acDigest));
    return acDigest;
}

std::string ReadString(KvUnPacker& kPacket)
{
    char acText[1024] = {};
    kPacket.ReadStringField(acText, sizeof(acText));
    return acText;
}

// The player's look as the unit packets carry it: eight appearance bytes, the look flag and the equipment.
void AddLooks(KvPacker& kPacker, const SampleServer::Character& kCharacter)
{
    for (int i = 0; i < 8; ++i)
        kPacker.AddUChar(kCharacter.aucLooks[i], "");
    kPacker.AddChar(0, "");
    for (uint32_t uiItem : kCharacter.auiEquipment)
        kPacker.AddUInt(uiItem, "");
}

void AddPlacement(KvPacker& kPacker, float fX, float fY, float fDirection)
{
    kPacker.AddInt(0, "");
    kPacker.AddInt(SampleServer::SAMPLE_ZONE, "");
    kPacker.AddFloat(fX, "");
    kPacker.AddFloat(fY, "");
    kPacker.AddFloat(fDirection, "");
}

} // namespace

SampleServer::SampleServer(const Settings& kSettings) : m_kSettings(kSettings)
{
    // Two characters of distinct names, levels and looks (model 1 and 2 of the sample's tables).
    Character kFirst{0, "アキラ", 42, 0, {1, 1, 1, 1, 1, 1, 0, 0, 0}, {}};
    Character kSecond{1, "ユウ", 7, 0, {2, 2, 2, 2, 2, 2, 0, 0, 0}, {}};
    m_kCharacters = {kFirst, kSecond};
}

SampleServer::~SampleServer()
{
    if (m_pkLobby)
        qnt_tcpcontext_cleanup(m_pkLobby);
    if (m_pkGame)
        qnt_tcpcontext_cleanup(m_pkGame);
    if (m_pkLog)
        std::fclose(m_pkLog);
    g_pkServer = nullptr;
}

void SampleServer::Log(const char* pcFormat, ...)
{
    char acLine[1024];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acLine, sizeof(acLine), pcFormat, kArgs);
    va_end(kArgs);
    std::printf("sample_server: %s\n", acLine);
    std::fflush(stdout);
    if (m_pkLog) {
        std::fprintf(m_pkLog, "%s\n", acLine);
        std::fflush(m_pkLog);
    }
}

bool SampleServer::Start()
{
    if (!m_kSettings.kLogPath.empty()) {
        m_pkLog = std::fopen(m_kSettings.kLogPath.c_str(), "w");
        if (!m_pkLog) {
            std::fprintf(stderr, "sample_server: cannot write the log %s\n", m_kSettings.kLogPath.c_str());
            return false;
        }
    }
    g_pkServer = this;
    qnt_init_params kParams;
    qnt_init_params_default(&kParams);
    const int iStarted = qnt_initialize(&kParams);
    qnt_set_verbose_mode(0);
    if (iStarted != 0) {
        std::fprintf(stderr, "sample_server: the transport did not start (%d)\n", iStarted);
        return false;
    }
    m_pkLobby = qnt_tcpcontext_create(1, "127.0.0.1", m_kSettings.iLobbyPort, 8, 65536, 65536, IDLE_TIMEOUT_SECONDS,
                                      CIPHER_BLOWFISH, KEY_LENGTH, 0, 1, 0);
    m_pkGame = qnt_tcpcontext_create(1, "127.0.0.1", 0, 8, 65536, 1048576, IDLE_TIMEOUT_SECONDS, CIPHER_BLOWFISH,
                                     KEY_LENGTH, 0, 1, 0);
    if (!m_pkLobby || !m_pkGame) {
        std::fprintf(stderr, "sample_server: cannot listen on 127.0.0.1 port %d\n", m_kSettings.iLobbyPort);
        return false;
    }
    qnt_tcpcontext_set_conn_parser(m_pkLobby, qnt_parse_record, &OnLobbyReceive);
    qnt_tcpcontext_set_conn_parser(m_pkGame, qnt_parse_record, &OnGameReceive);
    for (qnt_tcpcontext* pkContext : {m_pkLobby, m_pkGame}) {
        qnt_tcpcontext_set_conn_acceptwatcher(pkContext, &OnAccept);
        qnt_tcpcontext_set_conn_closewatcher(pkContext, &OnClose);
    }
    qnt_tcpcontext_enable_compression(m_pkGame, COMPRESSION_WORK_SIZE);
    unsigned char aucAddress[4];
    int iLength = 4;
    qnt_getsockname(m_pkLobby->listen_socket, aucAddress, &iLength, &m_iLobbyPort);
    iLength = 4;
    qnt_getsockname(m_pkGame->listen_socket, aucAddress, &iLength, &m_iGamePort);
    if (!m_kSettings.kOptionsPath.empty()) {
        std::ofstream kOptions(m_kSettings.kOptionsPath, std::ios::trunc);
        kOptions << "-ip 127.0.0.1 -port " << m_iLobbyPort << "\n";
        if (!kOptions) {
            std::fprintf(stderr, "sample_server: cannot write the options %s\n", m_kSettings.kOptionsPath.c_str());
            return false;
        }
    }
    Log("listening lobby %d game %d", m_iLobbyPort, m_iGamePort);
    return true;
}

int SampleServer::Run()
{
    const double dStart = Seconds();
    while (!m_bClientGone) {
        m_dNow = Seconds() - dStart;
        if (m_dNow > m_kSettings.dTimeLimit) {
            Log("time limit of %.0f s reached", m_kSettings.dTimeLimit);
            return 1;
        }
        qnt_poll();
        Tick(m_dNow);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Let the last answers leave.
    for (int i = 0; i < 50; ++i) {
        qnt_poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Log("the client has gone");
    return 0;
}

void SampleServer::Tick(double dNow)
{
    if (m_kSettings.eBreak == Break::GameInZone && m_bInZone && m_dZoneTime >= 0.0 &&
        dNow - m_dZoneTime > GAME_BREAK_AFTER && qnt_conn_is_valid(m_kGameClient)) {
        Log("closing the game connection in the zone");
        m_dZoneTime = -1.0;
        qnt_conn_close(m_kGameClient);
    }
}

bool SampleServer::Send(qnt_conn_handle kHandle, const KvPacker& kPacker)
{
    if (!qnt_conn_is_valid(kHandle))
        return false;
    return qnt_conn_write_record(kHandle, kPacker.GetBuffer(), kPacker.GetSize()) > 0;
}

int SampleServer::OnAccept(qnt_conn_handle kHandle)
{
    if (!g_pkServer)
        return 0;
    if (qnt_conn_get_tcpcontext(kHandle) == g_pkServer->m_pkLobby) {
        g_pkServer->m_kLobbyClient = kHandle;
        g_pkServer->Log("lobby connected");
    } else {
        g_pkServer->m_kGameClient = kHandle;
        g_pkServer->Log("game connected");
    }
    return 0;
}

int SampleServer::OnClose(qnt_conn_handle kHandle, int iReason)
{
    SampleServer* pkServer = g_pkServer;
    if (!pkServer)
        return 0;
    if (qnt_conn_get_tcpcontext(kHandle) == pkServer->m_pkLobby) {
        pkServer->Log("lobby closed (%d)", iReason);
        pkServer->m_kLobbyClient = qnt_conn_handle{};
        // Without a hand-over to the game server the client has nothing more to ask of this run.
        if (!pkServer->m_bHandedOver && pkServer->m_kSettings.eBreak == Break::None)
            pkServer->m_bClientGone = true;
    } else {
        pkServer->Log("game closed (%d)", iReason);
        pkServer->m_kGameClient = qnt_conn_handle{};
        pkServer->m_bInZone = false;
        pkServer->m_bClientGone = true;
    }
    return 0;
}

int SampleServer::OnLobbyReceive(qnt_conn_handle, const char* pcData, int iLength)
{
    KvUnPacker kPacket;
    if (g_pkServer && kPacket.CheckHeader(pcData, iLength))
        g_pkServer->OnLobbyRequest(kPacket);
    else if (g_pkServer)
        g_pkServer->Log("lobby ? a record of %d bytes that is no packet", iLength);
    return 0;
}

int SampleServer::OnGameReceive(qnt_conn_handle, const char* pcData, int iLength)
{
    KvUnPacker kPacket;
    if (g_pkServer && kPacket.CheckHeader(pcData, iLength))
        g_pkServer->OnGameRequest(kPacket);
    else if (g_pkServer)
        g_pkServer->Log("game ? a record of %d bytes that is no packet", iLength);
    return 0;
}

// ---- the lobby

void SampleServer::OnLobbyRequest(KvUnPacker& kPacket)
{
    const uint16_t usId = kPacket.GetPacketId();
    KvPacker kAnswer;
    switch (usId) {
    case 3: {
        m_kLoginAccount = ReadString(kPacket);
        const int32_t iVersion = kPacket.GetInt();
        Log("lobby 3 login \"%s\" version %d", m_kLoginAccount.c_str(), iVersion);
        if (m_kSettings.eBreak == Break::LobbyAtLogin) {
            Log("closing the lobby connection at the login");
            qnt_conn_close(m_kLobbyClient);
            m_bClientGone = true;
            return;
        }
        m_iLobbyChallenge = static_cast<int32_t>(std::time(nullptr) % 100000) + 1000;
        kAnswer.Init(4, "");
        kAnswer.AddInt(m_iLobbyChallenge, "");
        Send(m_kLobbyClient, kAnswer);
        return;
    }
    case 5: {
        const std::string kDigest = ReadString(kPacket);
        const bool bGood = m_kLoginAccount == kAccount && kDigest == Digest(m_iLobbyChallenge, kAccount, kPassword);
        Log("lobby 5 answer %s", bGood ? "accepted" : "refused");
        kAnswer.Init(6, "");
        kAnswer.AddInt(bGood ? 0 : WRONG_PASSWORD, "");
        Send(m_kLobbyClient, kAnswer);
        return;
    }
    case 11:
        Log("lobby 11 world list");
        SendWorlds();
        return;
    case 9:
        Log("lobby 9 character list");
        if (m_kSettings.eBreak == Break::LobbyAtList) {
            Log("closing the lobby connection at the character list");
            qnt_conn_close(m_kLobbyClient);
            m_bClientGone = true;
            return;
        }
        SendCharacters();
        return;
    case 13: {
        const int8_t cWorld = kPacket.GetChar();
        const std::string kName = ReadString(kPacket);
        const int8_t cBase = kPacket.GetChar();
        int32_t aiValues[10];
        for (int32_t& iValue : aiValues)
            iValue = kPacket.GetInt();
        bool bTaken = kName == NAME_OF_ANOTHER_ACCOUNT;
        for (const Character& kCharacter : m_kCharacters)
            bTaken = bTaken || kCharacter.kName == kName;
        Log("lobby 13 create \"%s\" world %d base %d model %d: %s", kName.c_str(), cWorld, cBase, aiValues[0],
            bTaken ? "name taken" : "created");
        if (!bTaken && !kName.empty()) {
            Character kNew{static_cast<int8_t>(m_kCharacters.size()), kName, 1, 0, {}, {}};
            // The sample's models are 1 (base type 0) and 2 (base type 1), whatever model the creation chose.
            kNew.aucLooks[0] = static_cast<uint8_t>(cBase == 1 ? 2 : 1);
            for (int i = 1; i < 6; ++i)
                kNew.aucLooks[i] = 1;
            m_kCharacters.push_back(kNew);
        }
        kAnswer.Init(14, "");
        kAnswer.AddInt(bTaken || kName.empty() ? NAME_TAKEN : 0, "");
        Send(m_kLobbyClient, kAnswer);
        return;
    }
    case 15: {
        const int8_t cCharacter = kPacket.GetChar();
        Log("lobby 15 delete %d", cCharacter);
        int32_t iResult = -1;
        for (Character& kCharacter : m_kCharacters)
            if (kCharacter.cNumber == cCharacter) {
                // A first request marks the character, a second one takes the mark back.
                kCharacter.iDeleteTime = kCharacter.iDeleteTime > 0 ? 0 : static_cast<int32_t>(std::time(nullptr)) + 7 * 86400;
                iResult = 0;
            }
        kAnswer.Init(16, "");
        kAnswer.AddInt(iResult, "");
        Send(m_kLobbyClient, kAnswer);
        return;
    }
    case 7: {
        const int8_t cCharacter = kPacket.GetChar();
        const int8_t cChannel = kPacket.GetChar();
        Log("lobby 7 select character %d channel %d", cCharacter, cChannel);
        m_iSelected = 0;
        for (size_t i = 0; i < m_kCharacters.size(); ++i)
            if (m_kCharacters[i].cNumber == cCharacter)
                m_iSelected = static_cast<int>(i);
        m_bHandedOver = true;
        kAnswer.Init(8, "");
        kAnswer.AddInt(m_iConnectionNumber, "");
        kAnswer.AddString("127.0.0.1:" + std::to_string(m_iGamePort), "");
        Send(m_kLobbyClient, kAnswer);
        return;
    }
    case 17: {
        const int8_t cValue = kPacket.GetChar();
        Log("lobby 17 ticket offer %d", cValue);
        if (cValue == 0)
            return;
        kAnswer.Init(18, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddInt(300, "");
        kAnswer.AddInt(1000, "");
        Send(m_kLobbyClient, kAnswer);
        return;
    }
    case 19:
        Log("lobby 19 ticket purchase");
        kAnswer.Init(20, "");
        kAnswer.AddInt(0, "");
        Send(m_kLobbyClient, kAnswer);
        return;
    case 1:
        Log("lobby 1 text \"%s\"", ReadString(kPacket).c_str());
        return;
    default:
        Log("lobby %u (not answered)", usId);
        return;
    }
}

void SampleServer::SendWorlds()
{
    KvPacker kAnswer;
    kAnswer.Init(12, "");
    kAnswer.AddChar(1, "");
    kAnswer.AddChar(1, "");
    kAnswer.AddString(kWorldName, "");
    // Three channels: two to choose from (quiet and busy) and one closed.
    const struct
    {
        const char* pcName;
        int8_t cOpen;
        int8_t cLoad;
    } akChannels[] = {{"チャンネル1", 1, 1}, {"チャンネル2", 1, 3}, {"チャンネル3", 0, 0}};
    kAnswer.AddChar(3, "");
    for (const auto& kChannel : akChannels) {
        kAnswer.AddString(kChannel.pcName, "");
        kAnswer.AddChar(kChannel.cOpen, "");
        kAnswer.AddChar(kChannel.cLoad, "");
    }
    Send(m_kLobbyClient, kAnswer);
}

void SampleServer::SendCharacters()
{
    KvPacker kAnswer;
    kAnswer.Init(10, "");
    kAnswer.AddInt(static_cast<int32_t>(std::time(nullptr)), "");
    kAnswer.AddChar(2, "");
    kAnswer.AddChar(static_cast<int8_t>(m_kCharacters.size()), "");
    for (const Character& kCharacter : m_kCharacters) {
        kAnswer.AddChar(kCharacter.cNumber, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddString(kCharacter.kName, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddInt(kCharacter.iDeleteTime, "");
        kAnswer.AddInt(1, "");
        kAnswer.AddChar(0, "");
        kAnswer.AddChar(kCharacter.cLevel, "");
        for (uint8_t ucLook : kCharacter.aucLooks)
            kAnswer.AddUChar(ucLook, "");
        for (uint32_t uiItem : kCharacter.auiEquipment)
            kAnswer.AddUInt(uiItem, "");
    }
    Send(m_kLobbyClient, kAnswer);
}

// ---- the game server

void SampleServer::OnGameRequest(KvUnPacker& kPacket)
{
    const uint16_t usId = kPacket.GetPacketId();
    KvPacker kAnswer;
    switch (usId) {
    case 0: {
        const std::string kName = ReadString(kPacket);
        const int32_t iNumber = kPacket.GetInt();
        Log("game 0 login \"%s\" connection %d", kName.c_str(), iNumber);
        m_iGameChallenge = static_cast<int32_t>(std::time(nullptr) % 100000) + 2000;
        kAnswer.Init(1, "");
        kAnswer.AddInt(kName == m_kLoginAccount && iNumber == m_iConnectionNumber ? m_iGameChallenge : -1, "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 2: {
        const bool bGood = ReadString(kPacket) == Digest(m_iGameChallenge, m_kLoginAccount, kPassword);
        Log("game 2 answer %s", bGood ? "accepted" : "refused");
        m_bGameLoggedIn = bGood;
        kAnswer.Init(3, "");
        kAnswer.AddInt(bGood ? 0 : -1, "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 243: {
        // A clock sample: the client's tick back with the server's time in seconds.
        const uint32_t uiTick = kPacket.GetULong();
        Log("game 243 clock sample");
        kAnswer.Init(244, "");
        kAnswer.AddULong(uiTick, "");
        kAnswer.AddFloat(static_cast<float>(m_dNow), "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 4:
        Log("game 4 ready");
        EnterZone();
        return;
    case 86: {
        const uint32_t uiStamp = kPacket.GetULong();
        Log("game 86 keepalive");
        kAnswer.Init(87, "");
        kAnswer.AddULong(uiStamp, "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 90:
        Log("game 90 zone entered");
        m_bInZone = true;
        m_dZoneTime = m_dNow;
        return;
    case 114: {
        Log("game 114 clock request");
        const std::time_t kNow = std::time(nullptr);
        kAnswer.Init(115, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddChar(static_cast<int8_t>((kNow / 3600) % 24), "");
        kAnswer.AddChar(static_cast<int8_t>((kNow / 60) % 60), "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 25:
        Log("game 25 player pop %d", kPacket.GetInt());
        SendUnits();
        return;
    case 28: {
        const int32_t iUnit = kPacket.GetInt();
        float afFloats[7];
        for (float& fValue : afFloats)
            fValue = kPacket.GetFloat();
        Log("game 28 move %d to %.1f %.1f", iUnit, afFloats[0], afFloats[1]);
        m_fX = afFloats[0];
        m_fY = afFloats[1];
        kAnswer.Init(29, "");
        kAnswer.AddInt(iUnit, "");
        for (float fValue : afFloats)
            kAnswer.AddFloat(fValue, "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 111: {
        const int32_t iUnit = kPacket.GetInt();
        const float fX = kPacket.GetFloat();
        const float fY = kPacket.GetFloat();
        const float fTime = kPacket.GetFloat();
        Log("game 111 stop %d at %.1f %.1f", iUnit, fX, fY);
        kAnswer.Init(112, "");
        kAnswer.AddInt(iUnit, "");
        kAnswer.AddFloat(fX, "");
        kAnswer.AddFloat(fY, "");
        kAnswer.AddFloat(fTime, "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 38: {
        const uint16_t usKind = kPacket.GetUShort();
        const std::string kText = ReadString(kPacket);
        Log("game 38 chat %u \"%s\"", usKind, kText.c_str());
        kAnswer.Init(40, "");
        kAnswer.AddUShort(usKind, "");
        kAnswer.AddString(m_kCharacters[static_cast<size_t>(m_iSelected)].kName, "");
        kAnswer.AddString(kText, "");
        Send(m_kGameClient, kAnswer);
        return;
    }
    case 5: {
        const int32_t iMode = kPacket.GetInt();
        Log("game 5 logout %d", iMode);
        // Accepted, then done (a cancel, 7, is only accepted).
        kAnswer.Init(9, "");
        kAnswer.AddInt(10, "");
        Send(m_kGameClient, kAnswer);
        if (iMode == 6) {
            KvPacker kDone;
            kDone.Init(9, "");
            kDone.AddInt(13, "");
            Send(m_kGameClient, kDone);
        }
        return;
    }
    default:
        Log("game %u", usId);
        return;
    }
}

void SampleServer::EnterZone()
{
    m_fX = 100.0f;
    m_fY = 100.0f;
    m_fDirection = 0.0f;
    SendOwnCharacter();
    KvPacker kZone;
    kZone.Init(35, "");
    kZone.AddInt(SAMPLE_ZONE, "");
    kZone.AddInt(0, "");
    kZone.AddFloat(m_fX, "");
    kZone.AddFloat(m_fY, "");
    kZone.AddFloat(m_fDirection, "");
    kZone.AddInt(0, "");
    Send(m_kGameClient, kZone);
}

void SampleServer::SendOwnCharacter()
{
    const Character& kOwn = m_kCharacters[static_cast<size_t>(m_iSelected)];
    KvPacker kPacker;
    kPacker.Init(15, "");
    kPacker.AddInt(OWN_UNIT, "");
    kPacker.AddString(kOwn.kName, "");
    kPacker.AddUInt(0, "");
    kPacker.AddUChar(0, "");
    AddLooks(kPacker, kOwn);
    kPacker.AddShort(120, "");
    kPacker.AddShort(60, "");
    kPacker.AddShort(120, "");
    kPacker.AddShort(60, "");
    kPacker.AddInt(0, "");
    kPacker.AddInt(0, "");
    kPacker.AddChar(kOwn.cLevel, "");
    kPacker.AddShort(0, "");
    for (int i = 0; i < 24; ++i)
        kPacker.AddShort(10, "");
    kPacker.AddShort(0, "");
    kPacker.AddShort(0, "");
    kPacker.AddUInt(0, ""); // no status effects
    kPacker.AddUInt(0, ""); // no skills
    for (int i = 0; i < 38; ++i) {
        kPacker.AddInt(0, "");
        kPacker.AddChar(0, "");
        kPacker.AddChar(0, "");
    }
    for (int i = 0; i < 4; ++i)
        kPacker.AddChar(0, "");
    kPacker.AddLongLong(0, ""); // no partner
    kPacker.AddLongLong(OWN_UNIT, "");
    kPacker.AddLongLong(0, "");
    AddPlacement(kPacker, m_fX, m_fY, m_fDirection);
    kPacker.AddChar(1, "");
    kPacker.AddInt(SAMPLE_ZONE, "");
    kPacker.AddFloat(m_fX, "");
    kPacker.AddFloat(m_fY, "");
    kPacker.AddChar(0, "");
    kPacker.AddChar(0, "");
    Send(m_kGameClient, kPacker);
}

void SampleServer::SendUnits()
{
    // An NPC of class 0 beside the start.
    KvPacker kNpc;
    kNpc.Init(19, "");
    kNpc.AddInt(NPC_UNIT, "");
    kNpc.AddInt(1, "");
    kNpc.AddChar(0, "");
    kNpc.AddInt(0, "");
    kNpc.AddInt(SAMPLE_ZONE, "");
    kNpc.AddFloat(m_fX + 150.0f, "");
    kNpc.AddFloat(m_fY, "");
    kNpc.AddFloat(0.0f, "");
    kNpc.AddFloat(3.14159f, "");
    Send(m_kGameClient, kNpc);

    // Another player, with the second look.
    Character kOther = m_kCharacters.size() > 1 ? m_kCharacters[1 - static_cast<size_t>(m_iSelected > 0)]
                                                : m_kCharacters.front();
    kOther.kName = OTHER_PLAYER_NAME;
    KvPacker kPlayer;
    kPlayer.Init(22, "");
    kPlayer.AddInt(OTHER_PLAYER_UNIT, "");
    kPlayer.AddString(kOther.kName, "");
    kPlayer.AddUInt(0, "");
    kPlayer.AddInt(0, "");
    kPlayer.AddUChar(0, "");
    AddLooks(kPlayer, kOther);
    kPlayer.AddShort(100, "");
    kPlayer.AddShort(50, "");
    kPlayer.AddShort(100, "");
    kPlayer.AddShort(50, "");
    kPlayer.AddChar(12, "");
    kPlayer.AddShort(0, "");
    kPlayer.AddUInt(0, "");
    kPlayer.AddLongLong(0, "");
    kPlayer.AddLongLong(0, "");
    AddPlacement(kPlayer, m_fX, m_fY + 150.0f, 1.57f);
    kPlayer.AddChar(1, "");
    kPlayer.AddChar(0, "");
    kPlayer.AddString("", "");
    for (int i = 0; i < 3; ++i)
        kPlayer.AddChar(0, "");
    for (int i = 0; i < 8; ++i)
        kPlayer.AddUChar(0, "");
    Send(m_kGameClient, kPlayer);

    // A devil of the field.
    KvPacker kDevil;
    kDevil.Init(17, "");
    kDevil.AddInt(DEVIL_UNIT, "");
    kDevil.AddInt(1, "");
    kDevil.AddShort(80, "");
    kDevil.AddShort(80, "");
    kDevil.AddChar(5, "");
    AddPlacement(kDevil, m_fX - 150.0f, m_fY, 0.0f);
    kDevil.AddUInt(0, "");
    Send(m_kGameClient, kDevil);

    // The own character and the other player step into the field (the client shows a unit in the field on this).
    for (int32_t iUnit : {OWN_UNIT, OTHER_PLAYER_UNIT}) {
        KvPacker kShow;
        kShow.Init(26, "");
        kShow.AddInt(iUnit, "");
        Send(m_kGameClient, kShow);
    }
}
