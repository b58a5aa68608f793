/*
 * Runs the transport of a local server with two listeners, lobby and game, and shares out the
 * client's requests among a list of areas. Start opens both listeners, then Run turns the loop: it
 * polls the transport, reads new steering lines and ticks the areas until the client has gone or
 * the time is up. A received record goes through OnRequest, which offers it to the areas of that
 * side in their list order until one takes it. The areas answer through SendToLobby, SendToGame
 * and the packet helpers here. The transport's callbacks are static and find the server through
 * one global pointer, so a process can serve with one server at a time.
 */
#include "client/sample/SampleServer/SampleServer.h"

#include "client/net/packet/KvUnPacker.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_poll.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_sha1.h"
#include "client/net/transport/qnt_socket.h"

#include <chrono>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

// The client's sessions: the lobby encrypted with an 8-byte Blowfish key, the game server encrypted and compressed.
constexpr int CIPHER_BLOWFISH = 1;
constexpr int KEY_LENGTH = 8;
// Passed for the game context alone; the lobby's context is created with the same cipher but its
// compression is not enabled.
constexpr int COMPRESSION_WORK_SIZE = 819200;
constexpr int IDLE_TIMEOUT_SECONDS = 600;

// The static callbacks receive only a connection handle, so they reach the server through this
// pointer. Start sets it before the listeners exist, and the destructor clears it; each callback
// tests it for null.
SampleServer* g_pkServer = nullptr;

// A steady clock, so a change of the system's time cannot make a run jump. Its origin is
// arbitrary: only differences mean anything, which is why Run subtracts its own start.
double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Each area is handed this server while it is still being constructed, so the members an area's
// constructor may use have to be set before the loop that makes the areas.
SampleServer::SampleServer(const Settings& kSettings) : m_kSettings(kSettings)
{
    // Two characters of distinct names, levels and looks: a man (body type 100) and a woman (200), with hair, eyes
    // and face 1 and 2 of the sample's tables.
    Character kFirst{0, "アキラ", 42, 0, {100, 1, 1, 1, 1, 1, 0, 0, 0}, {}};
    Character kSecond{1, "ユウ", 7, 0, {200, 2, 2, 2, 2, 2, 0, 0, 0}, {}};
    m_kCharacters = {kFirst, kSecond};
    // Items and quests come before battle: the item area takes the skill requests of equipping and using items, the
    // quest area those of the class-down, the battle area every other skill. The shop area comes before the item
    // area and the devil area before the battle area: each takes the requests of its own kinds from the other.
    for (auto pfnMake : {MakeSampleLobbyArea, MakeSampleFieldArea, MakeSampleShopArea, MakeSampleItemArea,
                         MakeSampleCraftArea, MakeSampleQuestArea, MakeSampleDevilArea, MakeSampleBattleArea,
                         MakeSampleSocialArea, MakeSampleCrowdArea})
        m_kAreas.push_back(pfnMake(*this));
}

SampleServer::~SampleServer()
{
    // The areas hold a reference to this server and go first. The log is closed and the global
    // pointer cleared only after the contexts are cleaned up, so a close callback raised by the
    // cleanup would still find a server and an open log.
    m_kAreas.clear();
    if (m_pkLobby)
        qnt_tcpcontext_cleanup(m_pkLobby);
    if (m_pkGame)
        qnt_tcpcontext_cleanup(m_pkGame);
    if (m_pkLog)
        std::fclose(m_pkLog);
    g_pkServer = nullptr;
}

// The three parts are joined without separators: challenge 7, account "ab" and password "cd" give
// the text "7abcd". The text is cut at 255 characters before it is hashed. The digest buffer
// starts zeroed, so the text returned ends where the checksum's does.
std::string SampleServer::Digest(int32_t iChallenge, const std::string& kAccount, const char* pcPassword)
{
    char acText[256];
    std::snprintf(acText, sizeof(acText), "%d%s%s", iChallenge, kAccount.c_str(), pcPassword);
    char acDigest[64] = {};
    qnt_sha1_buffer_checksum(acText, static_cast<int>(std::strlen(acText)), acDigest, sizeof(acDigest));
    return acDigest;
}

