/*
 * Decodes shop messages into an owned tree and answers lookups on it. UnpackShop reads the id and
 * revision, then hands the same reader down through shop, category and product, each level
 * consuming its own fields in wire order. A false from any level travels straight back up, and the
 * half-built shop is freed with its unique_ptr. Category and product flag bytes share their top
 * three bits, which tell the time window what to read. Iteration uses a cursor stored in the
 * container, so First must precede Next.
 */
#include "client/data/RvShopCatalogue.h"

#include "client/net/packet/KvUnPacker.h"

#include <new>
#include <type_traits>

namespace {

constexpr uint8_t SHOP_CATEGORY_KIND_BITS = 0x0F;
constexpr uint8_t SHOP_CATEGORY_HAS_WINDOW = 0x10;
constexpr uint8_t SHOP_PRODUCT_HAS_COUNT = 0x01;
constexpr uint8_t SHOP_WINDOW_NUMBER = 0x20;
constexpr uint8_t SHOP_WINDOW_WEEKDAYS = 0x40;
constexpr uint8_t SHOP_WINDOW_HOURS = 0x80;
// A product has no separate window bit: any one of these three announces a window.
constexpr uint8_t SHOP_WINDOW_FIELDS = SHOP_WINDOW_NUMBER | SHOP_WINDOW_WEEKDAYS | SHOP_WINDOW_HOURS;

// A signed byte of the packet, sign-extended.
bool ReadShopByte(KvUnPacker& kReader, int& iValue)
{
    int8_t cValue;
    if (!kReader.ReadChar(cValue))
        return false;
    iValue = cValue;
    return true;
}

// The cursor's element, or null once it has left the list (or was never placed).
template <class T> T* ShopCursorElement(const std::vector<std::unique_ptr<T>>& kList, size_t stCursor)
{
    // A cursor that was never placed is SIZE_MAX, which fails this test for every list size.
    return stCursor < kList.size() ? kList[stCursor].get() : nullptr;
}

template <class T> T* AdvanceShopCursor(const std::vector<std::unique_ptr<T>>& kList, size_t& stCursor)
{
    // The cursor stops at the list's size, so further calls keep giving null and SIZE_MAX never
    // wraps round to 0.
    if (stCursor < kList.size())
        ++stCursor;
    return ShopCursorElement(kList, stCursor);
}

// The signed count byte and that many elements (none for a count of 0 or less). Each element
// joins the list before it is read, so a failed read leaves it to the list's owner to free.
template <class T> bool UnpackShopList(KvUnPacker& kReader, std::vector<std::unique_ptr<T>>& kList)
{
    int8_t cCount;
    if (!kReader.ReadChar(cCount))
        return false;
    // The count is signed, so a byte of 0xFF is -1 and reads no elements; the most one list can
    // bring is 127.
    for (int i = 0; i < cCount; ++i) {
        kList.push_back(std::unique_ptr<T>(new T()));
        if (!kList.back()->Unpack(kReader))
            return false;
    }
    return true;
}

} // namespace

RvShopTimeWindow::RvShopTimeWindow(int iNumber, int iWeekdayMask, int iStartHour, int iEndHour)
    : m_iNumber(iNumber), m_iWeekdayMask(iWeekdayMask), m_iStartHour(iStartHour), m_iEndHour(iEndHour)
{
}

bool RvShopTimeWindow::IsInHours(int iHour) const
{
    if (m_iStartHour < 0 || m_iEndHour < 0)
        return true;
    // Both ends are inclusive: 9 to 17 accepts hour 17.
    if (m_iStartHour <= iHour && iHour <= m_iEndHour)
        return true;
    if (m_iStartHour <= m_iEndHour)
        return false;
    // Only a start above the end gets here. With 22 to 3, hour 23 passes the first test, hour 2
    // the second, and hour 12 neither.
    return iHour >= m_iStartHour || iHour <= m_iEndHour;
}

bool RvShopTimeWindow::IsOnDay(int iWeekday) const
{
    // A mask that was sent as 0 counts the same as one not sent.
    if (m_iWeekdayMask == 0)
        return true;
    // A day the mask has no bit for is never one of its days.
    if (iWeekday < 0 || iWeekday >= 32)
        return false;
    // The shift is done unsigned and before the AND. Mask 5 has bits 0 and 2, so day 2 gives 1 and
    // day 1 gives 0.
    return (static_cast<uint32_t>(m_iWeekdayMask) >> iWeekday & 1u) != 0;
}

// The fields come in the order number, weekday mask, hours; one that is not announced takes no
// bytes and keeps its default.
bool RvShopTimeWindow::Unpack(KvUnPacker& kReader, uint8_t ucFlags)
{
    int16_t sValue;
    if (ucFlags & SHOP_WINDOW_NUMBER) {
        if (!kReader.ReadShort(sValue))
            return false;
        m_iNumber = sValue;
    }
    if (ucFlags & SHOP_WINDOW_WEEKDAYS) {
        if (!kReader.ReadShort(sValue))
            return false;
        m_iWeekdayMask = sValue;
    }
    if (ucFlags & SHOP_WINDOW_HOURS)
        return ReadShopByte(kReader, m_iStartHour) && ReadShopByte(kReader, m_iEndHour);
    return true;
}

