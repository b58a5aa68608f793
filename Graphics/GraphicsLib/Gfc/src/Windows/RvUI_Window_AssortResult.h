#pragma once
// The opening of a box of up to six items (318): a large box in the middle of the screen opens and the items
// burst out one after the other, each growing on its way to its own place, then showing its picture, name and
// count. The lucky-bag task gives it the box and the items and ends it once the player has seen them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <string>
#include <vector>

class GBitmapD3D9;
class KvUI_BitmapFontCtrl;
class KvUI_ImgButtonCtrl;

struct RvAssortResultItem
{
    int32_t iconId = 0;
    char description[6144] = {};
    int32_t count = 0;
};
static_assert(sizeof(RvAssortResultItem) == 4 + 6144 + 4, "box result item");

class RvUI_Window_AssortResult : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_AssortResult)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ASSORT_RESULT;
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
    static constexpr int SLOTS = 6;
    static constexpr int BURST_FRAMES = 24;
    static constexpr int BURST_SIZE = 75;
    static constexpr int32_t IMAGE_BOX = 62327;
    static constexpr uint32_t COUNT_COLOR = 0xFFFFFF9Bu;
    static constexpr int32_t STATE_WAITING = 0;
    static constexpr int32_t STATE_OPENING = 1;
    static constexpr int32_t STATE_ITEMS = 2;
    static constexpr int32_t STATE_SETTLED = 3;
    static constexpr int32_t STATE_FINISHED = 4;

    // Box picture [kind][index]: closed 0..6, open 7; burst picture 1..24. Behind the test-data folder.
    static std::string BoxPicturePath(int iKind, int iIndex);
    static std::string BurstPicturePath(int iNumber);
    // Where the burst picture of item i of a box of n items starts (top-left) and where its centre ends.
    static GPoint StartPosition(int iCount, int iItem);
    static GPoint EndPosition(int iCount, int iItem);

    RvUI_Window_AssortResult();
    RvUI_Window_AssortResult(const RvUI_Window_AssortResult& kOther);
    ~RvUI_Window_AssortResult() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    void Animate(float fNow) override;

    // A kind other than 0 or 1 is taken as 0; a count outside 1..6 is logged and taken into that range.
    void SetBox(int32_t iKind, int32_t iCount);
    // Items beyond the six slots are logged and left out.
    void SetItemList(std::vector<RvAssortResultItem> kItems);
    void ShowFinal();
    int32_t GetState() const { return state; }

    GImageCtrl* GetBurst(int i) const { return i >= 0 && i < SLOTS ? slots[i].burst.Get() : nullptr; }
    KvUI_ImgButtonCtrl* GetItemButton(int i) const { return i >= 0 && i < SLOTS ? slots[i].button.Get() : nullptr; }
    KvUI_BitmapFontCtrl* GetCountText(int i) const { return i >= 0 && i < SLOTS ? slots[i].countText.Get() : nullptr; }
    GImageCtrl* GetClosedPicture() const { return closedPicture; }
    GImageCtrl* GetCountPicture() const { return countPicture; }
    GImageCtrl* GetOpenPicture() const { return openPicture; }
    int32_t GetItemCount() const { return itemCount; }
    int32_t GetItemsStarted() const { return itemsStarted; }

private:
    struct Slot
    {
        GRef<GImageCtrl> burst;
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<GBitmapD3D9> picture;
        GRef<KvUI_BitmapFontCtrl> countText;
    };

    void ResetLook();
    void ShowBurstFrame(int iSlot, int iNumber);
    void PlaceBurst(int iSlot, float fCentreX, float fCentreY, int iSize);
    void SettleBursts();

    bool animating = false;
    GRef<GImageCtrl> boxFrame;
    GRef<GImageCtrl> closedPicture;
    GRef<GImageCtrl> countPicture;
    GRef<GImageCtrl> openPicture;
    Slot slots[SLOTS];
    std::u16string boxPictures[2][8];
    std::u16string burstPictures[BURST_FRAMES];
    uint32_t startTime = 0;
    float lastTime = -1.0f;
    int32_t state = STATE_WAITING;
    int32_t boxKind = 0;
    int32_t itemCount = 1;
    std::vector<RvAssortResultItem> items;
    int32_t itemsStarted = 0;
    float fades[SLOTS] = {};
    float zooms[SLOTS] = {};
    float travels[SLOTS] = {};
    float bursts[SLOTS] = {};
};
