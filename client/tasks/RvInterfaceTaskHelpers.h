#pragma once
// What interface tasks all over the client share: the names of devil kinds, expert classes, trade categories
// and the like by code (client texts), and the UTF-8 to UTF-16 conversion of texts going into controls. Every
// text helper writes into the caller's buffer of the given size, cut between characters.

#include <cstddef>
#include <cstdint>

class RvTaskMessage;
class RvUseSkillMessage;
struct RvFusionSkillEntry;

void GetDevilKindText(char* pcOut, size_t uiSize, int32_t iCode);
void GetExpertName(char* pcOut, size_t uiSize, int32_t iClass);
void GetDevilSubKindText(char* pcOut, size_t uiSize, int32_t iCode);
// The partner devil tasks' names of the two devil texts.
inline void GetDevilFamilyText(char* pcOut, size_t uiSize, int32_t iCode)
{
    GetDevilKindText(pcOut, uiSize, iCode);
}
inline void GetDevilTypeText(char* pcOut, size_t uiSize, int32_t iCode)
{
    GetDevilSubKindText(pcOut, uiSize, iCode);
}
// The title's text from the data tables' ExpertTitleData; the empty text without the tables or the record.
void GetExpertTitleName(char* pcOut, size_t uiSize, int32_t iTitleId);
void GetTradeCategoryText(char* pcOut, size_t uiSize, int32_t iCode);
// The item kind's text (client texts 10170-10199, 10200 for any other kind): the trade category's.
inline void GetItemKindText(char* pcOut, size_t uiSize, int32_t iKind) { GetTradeCategoryText(pcOut, uiSize, iKind); }
// The bytes written.
int GetTradeSearchText(char* pcOut, size_t uiSize, int32_t iCode);
// Classes 0-17 false, 18-24 true (low 8 bits); any other leaves the flag as it was.
void IsExpertClassInUpperGroup(uint8_t* pucFlag, int32_t iClass);

// The UTF-8 text into the buffer of uiUnits UTF-16 units (terminator included), cut between characters;
// true when characters were written.
bool Utf8ToWide(char16_t* pcOut, size_t uiUnits, const char* pcText);
template <size_t N> bool Utf8ToWide(char16_t (&acOut)[N], const char* pcText)
{
    return Utf8ToWide(acOut, N, pcText);
}

// The window of the id as a task opens it: restored when it exists, else created (one of the id at the most);
// its handle, 0 when it could not be made.
int32_t OpenInterfaceWindow(int32_t iWindowId);

// A mouse click this frame away from the pop-up menu (window 320): a left click anywhere else, or a right click
// anywhere but the menu's owner window. True when it should close the menu.
bool IsPopupMenuClickedAway(int32_t iOwnerWindowHandle);
// The window of the id found, or created when there is none, and left in its state (the task fills it before it
// opens it); 0 when it could not be made.
int32_t FindOrCreateInterfaceWindow(int32_t iWindowId);
// Whether the message is the close control's event (956, sub id 0x40000, a click or action 4) of that window.
bool IsWindowCloseEvent(const RvTaskMessage& kMessage, int32_t iWindowHandle);

// The use request (code 82) of a fusion skill of the player's list: the shared fusion skill on the target, the
// taking-part devils' ids as low and high words, then the record's devils up to the first empty one and, for a
// special fusion, its great devil. The caller posts it.
RvUseSkillMessage* MakeFusionSkillUse(const RvFusionSkillEntry& kEntry, int32_t iTargetId);

// What a skill's end note says: the skill execution's 304 (the unit, the skill, its option byte and whether this
// note is the skill's last) or its refusal 307 (always the last). False, with nothing written, for any other
// message.
struct RvSkillEndNote
{
    int32_t unit = 0;
    uint32_t skill = 0;
    int8_t option = 0;
    bool last = true;
};
bool ReadSkillEndNote(const RvTaskMessage& kMessage, RvSkillEndNote& kOut);