// The window is held by a unique_ptr, so it must be cloned by hand; FillSpecialCategories relies
// on this to give each category its own product.
RvShopProduct::RvShopProduct(const RvShopProduct& kOther)
    : m_iProductId(kOther.m_iProductId), m_iValue(kOther.m_iValue), m_iCount(kOther.m_iCount),
      m_iCategoryMask(kOther.m_iCategoryMask), m_fFactor(kOther.m_fFactor),
      m_pkTimeWindow(kOther.m_pkTimeWindow ? new RvShopTimeWindow(*kOther.m_pkTimeWindow) : nullptr)
{
}

RvShopProduct& RvShopProduct::operator=(const RvShopProduct& kOther)
{
    if (this == &kOther)
        return *this;
    // The clone is made before any member changes, so a failed allocation leaves this product as
    // it was.
    std::unique_ptr<RvShopTimeWindow> pkWindow(kOther.m_pkTimeWindow ? new RvShopTimeWindow(*kOther.m_pkTimeWindow)
                                                                     : nullptr);
    m_iProductId = kOther.m_iProductId;
    m_iValue = kOther.m_iValue;
    m_iCount = kOther.m_iCount;
    m_iCategoryMask = kOther.m_iCategoryMask;
    m_fFactor = kOther.m_fFactor;
    m_pkTimeWindow = std::move(pkWindow);
    return *this;
}

bool RvShopProduct::Unpack(KvUnPacker& kReader)
{
    uint16_t usId;
    int8_t cFlags;
    // The || chain also fixes the read order: id, value, flags.
    if (!kReader.ReadUShort(usId) || !ReadShopByte(kReader, m_iValue) || !kReader.ReadChar(cFlags))
        return false;
    m_iProductId = usId;
    uint8_t ucFlags = static_cast<uint8_t>(cFlags);
    // Bits 1 to 4 are the mask: flags 0x07 give mask 3, naming kinds 1 and 2, while bit 0
    // announces the count byte.
    m_iCategoryMask = ucFlags >> 1 & 0x0F;
    if (ucFlags & SHOP_PRODUCT_HAS_COUNT) {
        uint8_t ucCountAndFactor;
        if (!kReader.ReadUChar(ucCountAndFactor))
            return false;
        // One byte carries both: 0x38 gives count 3 and factor 0.8. Without it the count stays 0
        // and the factor 1.0.
        m_iCount = ucCountAndFactor >> 4;
        m_fFactor = static_cast<float>((ucCountAndFactor & 0x0F) * 0.1);
    }
    if (ucFlags & SHOP_WINDOW_FIELDS) {
        m_pkTimeWindow.reset(new RvShopTimeWindow());
        return m_pkTimeWindow->Unpack(kReader, ucFlags);
    }
    return true;
}

RvShopCategory::RvShopCategory() : m_acName(), m_cKind(0), m_stProductCursor(SIZE_MAX)
{
}

RvShopProduct* RvShopCategory::FirstProduct()
{
    m_stProductCursor = 0;
    return ShopCursorElement(m_kProducts, m_stProductCursor);
}

RvShopProduct* RvShopCategory::NextProduct()
{
    return AdvanceShopCursor(m_kProducts, m_stProductCursor);
}

bool RvShopCategory::Unpack(KvUnPacker& kReader)
{
    if (kReader.ReadString(m_acName, static_cast<int>(NAME_SIZE)) < 0)
        return false;
    int8_t cFlags;
    if (!kReader.ReadChar(cFlags))
        return false;
    uint8_t ucFlags = static_cast<uint8_t>(cFlags);
    m_cKind = static_cast<int8_t>(ucFlags & SHOP_CATEGORY_KIND_BITS);
    // Unlike a product, a category needs bit 0x10 before its window bits matter. Flags 0x92 mean
    // kind 2 and a window with hours only; 0x10 alone makes a window that accepts every hour and
    // day.
    if (ucFlags & SHOP_CATEGORY_HAS_WINDOW) {
        m_pkTimeWindow.reset(new RvShopTimeWindow());
        if (!m_pkTimeWindow->Unpack(kReader, ucFlags))
            return false;
    }
    return UnpackShopList(kReader, m_kProducts);
}

RvShopEntry::RvShopEntry(int iId, int iRevision)
    : m_iId(iId), m_iRevision(iRevision), m_iValueA(0), m_iValueB(0), m_fFactorC(0.0f), m_fFactorD(0.0f), m_iFlagE(0),
      m_fFactorF(0.0f), m_iValueG(0), m_stCategoryCursor(SIZE_MAX)
{
    // Breaks the build if a member is put ahead of the id or a virtual function is added, since
    // either would move the two leading members.
    static_assert(std::is_standard_layout_v<RvShopEntry> && offsetof(RvShopEntry, m_iId) == 0 &&
                  offsetof(RvShopEntry, m_iRevision) == 4);
}