std::string SampleServer::ReadString(KvUnPacker& kPacket)
{
    // Zeroed first, so a field that writes nothing comes back as an empty string.
    char acText[1024] = {};
    kPacket.ReadStringField(acText, sizeof(acText));
    return acText;
}

// Reads a count and then up to two 32-bit halves, the low one first. With a count of 2, low 5 and
// high 1 the result is 4294967301; with a count of 1 the high half is 0, and with 0 the object is
// 0. Arguments beyond the second stay unread in the packet.
int64_t SampleServer::ReadUsedObject(KvUnPacker& kPacket)
{
    const uint32_t uiArguments = kPacket.GetUInt();
    const uint32_t uiLow = uiArguments >= 1 ? kPacket.GetUInt() : 0;
    const uint32_t uiHigh = uiArguments >= 2 ? kPacket.GetUInt() : 0;
    return static_cast<int64_t>((static_cast<uint64_t>(uiHigh) << 32) | uiLow);
}

// Appends one item with everything but its id and count zero. The order and width of the fields
// are the layout on the wire: dropping or widening one shifts all that follows in the packet.
void SampleServer::AddPlainItem(KvPacker& kPacker, uint32_t uiItem, uint16_t usCount)
{
    kPacker.AddUInt(uiItem, "");
    kPacker.AddUShort(usCount, "");
    kPacker.AddUShort(0, ""); // durability
    kPacker.AddChar(0, "");
    kPacker.AddUShort(0, "");
    kPacker.AddChar(0, "");
    kPacker.AddShort(0, "");
    kPacker.AddShort(0, "");
    for (int i = 0; i < 5; ++i)
        kPacker.AddUChar(0, "");
}

bool SampleServer::SendCastStart(int32_t iUnit, uint32_t uiSkill, int8_t cSequence, float fSeconds, float fSpeedAfter)
{
    KvPacker kStart;
    kStart.Init(51, "");
    kStart.AddInt(iUnit, "");
    kStart.AddUInt(uiSkill, "");
    kStart.AddChar(cSequence, "");
    // A moment, not a duration: at server time 100 a cast of 1.5 seconds sends 101.5.
    kStart.AddFloat(static_cast<float>(Now()) + fSeconds, "");
    kStart.AddUChar(1, "");
    kStart.AddUChar(0, "");
    kStart.AddFloat(0.0f, "");
    kStart.AddFloat(fSpeedAfter, "");
    return SendToGame(kStart);
}

// Unlike the start, this carries the present time. The quest area's SendCastMessage writes the
// same layout itself for its 52, so a change to the fields here has to be made there too.
bool SampleServer::SendCastOver(int32_t iUnit, uint32_t uiSkill, int8_t cSequence, uint8_t ucMode, float fSpeedAfter)
{
    KvPacker kOver;
    kOver.Init(52, "");
    kOver.AddInt(iUnit, "");
    kOver.AddUInt(uiSkill, "");
    kOver.AddChar(cSequence, "");
    kOver.AddFloat(static_cast<float>(Now()), "");
    kOver.AddUChar(0, "");
    kOver.AddFloat(fSpeedAfter, "");
    kOver.AddUChar(ucMode, "");
    return SendToGame(kOver);
}

void SampleServer::AddLooks(KvPacker& kPacker, const Character& kCharacter)
{
    // Only the first eight looks are sent from the array; the byte after them is a constant 0. The
    // equipment follows without a count.
    for (int i = 0; i < 8; ++i)
        kPacker.AddUChar(kCharacter.aucLooks[i], "");
    kPacker.AddChar(0, "");
    for (uint32_t uiItem : kCharacter.auiEquipment)
        kPacker.AddUInt(uiItem, "");
}

