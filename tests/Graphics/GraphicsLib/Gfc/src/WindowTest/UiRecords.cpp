/*
 * Copies short-lived UI events, task messages and requests into plain records that a test can
 * inspect after the originals are gone. Events are flattened by their dynamic class into one
 * common set of fields. Messages keep a typed copy beside their description, and MessageProbe is
 * the task that feeds them into a log owned by the test.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/UiRecords.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvInterfaceEvents.h"
#include "tests/client/game/InterfaceTestSupport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace window_test {

namespace {

// The demangler allocates its result with malloc, hence the free, which also accepts the null left
// by a failure. On failure the mangled name is used, so the result is never empty for lack of a
// demangled one.
std::string ClassNameOf(const std::type_info& kType)
{
    int iStatus = 0;
    char* pcName = abi::__cxa_demangle(kType.name(), nullptr, nullptr, &iStatus);
    std::string kName = iStatus == 0 && pcName ? pcName : kType.name();
    free(pcName);
    return kName;
}

// The cast also accepts classes derived from T, and the copy then keeps only the T part. The first
// match wins, so a derived class has to stand before its base in the list given to CopyMessage.
template <class T> void CopyMessageIf(const RvTaskMessage& kMessage, std::shared_ptr<RvTaskMessage>& spCopy)
{
    if (spCopy)
        return;
    if (const T* pkTyped = dynamic_cast<const T*>(&kMessage))
        spCopy = std::make_shared<T>(*pkTyped);
}

template <class... Ts> std::shared_ptr<RvTaskMessage> CopyMessage(const RvTaskMessage& kMessage)
{
    // The fold tries the classes from left to right. When none fits, only the base part is copied,
    // and As<T>() on the record then gives null for a derived T.
    std::shared_ptr<RvTaskMessage> spCopy;
    (CopyMessageIf<Ts>(kMessage, spCopy), ...);
    return spCopy ? spCopy : std::make_shared<RvTaskMessage>(kMessage);
}

} // namespace

// The first matching branch fills the record, and fields the event has no counterpart for keep
// their zero or empty defaults. An event of a class not tested for here still yields its type and
// class name. The meaning of iValue, iAction and iFlag therefore depends on kClass.
UiEventRecord UiEventRecord::Of(const KvUI_UIEvent& kEvent)
{
    UiEventRecord k;
    k.iType = kEvent.m_iType;
    k.kClass = ClassNameOf(typeid(kEvent));
    if (const auto* p = dynamic_cast<const KvUI_ControlEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        // The text a task sends to a label or a bitmap-font text.
        if (const auto* pkLabel = dynamic_cast<const KvUI_LabelEventData*>(p->m_pkPayload))
            k.kText = GString(pkLabel->m_kText.c_str()).ToUtf8();
        else if (const auto* pkFont = dynamic_cast<const KvUI_BitmapFontEventData*>(p->m_pkPayload))
            k.kText = GString(pkFont->m_kText.c_str()).ToUtf8();
    } else if (const auto* p = dynamic_cast<const KvUI_ValueEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iValue = p->m_iValue;
    } else if (const auto* p = dynamic_cast<const KvUI_TableEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iAction = p->m_iOperation;
        k.iValue = p->m_iCount;
    } else if (const auto* p = dynamic_cast<const KvUI_IconNotifyEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iButton = p->m_iButton;
        k.iAction = p->m_iAction;
        k.iValue = p->m_iTargetKind;
    } else if (const auto* p = dynamic_cast<const KvUI_WindowStateEvent*>(&kEvent)) {
        // This event carries a bare window handle, so a window GCD is built from it to let the id
        // lookup below work as for the others.
        k.kGCD = GCD(p->m_iWindowHandle, GCD::KIND_WINDOW);
        k.iAction = p->m_iSubKind;
        k.iValue = p->m_aiValues[1];
    } else if (const auto* p = dynamic_cast<const KvUI_ByteEvent*>(&kEvent)) {
        k.iValue = p->m_ucValue;
    } else if (const auto* p = dynamic_cast<const KvUI_GameEvent*>(&kEvent)) {
        k.iValue = p->m_aiValues[0];
        k.iFlag = p->m_aiValues[1];
        k.kText = p->m_kText.ToUtf8();
    } else if (const auto* p = dynamic_cast<const KvUI_ImageEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iButton = p->m_iButton;
        k.iAction = p->m_iAction;
    } else if (const auto* p = dynamic_cast<const KvUI_StringEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iFlag = p->m_ucFlag;
    } else if (const auto* p = dynamic_cast<const KvUI_ListSelectEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
    } else if (const auto* p = dynamic_cast<const KvUI_ComboBoxEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iValue = p->selectedIndex;
    } else if (const auto* p = dynamic_cast<const KvUI_EditFocusEvent*>(&kEvent)) {
        k.kGCD = p->m_kGCD;
        k.iValue = p->m_iParameter;
    } else if (const auto* p = dynamic_cast<const RvUI_ChatInputEvent*>(&kEvent)) {
        k.iValue = p->m_iWord;
        k.kText = p->m_kText1 + "\n" + p->m_kText2;
    } else if (const auto* p = dynamic_cast<const RvUI_CalculatorEvent*>(&kEvent)) {
        k.iFlag = p->m_ucFlag;
        k.iValue = p->m_iValue;
    } else if (const auto* p = dynamic_cast<const RvUI_StatusDisplayEvent*>(&kEvent)) {
        k.iValue = p->m_iValue;
    }
    if (k.kGCD.m_iWindowHandle != 0)
        k.iWindowId = RvUI_InterfaceManager::GetWindowIdOfHandle(k.kGCD.m_iWindowHandle);
    return k;
}

std::string UiEventRecord::Describe() const
{
    // snprintf cuts the line at 319 characters if a class name is very long. The text is appended
    // outside the buffer, so it always appears whole.
    char acLine[320];
    snprintf(acLine, sizeof acLine,
             "type %d %s window %d (handle %d) kind %d sub %d main %d subindex %d part %d button %d action %d "
             "value %d flag %d",
             iType, kClass.c_str(), iWindowId, kGCD.m_iWindowHandle, kGCD.m_iKind, kGCD.m_iSubId, kGCD.m_iMainIndex,
             kGCD.m_iSubIndex, kGCD.m_iPartIndex, iButton, iAction, iValue, iFlag);
    return kText.empty() ? acLine : std::string(acLine) + " \"" + kText + "\"";
}

TaskMessageRecord TaskMessageRecord::Of(const RvTaskMessage& kMessage)
{
    TaskMessageRecord k;
    k.iTargetType = kMessage.GetTargetType();
    k.uiCode = kMessage.GetCode();
    k.iParam1 = kMessage.GetParam1();
    k.iParam2 = kMessage.GetParam2();
    k.kDescription = talveri::test::DescribeMessage(kMessage);
    k.spMessage =
        CopyMessage<RvTaskMessage956, RvTaskMessage957, RvGenericEventMessage, RvTaskMessage3Int, RvTaskMessage2Int,
                    RvTaskMessage1Int, RvProcRequestMessage, RvChatSendMessage, RvTaskMessage40, RvTwoTextTaskMessage>(
            kMessage);
    return k;
}

std::string RequestRecord::Hex() const
{
    std::string kHex;
    char acByte[3];
    // Read as unsigned so that a byte such as 0x80 prints as "80". A signed char would widen to
    // ffffff80, and the three-byte buffer would keep just "ff".
    for (unsigned char ucByte : kRecord) {
        snprintf(acByte, sizeof acByte, "%02x", ucByte);
        kHex += acByte;
    }
    return kHex;
}

// The log is borrowed and must outlive the probe. The probe takes the watched type as its own type
// id, which RecvMsg compares with the message's target.
MessageProbe::MessageProbe(int32_t iTypeId, std::vector<TaskMessageRecord>* pkLog, bool bAll)
    : m_pkLog(pkLog), m_bAll(bAll)
{
    SetName("WindowTestProbe");
    SetTypeId(iTypeId);
}

bool MessageProbe::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // Target 0 means every task, so each probe may see such a message. Logging it only where
    // m_bAll is set keeps it to one record instead of one per probe.
    if (pkMessage->GetTargetType() == GetTypeId() || (pkMessage->GetTargetType() == 0 && m_bAll))
        m_pkLog->push_back(TaskMessageRecord::Of(*pkMessage));
    return true;
}

} // namespace window_test
