#pragma once
// Client event directions: short scripted sequences of message lines, a speech balloon over
// the speaking character, screen images, sounds and waits, read from the client event table
// and played element after element. Instant elements run one after another in one update; a
// waiting element holds back the rest. Ending an event ends what its elements started: open
// balloons close, its screen images go, its sounds stop. Texts of the table are code page 932.
// Main thread only.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class NiCamera;
class RvCEventDataTable;
class KvEventDirector;

class KvEventElement : public NiMemObject
{
public:
    enum Kind
    {
        KIND_NONE = 0,
        KIND_MESSAGE = 1,
        KIND_BALLOON = 2,
        KIND_IMAGE = 3,
        KIND_REMOVE_IMAGES = 4,
        KIND_WAIT_INPUT = 5,
        KIND_WAIT = 6,
        KIND_SOUND = 7,
    };

    KvEventElement();
    virtual ~KvEventElement();
    KvEventElement(const KvEventElement&) = delete;
    KvEventElement& operator=(const KvEventElement&) = delete;

    // Values 1 to 6 in aiValues; a null or empty text leaves the text empty.
    virtual void Set(int32_t iZero, int32_t iKind, const int32_t aiValues[6], const char* pcText);
    virtual bool IsFinished() const;
    // Begins the element at its first update, then ticks it.
    virtual void Update(float fClock);
    // Releases what the element started.
    virtual void End();
    virtual void Begin();
    virtual void Tick(float fClock);

    // A new element of the kind, or null for an unknown kind.
    static KvEventElement* Create(int32_t iKind, KvEventDirector* pkDirector);

    int32_t GetKind() const { return m_iKind; }
    int32_t GetValue(int iIndex) const { return iIndex >= 1 && iIndex <= 6 ? m_aiValues[iIndex - 1] : 0; }
    const std::string& GetText() const { return m_kText; }
    float GetBeginTime() const { return m_fBeginTime; }

protected:
    int32_t m_iZero;
    int32_t m_iKind;
    int32_t m_aiValues[6];
    std::string m_kText;
    float m_fBeginTime;
    uint8_t m_ucFinished;
};

class KvEventMessageElement : public KvEventElement
{
public:
    void Begin() override;
};

class KvEventBalloonElement : public KvEventElement
{
public:
    explicit KvEventBalloonElement(KvEventDirector* pkDirector);
    void Begin() override;
    void Tick(float fClock) override;
    void End() override;
    bool IsFinished() const override;
    int32_t GetWaitState() const { return m_iWaitState; }
    bool IsOpen() const { return m_bOpen; }

private:
    // The speaker's "h_e_if" node on the screen in pixels, y held within 0.15-0.74 of the height.
    bool ComputeAnchor(int32_t& iX, int32_t& iY) const;

    KvEventDirector* m_pkDirector;
    bool m_bOpen;
    int32_t m_iCharacterId;
    int32_t m_iAnchorX;
    int32_t m_iAnchorY;
    int32_t m_iWaitState;
};

class KvEventImageElement : public KvEventElement
{
public:
    void Begin() override;
    void End() override;
    int32_t GetImageId() const { return m_iImageId; }

private:
    int32_t m_iImageId = 0;
};

class KvEventRemoveImageElement : public KvEventElement
{
public:
    void Begin() override;
};

class KvEventWaitInputElement : public KvEventElement
{
public:
    void Tick(float fClock) override;
};

class KvEventWaitElement : public KvEventElement
{
public:
    void Tick(float fClock) override;
};

class KvEventSoundElement : public KvEventElement
{
public:
    void Begin() override;
    void End() override;
    int32_t GetSoundHandle() const { return m_iHandle; }

private:
    int32_t m_iHandle = -1;
};

class KvEventInstance : public NiMemObject
{
public:
    KvEventInstance() = default;
    ~KvEventInstance();
    KvEventInstance(const KvEventInstance&) = delete;
    KvEventInstance& operator=(const KvEventInstance&) = delete;

    void AddElement(KvEventElement* pkElement);
    void Update(float fClock);
    bool IsFinished() const { return m_uiIndex >= m_kElements.size(); }
    // Ends every element.
    void End();
    const std::vector<KvEventElement*>& GetElements() const { return m_kElements; }
    size_t GetIndex() const { return m_uiIndex; }

private:
    std::vector<KvEventElement*> m_kElements;
    size_t m_uiIndex = 0;
};

class KvEventDirector : public NiMemObject
{
public:
    static constexpr const char* TABLE_PATH = "Event/PolygonMovie/BinaryData/CEventData.bin";
    static constexpr const char* SCHEMA_PATH = "Event/PolygonMovie/BinaryData/CEventDataFormat.txt";
    static constexpr int32_t HANDLE_LIMIT = 0x7FFFFFF8;

    static KvEventDirector* GetInstance();
    static void DestroyInstance();
    virtual ~KvEventDirector();
    KvEventDirector(const KvEventDirector&) = delete;
    KvEventDirector& operator=(const KvEventDirector&) = delete;

    bool Initialize();
    bool LoadTable();
    // The new event's handle, or -1 without a table or a record of the id.
    int32_t Play(int32_t iEventId, int32_t iSpeakerId);
    void Update(NiCamera* pkCamera, float fClock);
    bool IsEmpty() const { return m_kEvents.empty(); }
    void ClearAll();
    KvEventInstance* Find(int32_t iHandle) const;
    bool Remove(int32_t iHandle);
    bool IsFinished(int32_t iHandle) const;
    int32_t AddInstance(KvEventInstance* pkInstance, int32_t iSpeakerId);

    NiCamera* GetCamera() const { return m_pkCamera; }
    int32_t GetSpeakerId() const { return m_iSpeakerId; }
    RvCEventDataTable* GetTable() const { return m_pkTable.get(); }
    void SetHandleCounter(int32_t iCounter) { m_iCounter = iCounter; }

private:
    KvEventDirector();
    int32_t NextHandle();

    std::unique_ptr<RvCEventDataTable> m_pkTable;
    std::map<int32_t, KvEventInstance*> m_kEvents;
    int32_t m_iCounter;
    NiCamera* m_pkCamera;
    int32_t m_iSpeakerId;
};
