#pragma once
// The root of the client's 3D objects: a reference-counted holder of one resource of the
// resource cache. It records the path, key, priority and copy mode of its request and points
// to the cache's item (counted by the item's use count) and to the cache.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

class KvLoadItem;
class NiAVObject;
class KvLoadItemManager;

NI_DECLARE_HANDLE(KvModelBase);

class KvModelBase : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(KvModelBase);

public:
    static constexpr unsigned int PATH_SIZE = 260;

    KvModelBase();
    ~KvModelBase() override;

    virtual bool IsLoaded() const;
    // The finished flag of a model's load item; false for none or no item.
    static bool IsItemDone(const KvModelBase* pkModel);
    virtual bool SetCache(KvLoadItemManager* pkCache);
    virtual bool SetFile(const char* pcPath, int iPriority, int iCopyMode);
    virtual void SetLoadItem(KvLoadItem* pkItem);
    virtual KvLoadItem* GetLoadItem() const;
    virtual void ReleaseResource();

    const char* GetPath() const { return m_acPath; }
    void SetKey(const char* pcKey);
    const char* GetKey() const { return m_acKey; }
    int GetPriority() const { return m_iPriority; }
    int GetCopyMode() const { return m_iCopyMode; }
    KvLoadItemManager* GetCache() const { return m_pkCache; }

    // Gives the item back and asks the cache to read the file anew at the next request: used
    // when a loaded object turned out to be of the wrong class.
    void DiscardResource();

    // The scene object of that name under the model's root (a character's or scene part's),
    // found by the root's find-by-name operation; null without a root.
    NiAVObject* FindObject(const char* pcName) const;

private:
    char m_acPath[PATH_SIZE];
    char m_acKey[PATH_SIZE];
    int m_iPriority;
    int m_iCopyMode;
    KvLoadItem* m_pkLoadItem;
    KvLoadItemManager* m_pkCache;
};