// Changes only the server's copy of the flags; the client learns of it when SendEventFlags is
// called afterwards, as the quest area does at its reward.
void SampleServer::RaiseEventFlag(int iFlag)
{
    if (iFlag < 0 || iFlag >= static_cast<int>(m_kPlayer.aucEventFlags.size() * 8)) {
        Log("no event flag %d", iFlag);
        return;
    }
    // Eight flags to a byte, the lowest bit first: flag 19 is bit 3 of byte 2, so 8 is set there.
    // Raising a flag twice changes nothing.
    m_kPlayer.aucEventFlags[static_cast<size_t>(iFlag / 8)] |= static_cast<uint8_t>(1u << (iFlag % 8));
}

// Sends the whole flag array each time, not just the flags that changed.
void SampleServer::SendEventFlags()
{
    KvPacker kFlags;
    kFlags.Init(185, "");
    kFlags.AddVariable(m_kPlayer.aucEventFlags.data(), static_cast<uint16_t>(m_kPlayer.aucEventFlags.size()), "");
    SendToGame(kFlags);
}

void SampleServer::AddChannels(KvPacker& kPacker)
{
    // Three channels: two to choose from (quiet and busy) and one closed.
    const struct
    {
        const char* pcName;
        int8_t cOpen;
        int8_t cLoad;
    } akChannels[] = {{"チャンネル1", 1, 1}, {"チャンネル2", 1, 3}, {"チャンネル3", 0, 0}};
    // The count comes from the table itself, so a channel added there is counted without a change
    // here.
    kPacker.AddChar(static_cast<int8_t>(std::size(akChannels)), "");
    for (const auto& kChannel : akChannels) {
        kPacker.AddString(kChannel.pcName, "");
        kPacker.AddChar(kChannel.cOpen, "");
        kPacker.AddChar(kChannel.cLoad, "");
    }
}

// Unlike the other Add helpers this one calls Init, so it has to be the first call on the packer.
// The number of categories closes the head; the caller has to append as many as it announces.
void SampleServer::AddCatalogueHead(KvPacker& kPacker, int32_t iShop, int32_t iRevision, int8_t cCategories)
{
    kPacker.Init(147, "");
    kPacker.AddInt(iShop, "");
    kPacker.AddInt(iRevision, "");
    kPacker.AddChar(0, "");     // value A
    kPacker.AddChar(0, "");     // value B
    kPacker.AddFloat(1.0f, ""); // factor C
    kPacker.AddFloat(1.0f, ""); // factor D
    kPacker.AddChar(0, "");     // no alignment pricing
    kPacker.AddFloat(0.0f, ""); // factor F
    kPacker.AddChar(0, "");     // value G
    kPacker.AddChar(cCategories, "");
}

void SampleServer::AddPlacement(KvPacker& kPacker, int32_t iZone, float fX, float fY, float fDirection)
{
    kPacker.AddInt(0, "");
    kPacker.AddInt(iZone, "");
    kPacker.AddFloat(fX, "");
    kPacker.AddFloat(fY, "");
    kPacker.AddFloat(fDirection, "");
}

// HP and MP are each written twice from the same value: a devil with 60 and 30 goes out as 60, 30,
// 60, 30.
void SampleServer::AddListedDevil(KvPacker& kPacker, int8_t cSlot, int64_t llObject, int32_t iDevil, int16_t sHp,
                                  int16_t sMp, int8_t cLevel)
{
    kPacker.AddChar(cSlot, "");
    kPacker.AddLongLong(llObject, "");
    kPacker.AddUInt(static_cast<uint32_t>(iDevil), "");
    kPacker.AddShort(sHp, "");
    kPacker.AddShort(sMp, "");
    kPacker.AddShort(sHp, "");
    kPacker.AddShort(sMp, "");
    kPacker.AddChar(cLevel, "");
    kPacker.AddInt(0, ""); // no status effects
}

