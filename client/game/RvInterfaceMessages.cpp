/*
 * Copies the payload of each interface message into the message object when it is built, so a
 * receiver can read it later without the sender's icon addresses or word array. The code and the
 * two general parameters go to the RvTaskMessage base, and the rest stays in the derived class
 * behind read-only getters.
 */
#include "client/game/RvInterfaceMessages.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"

RvTaskMessage1Int::RvTaskMessage1Int(uint32_t uiCode, int32_t iWord) : RvTaskMessage(uiCode), m_iWord(iWord)
{
}

// The flag byte is widened to a word, so GetFlag returns 0 to 255.
RvTaskMessage2Int::RvTaskMessage2Int(uint32_t uiCode, int32_t iParam1, int32_t iParam2, int32_t iWord, uint8_t ucFlag)
    : RvTaskMessage(uiCode, iParam1, iParam2), m_iWord(iWord), m_iFlag(ucFlag)
{
}

RvTaskMessage3Int::RvTaskMessage3Int(uint32_t uiCode, int32_t iParam1, int32_t iParam2, int32_t iWord1, int32_t iWord2,
                                     int32_t iWord3)
    : RvTaskMessage(uiCode, iParam1, iParam2), m_aiWords{iWord1, iWord2, iWord3}
{
}

// The order of the source words is what GetSourceWord indexes: 0 is the window handle and 4 the
// sub id. Only three words of the target are kept.
RvTaskMessage956::RvTaskMessage956(int32_t iTargetKind, int32_t iButton, int32_t iAction, const GCD& kSource,
                                   const GCD& kTarget, int32_t iTargetWindowHandle)
    : RvTaskMessage(CODE), m_iTargetKind(iTargetKind), m_iButton(iButton),
      m_iAction(iAction), m_aiSource{kSource.m_iWindowHandle, kSource.m_iKind,     kSource.m_iReserved1,
                                     kSource.m_iReserved2,    kSource.m_iSubId,    kSource.m_iMainIndex,
                                     kSource.m_iSubIndex,     kSource.m_iPartIndex},
      m_iTargetIconWindowHandle(kTarget.m_iWindowHandle), m_iTargetIconSubId(kTarget.m_iSubId),
      m_iTargetIconMainIndex(kTarget.m_iMainIndex), m_iTargetWindowHandle(iTargetWindowHandle)
{
}

RvTaskMessage957::RvTaskMessage957(int32_t iWindowHandle, int32_t iSubId, int32_t iMainIndex, int32_t iSubIndex)
    : RvTaskMessage(CODE), m_iWindowHandle(iWindowHandle), m_iSubId(iSubId), m_iMainIndex(iMainIndex),
      m_iSubIndex(iSubIndex)
{
}

RvGenericEventMessage::RvGenericEventMessage(uint32_t uiCode, int32_t iParam1, int32_t iParam2, const int32_t* piWords)
    : RvTaskMessage(uiCode, iParam1, iParam2), m_aiWords{}
{
    // A non-null piWords must point to at least WORD_COUNT words, since all ten are read.
    if (piWords) {
        for (int i = 0; i < WORD_COUNT; ++i)
            m_aiWords[i] = piWords[i];
    }
}
