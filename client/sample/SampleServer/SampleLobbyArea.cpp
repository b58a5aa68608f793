// The lobby: the account's login, the world and character lists, character creation, deletion and selection, the
// character ticket, and the hand-over to the game server.

#include "client/sample/SampleServer/SampleServer.h"

#include <ctime>

namespace {

// A name another account of the world holds: creation refuses it like the account's own characters' names.
constexpr const char* NAME_OF_ANOTHER_ACCOUNT = "Taken";

// Answers the lobby half of a session: each odd request id has a handler, and a reply goes out
// under the next even id (login 3 is answered by 4). Login and Answer form a pair through the
// stored challenge, while CharacterList, Create, Delete and SelectCharacter all work on the one
// character list the server object holds, so a change made by one shows in the next list reply.
// SelectCharacter ends the lobby's part by recording the choice and sending the game server's
// address.
class SampleLobbyArea : public SampleArea
{
public:
    explicit SampleLobbyArea(SampleServer& kServer) : SampleArea(kServer, "lobby", Side::Lobby) {}

    bool Handle(uint16_t usId, KvUnPacker& kPacket) override
    {
        // Static, so the table is built once and shared by all calls; a new request needs a row
        // here as well as its handler.
        static const Handler<SampleLobbyArea> akTable[] = {
            {1, &SampleLobbyArea::Text},        {3, &SampleLobbyArea::Login},
            {5, &SampleLobbyArea::Answer},      {7, &SampleLobbyArea::SelectCharacter},
            {9, &SampleLobbyArea::CharacterList}, {11, &SampleLobbyArea::WorldList},
            {13, &SampleLobbyArea::Create},     {15, &SampleLobbyArea::Delete},
            {17, &SampleLobbyArea::TicketOffer}, {19, &SampleLobbyArea::TicketPurchase},
        };
        return Dispatch(*this, akTable, usId, kPacket);
    }

private:
    // One-way: the text is logged and nothing is sent back. It is passed as an argument to the
    // format, so percent signs in it print as they are.
    void Text(KvUnPacker& kPacket) { m_kServer.Log("lobby 1 text \"%s\"", SampleServer::ReadString(kPacket).c_str()); }

    // Reads the account name first and the version second, in the order they are packed. The
    // version is only logged; the name is kept for Answer to compare.
    void Login(KvUnPacker& kPacket)
    {
        m_kServer.LoginAccount() = SampleServer::ReadString(kPacket);
        const int32_t iVersion = kPacket.GetInt();
        m_kServer.Log("lobby 3 login \"%s\" version %d", m_kServer.LoginAccount().c_str(), iVersion);
        // This setting ends the run before a challenge is made, so the client sees its connection
        // close with no reply 4.
        if (m_kServer.GetSettings().eBreak == SampleServer::Break::LobbyAtLogin) {
            m_kServer.Log("closing the lobby connection at the login");
            m_kServer.CloseLobby();
            m_kServer.EndRun();
            return;
        }
        // The remainder keeps the challenge between 1000 and 100999: a clock value of 1700012345
        // gives 12345 + 1000 = 13345.
        m_iChallenge = static_cast<int32_t>(std::time(nullptr) % 100000) + 1000;
        KvPacker kAnswer;
        kAnswer.Init(4, "");
        kAnswer.AddInt(m_iChallenge, "");
        m_kServer.SendToLobby(kAnswer);
    }

    // Needs Login to have run first, since both the account name and the challenge come from
    // there. Result 0 means accepted.
    void Answer(KvUnPacker& kPacket)
    {
        const std::string kDigest = SampleServer::ReadString(kPacket);
        // The digest is recomputed from the challenge last sent, so an answer to an earlier
        // login's challenge does not match once a new one has replaced it.
        const bool bGood = m_kServer.LoginAccount() == SampleServer::kAccount &&
                           kDigest == SampleServer::Digest(m_iChallenge, SampleServer::kAccount, SampleServer::kPassword);
        m_kServer.Log("lobby 5 answer %s", bGood ? "accepted" : "refused");
        KvPacker kAnswer;
        kAnswer.Init(6, "");
        kAnswer.AddInt(bGood ? 0 : SampleServer::WRONG_PASSWORD, "");
        m_kServer.SendToLobby(kAnswer);
    }

