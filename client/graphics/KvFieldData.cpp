#include "client/graphics/KvFieldData.h"

#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiExtraData.h"

#include <cstring>

namespace {

void AddWordsOf(NiAVObject* pkObject, KvFieldData::WordSet& kWords)
{
    if (!pkObject)
        return;
    NiStringExtraData* pkText = NiDynamicCast<NiStringExtraData>(pkObject->GetExtraData("UserPropBuffer"));
    if (!pkText || !pkText->GetValue())
        return;
    const char* pcText = pkText->GetValue();
    const char* pcSeparators = " \t\n\r,";
    while (*pcText) {
        size_t stSkip = strspn(pcText, pcSeparators);
        pcText += stSkip;
        size_t stLength = strcspn(pcText, pcSeparators);
        if (stLength)
            kWords.insert(std::string(pcText, stLength));
        pcText += stLength;
    }
}

} // namespace

void KvFieldData::ReadUserPropWords(NiAVObject* pkObject, WordSet& kWords)
{
    if (!pkObject)
        return;
    AddWordsOf(pkObject, kWords);
    if (!NiDynamicCast<NiNode>(pkObject))
        AddWordsOf(pkObject->GetParent(), kWords);
}

bool KvFieldData::TakeWord(WordSet& kWords, const char* pcWord)
{
    return pcWord && kWords.erase(pcWord) != 0;
}

bool KvFieldData::TakeFirstWord(WordSet& kWords, std::string& kWord)
{
    if (kWords.empty())
        return false;
    kWord = *kWords.begin();
    kWords.erase(kWords.begin());
    return true;
}
