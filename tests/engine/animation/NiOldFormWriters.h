/*
 * Lets tests produce byte streams in record layouts that the engine's own SaveBinary methods do
 * not write. Each writer derives from the engine class it stands for and overrides the two steps
 * of saving: RegisterForSave hands every linked object to the stream, then SaveBinary writes the
 * fields and the links to those objects. The overrides call a base class further up, so the
 * current record of the direct parent never gets in. SaveAt sets the version first and then runs
 * the save; ManagerWriter reads that version in both steps, and they must agree on the form.
 */
#pragma once
// Writers of the older animation records that the engine only reads: the transform controller
// with its key data link (files before 10.1.0.104), the sequence record of 4.1.0.3 files and the
// keyframe manager's record in both forms, and saving at a given version. Shared by the tests
// and the kf_stream seed writer.

#include "engine/animation/NiKeyframeManager.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace talveri::test {

constexpr unsigned int V4_0_0_2 = 0x04000002;
constexpr unsigned int V4_1_0_2 = 0x04010002;
constexpr unsigned int V4_1_0_3 = 0x04010003;

// Writes a 32-bit length and then the characters without a terminating zero. A null pointer gives
// the length 0, the same bytes as an empty text.
inline void WriteText(NiObjectStream& kStream, const char* pcText)
{
    uint32_t uiLength = pcText ? static_cast<uint32_t>(strlen(pcText)) : 0;
    kStream.Write(uiLength);
    for (uint32_t ui = 0; ui < uiLength; ++ui)
        kStream.Write(static_cast<uint8_t>(pcText[ui]));
}

// The transform controller as files before 10.1.0.104 hold it: its key data link.
class OldTransformWriter : public NiTransformController
{
public:
    explicit OldTransformWriter(float fHi)
    {
        m_spData = new NiTransformData;
        SetLoKeyTime(0.5f);
        SetHiKeyTime(fHi);
        SetCycleType(NiTimeController::CLAMP);
        SetFrequency(2.0f);
    }
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        // Calls the time controller's version and skips NiTransformController's, as the record
        // written below has no interpolator link.
        if (!NiTimeController::RegisterForSave(kStream))
            return false;
        // The data has to be known to the stream before SaveBinary writes a link to it.
        m_spData->RegisterForSave(kStream);
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        kStream.WriteLinkId(m_spData);
    }
    // Dereferenced while registering, so it must not be null; the constructor fills it.
    NiTransformDataPtr m_spData;
};

// The sequence record of 4.1.0.3 files.
class SequenceWriter : public NiSequence
{
public:
    using NiSequence::NiSequence;
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiObject::RegisterForSave(kStream))
            return false;
        if (GetTextKeys())
            GetTextKeys()->RegisterForSave(kStream);
        // Entries without a controller are passed over here, but SaveBinary still writes their
        // name and link so that the stored count stays right.
        for (unsigned int ui = 0; ui < GetEntryCount(); ++ui) {
            if (GetController(ui))
                GetController(ui)->RegisterForSave(kStream);
        }
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        WriteText(kStream, GetName());
        kStream.Write(GetStoredValue());
        kStream.WriteLinkId(GetTextKeys());
        kStream.Write(static_cast<uint32_t>(GetEntryCount()));
        for (unsigned int ui = 0; ui < GetEntryCount(); ++ui) {
            WriteText(kStream, GetObjectName(ui));
            kStream.WriteLinkId(GetController(ui));
        }
    }
};

// The keyframe manager's record in either form.
class ManagerWriter : public NiKeyframeManager
{
public:
    // With spEmbedded set, the name comes from the sequence and the other fields are ignored.
    // Without it, kName, kFile and uiIndex describe a sequence kept in another file.
    struct Entry
    {
        NiRefHandle<SequenceWriter> spEmbedded;
        std::string kName, kFile;
        uint32_t uiIndex = 0;
    };
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiTimeController::RegisterForSave(kStream))
            return false;
        for (Entry& kEntry : m_kEntries) {
            if (!kEntry.spEmbedded)
                continue;
            if (kStream.GetSaveVersion() > V4_1_0_2) {
                kEntry.spEmbedded->RegisterForSave(kStream);
                continue;
            }
            if (kEntry.spEmbedded->GetTextKeys())
                kEntry.spEmbedded->GetTextKeys()->RegisterForSave(kStream);
            for (unsigned int ui = 0; ui < kEntry.spEmbedded->GetEntryCount(); ++ui)
                kEntry.spEmbedded->GetController(ui)->RegisterForSave(kStream);
        }
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        bool bOld = kStream.GetSaveVersion() <= V4_1_0_2;
        kStream.Write(static_cast<uint32_t>(m_kEntries.size()));
        for (const Entry& kEntry : m_kEntries) {
            // The leading flag is true for a sequence in another file and false for an embedded
            // one.
            kStream.Write(!kEntry.spEmbedded);
            // The old form puts a name in front of both kinds. The newer form writes it only for
            // external entries, as an embedded sequence carries the name in its own record.
            if (bOld)
                WriteText(kStream, kEntry.spEmbedded ? kEntry.spEmbedded->GetName() : kEntry.kName.c_str());
            if (!kEntry.spEmbedded) {
                if (!bOld)
                    WriteText(kStream, kEntry.kName.c_str());
                WriteText(kStream, kEntry.kFile.c_str());
                kStream.Write(kEntry.uiIndex);
            } else if (!bOld) {
                kStream.WriteLinkId(kEntry.spEmbedded);
            } else {
                // From here on the fields follow the same order as in SequenceWriter::SaveBinary,
                // only inline and with the name already written.
                kStream.Write(kEntry.spEmbedded->GetStoredValue());
                kStream.WriteLinkId(kEntry.spEmbedded->GetTextKeys());
                kStream.Write(static_cast<uint32_t>(kEntry.spEmbedded->GetEntryCount()));
                for (unsigned int ui = 0; ui < kEntry.spEmbedded->GetEntryCount(); ++ui) {
                    WriteText(kStream, kEntry.spEmbedded->GetObjectName(ui));
                    kStream.WriteLinkId(kEntry.spEmbedded->GetController(ui));
                }
            }
        }
    }
    std::vector<Entry> m_kEntries;
};

// The objects as the stream writes them in the given version; empty when saving fails.
inline std::string SaveAt(std::initializer_list<NiObject*> kObjects, unsigned int uiVersion)
{
    NiObjectStream kOut;
    // Must come before the save, because the writers ask for the version while they register and
    // write.
    kOut.SetSaveVersion(uiVersion);
    for (NiObject* pkObject : kObjects)
        kOut.InsertObject(pkObject);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return std::string();
    // Built from pointer and size, as the stream holds zero bytes that would end a C string early.
    std::string kBytes(pcBuffer ? pcBuffer : "", uiSize);
    // The string has its own copy by now, so the stream's buffer can go.
    NiFreeBytes(pcBuffer);
    return kBytes;
}

} // namespace talveri::test
