#pragma once
// What the production and the reconstruction tasks share: the tasks they look up, their windows, the texts they
// copy into views, and the checks that stop a craft.

#include "client/game/RvCoomon.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class RvGameInfoTask;
class RvPlayerInfo;
class RvTask;
class RvTaskMessage;

namespace RvCraftTasks {

constexpr uint8_t DEAD_STATE = 6;      // the player's state while dead
constexpr int32_t CHAT_SYSTEM = 1;     // the chat's system line
constexpr int32_t CLOSE_SUB = 0x40000; // the close control's sub id in message 956

RvTask* FindTask(int32_t iType);
RvPlayerInfo* PlayerInfo();
const RvGameInfoTask* GameInfo();
// The own player's unit id; -1 without the player.
int32_t OwnUnit();

// An event plays or a logout has been asked for: no craft starts or goes on.
bool EventOrLogoutRuns();

// The window of that id, found or made, and restored; its handle (0 when it could not be made).
int32_t OpenWindow(int32_t iWindowId);
// Closes the window of the handle, if any, and forgets the handle.
void CloseWindow(int32_t& iHandle);

// The end note (304 or 307) of the own player's crafting skill with that option byte, its last note, for a skill
// the data tables know.
bool IsOwnLastSkillNote(const RvTaskMessage& kMessage, uint8_t ucOption);

// The text cut between characters to fit the buffer, terminated.
template <size_t N> void CopyText(char (&acOut)[N], std::string_view kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acOut, kCut.data(), kCut.size());
    acOut[kCut.size()] = '\0';
}

} // namespace RvCraftTasks
