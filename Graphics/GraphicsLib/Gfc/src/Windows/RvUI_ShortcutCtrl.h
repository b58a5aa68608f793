#pragma once
// A strip of icon slots in two rows: one page of 2 x 4 slots (the yes/no dialog, character tab pages) or ten
// pages of 2 x 12 slots with page buttons and a page number (the shortcut host window). It keeps no slot
// contents: each page is an icon table whose cells the owner fills and addresses by GCD; the strip builds
// the pages, switches between them and reports its size to the layout.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLayout.h>

#include <cstdint>
#include <map>

class RvUI_ShortcutCtrl : public GCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_ShortcutCtrl)
    static constexpr int32_t ONE_PAGE_KEY = -1;
    static constexpr int32_t PAGE_COUNT = 10;
    static constexpr int32_t IMAGE_ARROWS = 62023;
    static constexpr int32_t IMAGE_FRAME_ONE_PAGE = 62095;
    static constexpr int32_t IMAGE_FRAME_TEN_PAGES = 62096;
    static constexpr int32_t IMAGE_KEY_INPUT_MARK = 62097;
    static constexpr int32_t IMAGE_BUTTON_HOLDER = 62098;
    static constexpr uint32_t SLOT_COLOR = 0x33FFC680u;
    static constexpr uint32_t FRAME_COLOR = 0xFFDCFFFFu;

    // The owner is the control handle of the window that embeds the strip; the table value and sub id go into
    // the address of every page table.
    explicit RvUI_ShortcutCtrl(int32_t iOwnerHandle = 0, uint8_t ucTenPages = 1, uint8_t ucWithBackground = 1,
                               int32_t iTableValue = -1, int32_t iTableSubId = 0);
    RvUI_ShortcutCtrl(const RvUI_ShortcutCtrl& kOther);
    ~RvUI_ShortcutCtrl() override;

    // The page table under the key, or null; the one-page strip keeps its table under -1.
    KvUI_TableCtrl* GetSlotCtrl(int32_t iPageKey) const;
    void SelectPage(int32_t iPage);
    int32_t GetCurrentPage() const { return currentPage; }
    void SetPageCount(int32_t iCount) { pageCount = iCount; }
    int32_t GetPageCount() const { return pageCount; }
    void SetPreferredSize(int32_t iWidth, int32_t iHeight) { preferredSize = GSize{iWidth, iHeight}; }
    GSize GetPreferredSize() const { return preferredSize; }

    KvUI_BitmapFontCtrl* GetPageLabel() const { return pageLabel; }
    KvUI_ImageButtonCtrl* GetBackButton() const { return backButton; }
    KvUI_ImageButtonCtrl* GetNextButton() const { return nextButton; }
    GImageCtrl* GetKeyInputMark() const { return keyInputMark; }

    bool HandleMessage(const GMessage& kMessage) override;
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    // The pages that exist: the key count the constructor built, whatever the page count says.
    int32_t BuiltPageCount() const;
    KvUI_ImageButtonCtrl* AddPageButton(GBoxLayout* pkColumn, int32_t iOwnerHandle, uint16_t usForwardedAs,
                                        int32_t iSubId, int iArrowX, int32_t iHelpId);

    GSize preferredSize{0, 0};
    GRef<KvUI_BitmapFontCtrl> pageLabel;
    std::map<int32_t, GRef<KvUI_TableCtrl>> pages;
    int32_t currentPage = 0;
    int32_t pageCount = PAGE_COUNT;
    GRef<KvUI_ImageButtonCtrl> backButton;
    GRef<KvUI_ImageButtonCtrl> nextButton;
    GRef<GImageCtrl> keyInputMark;
};
