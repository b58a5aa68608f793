#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/InputHook.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"

#include <gfc/GRangeCtrl.h>

#include <string>

KVUI_IMPLEMENT_CLASS_2(KvUI_EditCtrl, GEditCtrl, KvUI_Base)

namespace {

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// The first iUnits units of a text, one less when that would split a surrogate pair.
std::u16string CutAtCharacter(const std::u16string& kText, size_t uiUnits)
{
    if (kText.size() <= uiUnits)
        return kText;
    size_t uiCut = uiUnits;
    if (uiCut > 0 && IsHighSurrogate(kText[uiCut - 1]))
        --uiCut;
    return kText.substr(0, uiCut);
}

// The UTF-16 units of the first iCharacters characters (a surrogate pair is one character).
size_t UnitsOfCharacters(const std::u16string& kText, int iCharacters)
{
    size_t i = 0;
    for (int n = 0; n < iCharacters && i < kText.size(); ++n)
        i += IsHighSurrogate(kText[i]) && i + 1 < kText.size() ? 2 : 1;
    return i;
}

} // namespace

// The two words are the edit's style words (read-only in bit 0, multi-line 0x10000 ...), which this kit keeps
// as the edit flags rather than as control flags.
KvUI_EditCtrl::KvUI_EditCtrl(uint32_t uiFlags, uint32_t uiFlags2, uint16_t usStyleId) : GEditCtrl(0, 0, usStyleId)
{
    if (uiFlags || uiFlags2)
        SetEditFlags(uiFlags, uiFlags2);
    InitClientPart();
}

KvUI_EditCtrl::KvUI_EditCtrl(const KvUI_EditCtrl& kOther)
    : GEditCtrl(kOther), KvUI_Base(kOther), preferredWidth(kOther.preferredWidth),
      preferredHeight(kOther.preferredHeight), m_iReserved1(kOther.m_iReserved1),
      imeAllowed(kOther.imeAllowed), focusSoundEnabled(kOther.focusSoundEnabled),
      scrollPanelMode(kOther.scrollPanelMode), m_iReserved2(kOther.m_iReserved2), gcd(kOther.gcd)
{
    Selectable().SetOwner(this);
    SetWheelTarget(kOther.wheelTarget);
}

KvUI_EditCtrl::~KvUI_EditCtrl()
{
    if (InputHook::GetLastFocusLostEdit() == this)
        InputHook::SetLastFocusLostEdit(nullptr);
    SetWheelTarget(nullptr);
}

void KvUI_EditCtrl::InitClientPart()
{
    Selectable().SetOwner(this);
    SetMouseEnable(true);
    SetClickEnable(true);
}

void KvUI_EditCtrl::SetWheelTarget(GCtrl* pkTarget)
{
    if (pkTarget)
        pkTarget->AddRef();
    GCtrl* pkOld = wheelTarget;
    wheelTarget = pkTarget;
    if (pkOld)
        pkOld->Release();
}

KvUI_EditCtrl* KvUI_EditCtrl::GetLastBlurredEdit()
{
    return KvUI_Cast<KvUI_EditCtrl>(InputHook::GetLastFocusLostEdit());
}

bool KvUI_EditCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Message_DoSetFocus)
        return GEditCtrl::HandleMessage(kMessage);
    if (kMessage.id == GFC_Control_Message_OnKeyFocus) {
        // The kit hands the focus change to the edit alone; its links let a window follow it.
        RunLinks(kMessage, false, 0);
        if (kMessage.param[0] == 1) {
            if (focusSoundEnabled && !IsReadOnly())
                KvUI_GFCManager::RequestSound(SOUND_FOCUS, this);
            if (!imeAllowed)
                KvUI_GFCManager::SetIMEDetached(true);
        } else {
            InputHook::SetLastFocusLostEdit(this);
            KvUI_EditFocusEvent* pkEvent = new KvUI_EditFocusEvent();
            pkEvent->m_kGCD.m_iWindowHandle = gcd.m_iWindowHandle;
            KvUI_GFCManager::PostEventMessage(pkEvent, false);
            if (!imeAllowed)
                KvUI_GFCManager::SetIMEDetached(false);
        }
    } else if (kMessage.id == GFC_Input_Mouse_Message_OnWheel) {
        if ((GetEditFlags2() & 0x100000u) && (GetEditFlags2() & 0x10000u)) {
            GCtrl* pkFrame = FindChildByName("ScrollFrame", false);
            if (pkFrame && GetScrollFrame())
                return pkFrame->SendMessage(kMessage);
        }
        if (wheelTarget)
            wheelTarget->SendMessage(kMessage);
    }
    return GEditCtrl::HandleMessage(kMessage);
}

