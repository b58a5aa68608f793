#pragma once
// The records the received-offers tasks hand to the receive list window (291) and the receive detail windows
// (292-297), and the board kinds both windows show: 0 clan, 1 clan entry, 2 party, 3 party entry, 4 sell, 5 buy.
// Texts are UTF-8 and always terminated inside their fields.

#include <cstdint>
#include <list>

class GCtrl;
class GImageCtrl;
class KvUI_LabelCtrl;

// One row of the list: the new-entry mark (the task builds every row with 0), the board kind, the name or item
// line, and the reply's display state (the window does not show it).
struct RecieveListRow
{
    uint8_t selected = 0;
    int32_t kind = 0;
    char text[384] = {};
    int32_t state = 0;
};
using ReceiveListEntry = RecieveListRow;
using RecieveRowList = std::list<RecieveListRow>;

// The detail window's header: the sender, the state picture (0 none, 1 or 2), the status text (0-3, -1 none), two
// detail lines and the kind (-1 none).
struct RecieveDetailHeader
{
    int32_t leading = 0;
    char senderName[96] = {};
    int32_t picture = 0;
    int32_t state = 0;
    char firstLine[192] = {};
    char secondLine[192] = {};
    int32_t kind = -1;
};
using ReceiveDetailHeader = RecieveDetailHeader;

struct RecieveTradeDetailBody
{
    int32_t iconId = 0;
    char itemKindText[192] = {};
    char itemName[1732] = {};
    char comment[768] = {};
};

struct RecievePartyDetailBody
{
    char reserved[576] = {};
    char comment[768] = {};
};

struct RecieveClanDetailBody
{
    char reserved[1056] = {};
    char comment[768] = {};
};

namespace rvui_recieve {

constexpr int KINDS = 6;
constexpr int32_t KIND_IMAGES[KINDS] = {62273, 62273, 62274, 62274, 62275, 62276};
constexpr int32_t KIND_TEXTS[KINDS] = {19102, 19103, 19102, 19104, 19101, 19105};

// The kind's picture and text; kind -1 (where allowed) clears both, any other kind outside 0-5 leaves them.
void ShowKind(GImageCtrl* pkImage, KvUI_LabelCtrl* pkLabel, int32_t iKind, bool bNoneClears);
// The UTF-8 text on the label, at most 768 characters.
void ShowText(KvUI_LabelCtrl* pkLabel, const char* pcUtf8);

} // namespace rvui_recieve