// The list and slot are sent back as the caller gives them. HP and MP are doubled as in
// AddListedDevil, and the experience is always 0.
void SampleServer::SendDevilDetail(int8_t cList, int8_t cSlot, int64_t llObject, int32_t iDevil, int16_t sHp,
                                   int16_t sMp, int8_t cLevel, int32_t iSkill, uint8_t ucGrowth, uint16_t usLoyalty)
{
    KvPacker kDetail;
    kDetail.Init(95, "");
    kDetail.AddChar(cList, "");
    kDetail.AddChar(cSlot, "");
    kDetail.AddLongLong(llObject, "");
    kDetail.AddUInt(static_cast<uint32_t>(iDevil), "");
    kDetail.AddShort(sHp, "");
    kDetail.AddShort(sMp, "");
    kDetail.AddShort(sHp, "");
    kDetail.AddShort(sMp, "");
    kDetail.AddInt(0, ""); // experience
    kDetail.AddChar(cLevel, "");
    for (int i = 0; i < 24; ++i)
        kDetail.AddShort(10, "");
    kDetail.AddInt(1, "");
    kDetail.AddUInt(static_cast<uint32_t>(iSkill), "");
    kDetail.AddInt(0, "");
    kDetail.AddInt(0, "");
    kDetail.AddUShort(0, "");
    kDetail.AddUChar(ucGrowth, "");
    kDetail.AddUShort(usLoyalty, "");
    SendToGame(kDetail);
}

// Reads the zone, place and direction from the player's record, so the caller has to move the
// player there first.
void SampleServer::SendZoneChange()
{
    KvPacker kZone;
    kZone.Init(35, "");
    kZone.AddInt(m_kPlayer.iZone, "");
    // Raised before it is sent, so each zone change carries a number one higher than the last,
    // even one into the same zone.
    kZone.AddInt(++m_iZoneEntries, "");
    kZone.AddFloat(m_kPlayer.fX, "");
    kZone.AddFloat(m_kPlayer.fY, "");
    kZone.AddFloat(m_kPlayer.fDirection, "");
    kZone.AddInt(0, "");
    SendToGame(kZone);
}

void SampleServer::SendUnitState(int32_t iUnit, int8_t cState, int32_t iHp, int32_t iMp, int32_t iExperience)
{
    KvPacker kState;
    kState.Init(110, "");
    kState.AddInt(iUnit, "");
    kState.AddChar(cState, "");
    kState.AddInt(iHp, "");
    kState.AddInt(iMp, "");
    kState.AddInt(iExperience, "");
    SendToGame(kState);
}

// Formats one line, cut at 4095 characters, and writes it to the console and, if one is open, the
// log file. Both are flushed at once, so whoever follows the output sees each line as it happens.
void SampleServer::Log(const char* pcFormat, ...)
{
    char acLine[4096];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acLine, sizeof(acLine), pcFormat, kArgs);
    va_end(kArgs);
    // The raw dumps of OnRequest begin with this prefix; they go to the log file only and are kept
    // off the console.
    if (std::strncmp(acLine, "bytes ", 6) != 0) {
        std::printf("sample_server: %s\n", acLine);
        std::fflush(stdout);
    }
    if (m_pkLog) {
        std::fprintf(m_pkLog, "%s\n", acLine);
        std::fflush(m_pkLog);
    }
}

// Stops at the first failure and returns false. What was opened by then is left to the destructor,
// which tests each pointer before it releases it.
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
    // Port 0 lets the system choose a free port, which is read back below. Both listeners are
    // bound to the loopback address, so only clients on this machine can connect.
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
    // The length is passed by pointer and may have been changed by the first call, so it is set
    // again.
    iLength = 4;
    qnt_getsockname(m_pkGame->listen_socket, aucAddress, &iLength, &m_iGamePort);
    // Written only once the lobby listens and its real port is known, so the options hold the port
    // in use, not the one asked for. The stream is tested after the write, which also catches a
    // file that could not be opened.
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