bool KvUI_EditCtrl::HandleMouseInput(GInputMessage& kInput)
{
    return DispatchInput(this, kInput) || GEditCtrl::HandleMouseInput(kInput);
}

bool KvUI_EditCtrl::HandleKeyInput(GInputMessage& kInput)
{
    if (kInput.id == GFC_Input_Keyboard_Message_OnKeyDown &&
        (kInput.keysym == KEY_RETURN || kInput.keysym == KEY_KP_ENTER)) {
        int32_t iMaxLines = GetMaxLineCount();
        if (iMaxLines < 0)
            iMaxLines = 0;
        if (iMaxLines < GetLineCount() + 1)
            return true;
    }
    return GEditCtrl::HandleKeyInput(kInput);
}

void KvUI_EditCtrl::OnShowChanged(bool bShown)
{
    GEditCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_EditCtrl::CalcPreferredSize(GSize& kOut, int iSizeKind)
{
    if (preferredWidth == -1 && preferredHeight == -1)
        return GEditCtrl::CalcPreferredSize(kOut, iSizeKind);
    kOut = {preferredWidth, preferredHeight};
    return true;
}

void KvUI_EditCtrl::RefreshScrollPanel()
{
    if (KvUI_ScrollPanelCtrl* pkPanel = KvUI_Cast<KvUI_ScrollPanelCtrl>(GetParentCtrl()))
        pkPanel->UpdateForEditContent();
}

void KvUI_EditCtrl::OnTextExtentChanged(int iWidth, int iHeight)
{
    if (!scrollPanelMode) {
        GEditCtrl::OnTextExtentChanged(iWidth, iHeight);
        m_iLastContentHeight = iHeight;
        return;
    }
    GRectMargin kMargin;
    GetPropertyMargin(GFC_Control_Edit_Size_ViewMargin, kMargin);
    const int iControlHeight = GetHeight();
    const int iMargins = kMargin.top + kMargin.bottom;
    const int iContentHeight = iHeight > m_iLastContentHeight ? iControlHeight : m_iLastContentHeight;
    const int iViewHeight = GetViewRect().Height();
    const GPoint kScroll = GetScrollPosition();
    const long long llOverflow = static_cast<long long>(kScroll.y) + iContentHeight - iViewHeight - iMargins;
    const bool bAtBottom = llOverflow > 0 || llOverflow >= -5;

    GEditCtrl::OnTextExtentChanged(iWidth, iHeight);
    m_iLastContentHeight = iHeight;
    RefreshScrollPanel();

    if (!bAtBottom && iViewHeight >= GetHeight()) {
        SetScrollPosition(kScroll.x, kScroll.y);
        return;
    }
    MakeCharacterVisible(GetTextLength());
    if (llOverflow > 0)
        SetScrollPosition(kScroll.x, static_cast<int>(kScroll.y - llOverflow));
}

bool KvUI_EditCtrl::SetScrollPosition(int iX, int iY)
{
    if (scrollPanelMode && iY < 0) {
        RefreshScrollPanel();
    } else if (scrollPanelMode && !m_bMovingBar) {
        // The panel's bar counts whole lines: a partly shown line counts as one.
        const int iLineHeight = GetLineHeight();
        KvUI_ScrollPanelCtrl* pkPanel = KvUI_Cast<KvUI_ScrollPanelCtrl>(GetParentCtrl());
        GRangeCtrlBase* pkBar = pkPanel ? pkPanel->GetScrollBar() : nullptr;
        if (iLineHeight > 0 && pkBar) {
            const int32_t iLine = iY / iLineHeight + (iY % iLineHeight != 0 ? 1 : 0);
            if (pkBar->GetValue() != iLine) {
                RefreshScrollPanel();
                // The bar reports its new value to the panel, which scrolls this edit again: that nested
                // scroll must not move the bar once more (the two line heights differ).
                m_bMovingBar = true;
                pkBar->SetValue(iLine);
                m_bMovingBar = false;
            }
        }
    }
    return GEditCtrl::SetScrollPosition(iX, iY);
}

void KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(const GEditCtrl* pkEdit, int32_t* piMaxWidth,
                                                        int32_t* piTotalHeight)
{
    if (!pkEdit)
        return;
    GRectMargin kMargin;
    pkEdit->GetPropertyMargin(GFC_Control_Edit_Size_ViewMargin, kMargin);
    long long llMaxWidth = 0;
    long long llTotal = static_cast<long long>(kMargin.top) + kMargin.bottom;
    const int32_t iLines = pkEdit->GetLineCount();
    for (int32_t n = 0; n < iLines; ++n) {
        GRect kLine;
        if (!pkEdit->GetLineRect(n, kLine)) {
            WriteInterfaceErrorLog("CalculateMaxLineWidthAndTotalHeight", SOURCE_FILE, 962);
            break;
        }
        const long long llWidth = static_cast<long long>(kLine.right) - kLine.left + 1 + kMargin.left + kMargin.right;
        if (llWidth > llMaxWidth)
            llMaxWidth = llWidth;
        llTotal += static_cast<long long>(kLine.bottom) - kLine.top + 1;
    }
    auto Clip = [](long long llValue) {
        return static_cast<int32_t>(llValue > INT32_MAX ? INT32_MAX : llValue < INT32_MIN ? INT32_MIN : llValue);
    };
    if (piMaxWidth)
        *piMaxWidth = Clip(llMaxWidth);
    if (piTotalHeight)
        *piTotalHeight = Clip(llTotal);
}

GString WrapTextByColumns(const GString& kText, int iMaxColumns, int iMaxLines)
{
    const std::u16string kWhole = CutAtCharacter(kText.Units(), KVUI_WRAP_TEXT_UNITS);
    std::u16string kResult;
    int iLines = 0;
    size_t uiStart = 0;
    bool bStop = false;
    while (!bStop && uiStart <= kWhole.size()) {
        size_t uiEnd = kWhole.find(u'\n', uiStart);
        if (uiEnd == std::u16string::npos)
            uiEnd = kWhole.size();
        std::u16string kParagraph = CutAtCharacter(kWhole.substr(uiStart, uiEnd - uiStart), KVUI_WRAP_PARAGRAPH_UNITS);
        uiStart = uiEnd + 1;
        if (CountDisplayColumns(kParagraph.c_str()) > iMaxColumns) {
            while (iLines < iMaxLines) {
                // A character wider than the columns still takes a line of its own, so the loop moves on.
                int iFit = CountCharsWithinColumns(kParagraph.c_str(), iMaxColumns);
                if (iFit < 1)
                    iFit = 1;
                const size_t uiUnits = UnitsOfCharacters(kParagraph, iFit);
                kResult += kParagraph.substr(0, uiUnits);
                kResult += u'\n';
                ++iLines;
                kParagraph.erase(0, uiUnits);
                if (CountDisplayColumns(kParagraph.c_str()) <= iMaxColumns) {
                    kResult += kParagraph;
                    kResult += u'\n';
                    ++iLines;
                    break;
                }
            }
        } else if (iLines >= iMaxLines) {
            bStop = true;
        } else {
            kResult += kParagraph;
            kResult += u'\n';
            ++iLines;
        }
    }
    if (!kResult.empty())
        kResult.pop_back();
    return GString(kResult.c_str(), static_cast<int32_t>(kResult.size()));
}

void WrapTextByColumns(GStringObject** ppkOut, const GStringObject* pkIn, int iMaxColumns, int iMaxLines)
{
    if (!ppkOut)
        return;
    GStringObject* pkResult = new (std::nothrow) GStringObject();
    *ppkOut = pkResult;
    if (!pkResult)
        return;
    GString kText;
    if (pkIn)
        pkIn->GetText(kText, 0, pkIn->GetLength());
    const GString kWrapped = WrapTextByColumns(kText, iMaxColumns, iMaxLines);
    pkResult->InsertText(0, kWrapped.GetBuffer(), kWrapped.GetLength());
}