RvShopCategory* RvShopEntry::FirstCategory()
{
    m_stCategoryCursor = 0;
    return ShopCursorElement(m_kCategories, m_stCategoryCursor);
}

RvShopCategory* RvShopEntry::NextCategory()
{
    return AdvanceShopCursor(m_kCategories, m_stCategoryCursor);
}

// Once the special categories are filled, a product can occur several times; the earliest category
// wins, so the result may be a copy rather than the kind-0 original.
RvShopProduct* RvShopEntry::FindProduct(int iProductId) const
{
    for (const std::unique_ptr<RvShopCategory>& pkCategory : m_kCategories) {
        for (const std::unique_ptr<RvShopProduct>& pkProduct : pkCategory->m_kProducts) {
            if (pkProduct->GetProductId() == iProductId)
                return pkProduct.get();
        }
    }
    return nullptr;
}

int RvShopEntry::FillSpecialCategories()
{
    for (std::unique_ptr<RvShopCategory>& pkTarget : m_kCategories) {
        int iKind = pkTarget->m_cKind;
        // Kind 0 has no mask bit, so an empty ordinary category stays empty.
        if (!pkTarget->m_kProducts.empty() || iKind < 1 || iKind > RvShopCategory::LAST_SPECIAL_KIND)
            continue;
        // Kind 3 tests bit value 4, so a product with mask 5 goes to kinds 1 and 3.
        int iBit = 1 << (iKind - 1);
        for (const std::unique_ptr<RvShopCategory>& pkSource : m_kCategories) {
            // Sources are kind 0 and targets are not, so the list being walked is never the one
            // being appended to.
            if (pkSource->m_cKind != 0)
                continue;
            for (const std::unique_ptr<RvShopProduct>& pkProduct : pkSource->m_kProducts) {
                if (pkProduct->GetCategoryMask() & iBit)
                    pkTarget->m_kProducts.push_back(std::unique_ptr<RvShopProduct>(new RvShopProduct(*pkProduct)));
            }
        }
    }
    return 0;
}

bool RvShopEntry::UnpackBody(KvUnPacker& kReader)
{
    // Evaluation runs left to right and stops at the first failure, so the order of these calls is
    // the wire order.
    if (!ReadShopByte(kReader, m_iValueA) || !ReadShopByte(kReader, m_iValueB) || !kReader.ReadFloat(m_fFactorC) ||
        !kReader.ReadFloat(m_fFactorD) || !ReadShopByte(kReader, m_iFlagE) || !kReader.ReadFloat(m_fFactorF) ||
        !ReadShopByte(kReader, m_iValueG))
        return false;
    return UnpackShopList(kReader, m_kCategories);
}

int ReadFirstMember(const RvShopEntry* pkEntry)
{
    return pkEntry ? pkEntry->m_iId : -1;
}

int ReadSecondMember(const RvShopEntry* pkEntry)
{
    return pkEntry ? pkEntry->m_iRevision : -1;
}

RvShopCatalogue::RvShopCatalogue() = default;

RvShopCatalogue::~RvShopCatalogue()
{
    Clear();
}

int RvShopCatalogue::UnpackShop(KvUnPacker& kReader)
{
    int32_t iId;
    int32_t iRevision;
    if (!kReader.ReadInt(iId) || !kReader.ReadInt(iRevision) || iRevision < 0)
        return -1;
    // Nothing after the two integers is read here.
    if (iRevision == 0)
        return iId;
    // Removing the old entry first keeps ids unique, which lets FindShop and RemoveShop stop at
    // the first match.
    RemoveShop(iId);
    try {
        std::unique_ptr<RvShopEntry> pkEntry(new RvShopEntry(iId, iRevision));
        if (!pkEntry->UnpackBody(kReader))
            return -1;
        // Only a completely read shop reaches the list; until then pkEntry owns it and frees it on
        // every other way out.
        m_kShops.push_back(std::move(pkEntry));
    } catch (const std::bad_alloc&) {
        return -1; // a record could not be had; what was built of the shop is gone again
    }
    return iId;
}

RvShopEntry* RvShopCatalogue::FindShop(int iShopId) const
{
    for (const std::unique_ptr<RvShopEntry>& pkEntry : m_kShops) {
        if (ReadFirstMember(pkEntry.get()) == iShopId)
            return pkEntry.get();
    }
    return nullptr;
}

void RvShopCatalogue::Clear()
{
    m_kShops.clear();
    // Clearing alone would keep the vector's capacity; this asks for that memory back too.
    m_kShops.shrink_to_fit();
}

RvShopEntry* RvShopCatalogue::GetShopAt(int iIndex) const
{
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (iIndex < 0 || iIndex >= GetShopCount())
        return nullptr;
    return m_kShops[static_cast<size_t>(iIndex)].get();
}

void RvShopCatalogue::RemoveShop(int iShopId)
{
    for (size_t i = 0; i < m_kShops.size(); ++i) {
        if (ReadFirstMember(m_kShops[i].get()) == iShopId) {
            // Erasing shifts the later shops down one place, so order of arrival holds but their
            // indexes change.
            m_kShops.erase(m_kShops.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}