// Returns 1 when the time limit ends the run and 0 when the client has gone. A limit of 0 or less
// means no limit, and OnClose then does not end the loop either.
int SampleServer::Run()
{
    const double dStart = Seconds();
    while (!m_bClientGone) {
        m_dNow = Seconds() - dStart;
        if (m_kSettings.dTimeLimit > 0 && m_dNow > m_kSettings.dTimeLimit) {
            Log("time limit of %.0f s reached", m_kSettings.dTimeLimit);
            return 1;
        }
        qnt_poll();
        // A negative m_dReturnBy means no return is awaited. OnClose sets the deadline after a
        // logout, and a new lobby connection clears it.
        if (m_dReturnBy >= 0.0 && m_dNow > m_dReturnBy) {
            Log("the client did not come back to the lobby");
            m_bClientGone = true;
        }
        ReadSteering();
        for (const std::unique_ptr<SampleArea>& spArea : m_kAreas)
            spArea->Tick(m_dNow);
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

// Takes what was added to the steering file since the last turn and passes each whole line to the
// area it names. "quest defeated 12" calls OnEvent of the area "quest" with the event "defeated"
// and the argument "12". A missing file is not an error and is tried again next turn.
void SampleServer::ReadSteering()
{
    if (m_kSettings.kSteerPath.empty())
        return;
    std::ifstream kFile(m_kSettings.kSteerPath, std::ios::binary);
    if (!kFile)
        return;
    kFile.seekg(0, std::ios::end);
    const long lSize = static_cast<long>(kFile.tellg());
    // The file has to be appended to: after it is cut shorter, nothing is read until it has grown
    // past the old offset again.
    if (lSize <= m_lSteerRead)
        return;
    kFile.seekg(m_lSteerRead);
    std::string kNew(static_cast<size_t>(lSize - m_lSteerRead), '\0');
    kFile.read(kNew.data(), static_cast<std::streamsize>(kNew.size()));
    m_lSteerRead = lSize;
    // A line may be read while it is still being written. Its beginning waits here until a later
    // read brings the line's end.
    m_kSteerPartial += kNew;
    size_t stEnd;
    while ((stEnd = m_kSteerPartial.find('\n')) != std::string::npos) {
        const std::string kLine = m_kSteerPartial.substr(0, stEnd);
        m_kSteerPartial.erase(0, stEnd + 1);
        std::istringstream kWords(kLine);
        std::string kArea, kEvent;
        // Blank lines and lines of a single word are passed over without a log entry.
        if (!(kWords >> kArea >> kEvent))
            continue;
        std::vector<std::string> kArguments;
        for (std::string kWord; kWords >> kWord;)
            kArguments.push_back(kWord);
        SampleArea* pkArea = FindArea(kArea.c_str());
        const bool bTaken = pkArea && pkArea->OnEvent(kEvent, kArguments);
        Log("steer %s %s%s", kArea.c_str(), kEvent.c_str(), bTaken ? "" : " (not understood)");
    }
}

// Compares whole names, case included, and returns null if no area has the name; ReadSteering then
// logs the line as not understood.
SampleArea* SampleServer::FindArea(const char* pcName) const
{
    for (const std::unique_ptr<SampleArea>& spArea : m_kAreas)
        if (std::strcmp(spArea->GetName(), pcName) == 0)
            return spArea.get();
    return nullptr;
}

// Returns false without writing when no client is connected, so an area may send at any time. Most
// senders here ignore the result, and what is sent to an absent client is not kept for later.
bool SampleServer::Send(qnt_conn_handle kHandle, const KvPacker& kPacker)
{
    if (!qnt_conn_is_valid(kHandle))
        return false;
    return qnt_conn_write_record(kHandle, kPacker.GetBuffer(), kPacker.GetSize()) > 0;
}

bool SampleServer::SendToLobby(const KvPacker& kPacker)
{
    return Send(m_kLobbyClient, kPacker);
}

bool SampleServer::SendToGame(const KvPacker& kPacker)
{
    return Send(m_kGameClient, kPacker);
}

void SampleServer::CloseLobby()
{
    if (qnt_conn_is_valid(m_kLobbyClient))
        qnt_conn_close(m_kLobbyClient);
}

void SampleServer::CloseGame()
{
    if (qnt_conn_is_valid(m_kGameClient))
        qnt_conn_close(m_kGameClient);
}

int SampleServer::OnAccept(qnt_conn_handle kHandle)
{
    if (!g_pkServer)
        return 0;
    // The listener a connection came in on tells whether it is a lobby or a game client. The
    // newest one takes the place of the handle kept before.
    if (qnt_conn_get_tcpcontext(kHandle) == g_pkServer->m_pkLobby) {
        g_pkServer->m_kLobbyClient = kHandle;
        g_pkServer->m_dReturnBy = -1.0;
        g_pkServer->Log("lobby connected");
    } else {
        g_pkServer->m_kGameClient = kHandle;
        g_pkServer->Log("game connected");
    }
    return 0;
}

// Decides whether a lost connection ends the run. With a time limit, it ends when the lobby closes
// before a hand-over or the game closes without a logout; without a limit the server stays for the
// next login.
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
            pkServer->m_bClientGone = pkServer->m_kSettings.dTimeLimit > 0;
    } else {
        pkServer->Log("game closed (%d)", iReason);
        pkServer->m_kGameClient = qnt_conn_handle{};
        if (pkServer->m_bLoggedOut) {
            // Back to the character list, the client logs in to the lobby again.
            pkServer->m_bLoggedOut = false;
            // From here on a lobby connection that closes counts again as one without a hand-over,
            // until the client is handed over anew.
            pkServer->m_bHandedOver = false;
            if (pkServer->m_kSettings.dTimeLimit > 0)
                pkServer->m_dReturnBy = pkServer->m_dNow + RETURN_SECONDS;
            return 0;
        }
        pkServer->m_bClientGone = pkServer->m_kSettings.dTimeLimit > 0;
        // Served until stopped, the next login comes to the lobby again.
        if (!pkServer->m_bClientGone)
            pkServer->m_bHandedOver = false;
    }
    return 0;
}