    void WorldList(KvUnPacker&)
    {
        m_kServer.Log("lobby 11 world list");
        KvPacker kAnswer;
        kAnswer.Init(12, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddString(SampleServer::kWorldName, "");
        SampleServer::AddChannels(kAnswer);
        m_kServer.SendToLobby(kAnswer);
    }

    // The entries carry no field names or lengths, so the order of the Add calls is the layout the
    // client reads; moving one shifts everything after it.
    void CharacterList(KvUnPacker&)
    {
        m_kServer.Log("lobby 9 character list");
        if (m_kServer.GetSettings().eBreak == SampleServer::Break::LobbyAtList) {
            m_kServer.Log("closing the lobby connection at the character list");
            m_kServer.CloseLobby();
            m_kServer.EndRun();
            return;
        }
        const std::vector<SampleServer::Character>& kCharacters = m_kServer.Characters();
        KvPacker kAnswer;
        kAnswer.Init(10, "");
        kAnswer.AddInt(static_cast<int32_t>(std::time(nullptr)), "");
        kAnswer.AddChar(2, "");
        // The count goes out as a signed byte and must equal the number of entries that follow,
        // which limits the list to 127.
        kAnswer.AddChar(static_cast<int8_t>(kCharacters.size()), "");
        for (const SampleServer::Character& kCharacter : kCharacters) {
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
        m_kServer.SendToLobby(kAnswer);
    }

    // All ten values are read, though only the first, the body type, is used.
    void Create(KvUnPacker& kPacket)
    {
        const int8_t cWorld = kPacket.GetChar();
        const std::string kName = SampleServer::ReadString(kPacket);
        const int8_t cBase = kPacket.GetChar();
        int32_t aiValues[10];
        for (int32_t& iValue : aiValues)
            iValue = kPacket.GetInt();
        std::vector<SampleServer::Character>& kCharacters = m_kServer.Characters();
        bool bTaken = kName == NAME_OF_ANOTHER_ACCOUNT;
        for (const SampleServer::Character& kCharacter : kCharacters)
            bTaken = bTaken || kCharacter.kName == kName;
        m_kServer.Log("lobby 13 create \"%s\" world %d base %d model %d: %s", kName.c_str(), cWorld, cBase,
                      aiValues[0], bTaken ? "name taken" : "created");
        if (!bTaken && !kName.empty()) {
            // The number is the list's size before the addition: with two characters held, the new
            // one gets 2. Delete leaves entries in the list, so the size does not fall back to a
            // number already given.
            SampleServer::Character kNew{static_cast<int8_t>(kCharacters.size()), kName, 1, 0, {}, {}};
            // The body type the creation chose (100-102 a man, 200-202 a woman), or the base type's first.
            const bool bKnownBody =
                (aiValues[0] >= 100 && aiValues[0] <= 102) || (aiValues[0] >= 200 && aiValues[0] <= 202);
            // A chosen 201 is kept; 150 is outside both ranges and becomes 200 for base 1, or 100
            // for any other base. The largest value, 202, fits the unsigned byte.
            kNew.aucLooks[0] = static_cast<uint8_t>(bKnownBody ? aiValues[0] : cBase == 1 ? 200 : 100);
            for (int i = 1; i < 6; ++i)
                kNew.aucLooks[i] = 1;
            kCharacters.push_back(kNew);
        }
        KvPacker kAnswer;
        kAnswer.Init(14, "");
        // An empty name gets the same refusal code as a taken one.
        kAnswer.AddInt(bTaken || kName.empty() ? SampleServer::NAME_TAKEN : 0, "");
        m_kServer.SendToLobby(kAnswer);
    }

    // The entry is only marked: seven days (604800 seconds) are added to the present time, and the
    // next character list carries the result.
    void Delete(KvUnPacker& kPacket)
    {
        const int8_t cCharacter = kPacket.GetChar();
        m_kServer.Log("lobby 15 delete %d", cCharacter);
        // Stays -1 when no character has the number.
        int32_t iResult = -1;
        for (SampleServer::Character& kCharacter : m_kServer.Characters())
            if (kCharacter.cNumber == cCharacter) {
                // A first request marks the character, a second one takes the mark back.
                kCharacter.iDeleteTime =
                    kCharacter.iDeleteTime > 0 ? 0 : static_cast<int32_t>(std::time(nullptr)) + 7 * 86400;
                iResult = 0;
            }
        KvPacker kAnswer;
        kAnswer.Init(16, "");
        kAnswer.AddInt(iResult, "");
        m_kServer.SendToLobby(kAnswer);
    }

    void SelectCharacter(KvUnPacker& kPacket)
    {
        const int8_t cCharacter = kPacket.GetChar();
        const int8_t cChannel = kPacket.GetChar();
        m_kServer.Log("lobby 7 select character %d channel %d", cCharacter, cChannel);
        m_kServer.GetPlayer().cChannel = cChannel;
        const std::vector<SampleServer::Character>& kCharacters = m_kServer.Characters();
        // The first entry is the fallback when no number matches. Select takes the position in the
        // list, not the character's number, hence the search.
        m_kServer.Select(0);
        for (size_t i = 0; i < kCharacters.size(); ++i)
            if (kCharacters[i].cNumber == cCharacter)
                m_kServer.Select(static_cast<int>(i));
        m_kServer.SetHandedOver();
        KvPacker kAnswer;
        kAnswer.Init(8, "");
        kAnswer.AddInt(m_kServer.GetConnectionNumber(), "");
        kAnswer.AddString("127.0.0.1:" + std::to_string(m_kServer.GetGamePort()), "");
        m_kServer.SendToLobby(kAnswer);
    }

    void TicketOffer(KvUnPacker& kPacket)
    {
        const int8_t cValue = kPacket.GetChar();
        m_kServer.Log("lobby 17 ticket offer %d", cValue);
        // A zero is logged and gets no reply; any other value gets the same fixed offer.
        if (cValue == 0)
            return;
        KvPacker kAnswer;
        kAnswer.Init(18, "");
        kAnswer.AddInt(0, "");
        kAnswer.AddChar(1, "");
        kAnswer.AddInt(300, "");
        kAnswer.AddInt(1000, "");
        m_kServer.SendToLobby(kAnswer);
    }

    // Reports success without reading the packet or changing any state here.
    void TicketPurchase(KvUnPacker&)
    {
        m_kServer.Log("lobby 19 ticket purchase");
        KvPacker kAnswer;
        kAnswer.Init(20, "");
        kAnswer.AddInt(0, "");
        m_kServer.SendToLobby(kAnswer);
    }

    // Written by Login and read by Answer; 0 until the first login, a value Login itself cannot
    // produce.
    int32_t m_iChallenge = 0;
};

} // namespace

// The class is local to this file, so this is how other code obtains the area; the caller owns it,
// and the server passed in must outlive it.
std::unique_ptr<SampleArea> MakeSampleLobbyArea(SampleServer& kServer)
{
    return std::make_unique<SampleLobbyArea>(kServer);
}
