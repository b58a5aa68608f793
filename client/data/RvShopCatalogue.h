#pragma once
// The shops' offers as the server sends them, one shop per message: a catalogue of shops, a
// shop of categories (the tabs of a shop window), a category of products; categories and
// products may carry a time window that limits the hours and weekdays of the offer. Every
// record is owned by its container, and lists keep the order of arrival.
//
// A shop message that ends early fails as a whole: the shop it would have brought is not
// added, and nothing is read past the packet. Element counts are single bytes, and a list
// stops at the first element the packet cannot fill, so what a message makes is bounded by
// the bytes it carries, whatever its counts claim.

#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class KvUnPacker;

class RvShopTimeWindow : public NiMemObject
{
public:
    // The values of a window whose fields were not sent.
    static constexpr int NOT_SENT = -1;

    RvShopTimeWindow() = default;
    RvShopTimeWindow(int iNumber, int iWeekdayMask, int iStartHour, int iEndHour);

    int GetNumber() const { return m_iNumber; }
    int GetWeekdayMask() const { return m_iWeekdayMask; }
    int GetStartHour() const { return m_iStartHour; }
    int GetEndHour() const { return m_iEndHour; }

    // True for every hour when either end was not sent; an end below the start spans midnight.
    bool IsInHours(int iHour) const;
    // True for every day when no mask was sent; bit d stands for weekday d.
    bool IsOnDay(int iWeekday) const;

    // Reads the fields that the flag bits 0x20 (number), 0x40 (weekday mask) and 0x80 (hours)
    // announce; false when the packet ends first.
    bool Unpack(KvUnPacker& kReader, uint8_t ucFlags);

private:
    int m_iNumber = NOT_SENT;
    int m_iWeekdayMask = 0;
    int m_iStartHour = NOT_SENT;
    int m_iEndHour = NOT_SENT;
};

class RvShopProduct : public NiMemObject
{
public:
    RvShopProduct() = default;
    // A copy owns a copy of the window.
    RvShopProduct(const RvShopProduct& kOther);
    RvShopProduct& operator=(const RvShopProduct& kOther);

    int GetProductId() const { return m_iProductId; }
    int GetValue() const { return m_iValue; }
    int GetCount() const { return m_iCount; }
    // Bit k: the product also belongs to the special categories of kind k + 1.
    int GetCategoryMask() const { return m_iCategoryMask; }
    float GetFactor() const { return m_fFactor; }
    const RvShopTimeWindow* GetTimeWindow() const { return m_pkTimeWindow.get(); }

    // False when the packet ends first.
    bool Unpack(KvUnPacker& kReader);

private:
    int m_iProductId = 0;
    int m_iValue = 0;
    int m_iCount = 0;
    int m_iCategoryMask = 0;
    float m_fFactor = 1.0f;
    std::unique_ptr<RvShopTimeWindow> m_pkTimeWindow;
};

class RvShopCategory : public NiMemObject
{
public:
    static constexpr size_t NAME_SIZE = 49;
    // Kinds 1 to 4 are filled from the ordinary categories (kind 0).
    static constexpr int LAST_SPECIAL_KIND = 4;

    RvShopCategory();
    RvShopCategory(const RvShopCategory&) = delete;
    RvShopCategory& operator=(const RvShopCategory&) = delete;

    // The record starts with its name, so the name is the record itself.
    const char* GetName() const { return m_acName; }
    int GetKind() const { return m_cKind; }
    const RvShopTimeWindow* GetTimeWindow() const { return m_pkTimeWindow.get(); }
    int GetProductCount() const { return static_cast<int>(m_kProducts.size()); }

    // One cursor per category: two iterations over the same category must not interleave.
    RvShopProduct* FirstProduct();
    RvShopProduct* NextProduct();

    // Reads the name (the first 48 bytes are kept), the flags and window, and the products;
    // false when the packet ends first.
    bool Unpack(KvUnPacker& kReader);

private:
    friend class RvShopEntry;

    char m_acName[NAME_SIZE];
    int8_t m_cKind;
    std::unique_ptr<RvShopTimeWindow> m_pkTimeWindow;
    std::vector<std::unique_ptr<RvShopProduct>> m_kProducts;
    size_t m_stProductCursor;
};

class RvShopEntry : public NiMemObject
{
public:
    RvShopEntry(int iId, int iRevision);
    RvShopEntry(const RvShopEntry&) = delete;
    RvShopEntry& operator=(const RvShopEntry&) = delete;

    int GetValueA() const { return m_iValueA; }
    int GetValueB() const { return m_iValueB; }
    float GetFactorC() const { return m_fFactorC; }
    float GetFactorD() const { return m_fFactorD; }
    bool GetFlagE() const { return m_iFlagE != 0; }
    float GetFactorF() const { return m_fFactorF; }
    int GetValueG() const { return m_iValueG; }

    int GetCategoryCount() const { return static_cast<int>(m_kCategories.size()); }
    // One cursor per shop: two iterations over the same shop must not interleave.
    RvShopCategory* FirstCategory();
    RvShopCategory* NextCategory();

    // The first product of that id, categories and products in order; null when absent.
    RvShopProduct* FindProduct(int iProductId) const;
    // Gives every empty category of kinds 1 to 4 a copy of each product of the kind-0
    // categories whose mask names that kind. Categories with products stay as they are, so a
    // second call adds nothing. Returns 0.
    int FillSpecialCategories();

    // Reads the shop fields and the categories that follow the id and revision; false when
    // the packet ends first.
    bool UnpackBody(KvUnPacker& kReader);

private:
    friend int ReadFirstMember(const RvShopEntry* pkEntry);
    friend int ReadSecondMember(const RvShopEntry* pkEntry);

    int32_t m_iId;
    int32_t m_iRevision;
    int m_iValueA;
    int m_iValueB;
    float m_fFactorC;
    float m_fFactorD;
    int m_iFlagE;
    float m_fFactorF;
    int m_iValueG;
    std::vector<std::unique_ptr<RvShopCategory>> m_kCategories;
    size_t m_stCategoryCursor;
};

// The shop's id and revision, its first two 4-byte members; -1 for a null entry.
int ReadFirstMember(const RvShopEntry* pkEntry);
int ReadSecondMember(const RvShopEntry* pkEntry);

class RvShopCatalogue : public NiMemObject
{
public:
    RvShopCatalogue();
    ~RvShopCatalogue();
    RvShopCatalogue(const RvShopCatalogue&) = delete;
    RvShopCatalogue& operator=(const RvShopCatalogue&) = delete;

    // Reads one shop message. A negative revision gives -1 and changes nothing; revision 0
    // gives the id and leaves any entry of it as it is. A positive revision removes the entry
    // of that id and appends the new one at the end; when the message then ends early (or an
    // element cannot be allocated) the new shop is dropped and -1 returned, and the old entry
    // stays removed, as the server has declared it stale.
    int UnpackShop(KvUnPacker& kReader);
    // Pointers into a shop become invalid when a later message replaces it.
    RvShopEntry* FindShop(int iShopId) const;
    // Deletes every shop with its categories, products and windows.
    void Clear();

    int GetShopCount() const { return static_cast<int>(m_kShops.size()); }
    // The shops in order of arrival; null outside 0..count-1.
    RvShopEntry* GetShopAt(int iIndex) const;

private:
    void RemoveShop(int iShopId);

    std::vector<std::unique_ptr<RvShopEntry>> m_kShops;
};