// Logs the record and offers it to the areas of its side; the first whose Handle returns true ends
// the search. All of them get the same unpacker by reference, so an area that looks into the
// packet before declining it has to read from a copy, as the quest area does.
void SampleServer::OnRequest(SampleArea::Side eSide, const char* pcData, int iLength)
{
    const char* pcSide = eSide == SampleArea::Side::Lobby ? "lobby" : "game";
    KvUnPacker kPacket;
    if (!kPacket.CheckHeader(pcData, iLength)) {
        Log("%s ? a record of %d bytes that is no packet", pcSide, iLength);
        return;
    }
    const uint16_t usId = kPacket.GetPacketId();
    const int iBody = kPacket.GetPayloadSize();
    std::string kHex;
    static const char acDigits[] = "0123456789abcdef";
    // The payload is the tail of the record: with 10 bytes of which 4 are payload, bytes 6 to 9
    // are written out, two hex digits each.
    for (int i = iLength - iBody; i < iLength; ++i) {
        const unsigned char ucByte = static_cast<unsigned char>(pcData[i]);
        kHex += acDigits[ucByte >> 4];
        kHex += acDigits[ucByte & 15];
    }
    Log("bytes %s %u %s at %.3f", pcSide, usId, kHex.empty() ? "-" : kHex.c_str(), m_dNow);
    for (const std::unique_ptr<SampleArea>& spArea : m_kAreas)
        if (spArea->GetSide() == eSide && spArea->Handle(usId, kPacket))
            return;
    Log("%s %u (not answered)", pcSide, usId);
}

// The side is fixed by the context this callback was installed on in Start, not read from the
// record.
int SampleServer::OnLobbyReceive(qnt_conn_handle, const char* pcData, int iLength)
{
    if (g_pkServer)
        g_pkServer->OnRequest(SampleArea::Side::Lobby, pcData, iLength);
    return 0;
}

int SampleServer::OnGameReceive(qnt_conn_handle, const char* pcData, int iLength)
{
    if (g_pkServer)
        g_pkServer->OnRequest(SampleArea::Side::Game, pcData, iLength);
    return 0;
}
