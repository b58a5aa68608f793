// Reference counting, the class registry with client records, casts through second bases and ids.

#include <gfc/GCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GWindowCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <cstddef>
#include <cstring>

namespace talveri::test {
namespace {

// A client mix-in and a control that carries it as its second base, registered as a client would.
class TestMixin : public GInterface
{
public:
    int mixinValue = 77;
};

class TestRecordCtrl : public GCtrl, public TestMixin
{
public:
    TestRecordCtrl() : GCtrl(0x1100, GRect(), 0, 0, 0) {}
    TestRecordCtrl(const TestRecordCtrl& other) : GCtrl(other), TestMixin(other) {}
    void GetType(const GTypeInfo** type, void** object) override;
};

void* TestRecordLifecycle(int operation, void* object, const void* templateObject)
{
    const TestRecordCtrl* source = static_cast<const TestRecordCtrl*>(templateObject);
    switch (operation) {
    case 0: return new (object) TestRecordCtrl();
    case 1: return new (object) TestRecordCtrl(*source);
    case 2: return new (std::nothrow) TestRecordCtrl();
    case 3: return new (std::nothrow) TestRecordCtrl(*source);
    case 4: static_cast<TestRecordCtrl*>(object)->~TestRecordCtrl(); return object;
    case 5: static_cast<TestRecordCtrl*>(object)->Destroy(1); return object;
    }
    return nullptr;
}

int32_t MixinOffset()
{
    alignas(TestRecordCtrl) static char probe[sizeof(TestRecordCtrl)];
    TestRecordCtrl* p = reinterpret_cast<TestRecordCtrl*>(probe);
    return static_cast<int32_t>(reinterpret_cast<char*>(static_cast<TestMixin*>(p)) - reinterpret_cast<char*>(p));
}

template <size_t N>
GTypeName NameOf(const char (&text)[N])
{
    GTypeName name{static_cast<int32_t>(N - 1), {}};
    memcpy(name.name, text, N);
    return name;
}

GTypeRecord<0> g_mixinRecord;
GTypeRecord<2> g_ctrlRecord;

// Static registration, before the kit starts, as the client's records do it.
bool RegisterRecords()
{
    g_mixinRecord.name = NameOf("TestMixin");
    g_mixinRecord.bases[0] = {nullptr, 0};
    g_mixinRecord.info = {(kGTypeKindInterface << 24) | static_cast<uint32_t>(sizeof(TestMixin)), 0, 0, nullptr,
                          g_mixinRecord.bases, &g_mixinRecord.name};
    g_mixinRecord.node = {&g_mixinRecord.info, GClassListHead()};
    GClassListHead() = &g_mixinRecord.node;

    g_ctrlRecord.name = NameOf("TestRecordCtrl");
    g_ctrlRecord.bases[0] = {"GCtrl", 0};
    g_ctrlRecord.bases[1] = {"TestMixin", MixinOffset()};
    g_ctrlRecord.bases[2] = {nullptr, 0};
    g_ctrlRecord.info = {(kGTypeKindConcrete << 24) | static_cast<uint32_t>(sizeof(TestRecordCtrl)), 0, 0,
                         &TestRecordLifecycle, g_ctrlRecord.bases, &g_ctrlRecord.name};
    g_ctrlRecord.node = {&g_ctrlRecord.info, GClassListHead()};
    GClassListHead() = &g_ctrlRecord.node;
    return true;
}
const bool g_registered = RegisterRecords();

void TestRecordCtrl::GetType(const GTypeInfo** type, void** object)
{
    if (type)
        *type = &g_ctrlRecord.info;
    if (object)
        *object = this;
}

// A client message id declared as the client's declarations are.
GPropertyIdDecl g_clientMessage = {0, "v", nullptr, "MID_TEST_MESSAGE", nullptr};
GPropertyIdDecl g_clientFont = {0, "p<c GFont>", "GFC_Control_Theme", "KvUI_Theme_Font_14pt", nullptr};
bool DeclareIds()
{
    for (GPropertyIdDecl* decl : {&g_clientMessage, &g_clientFont}) {
        decl->next = GPropertyIdDecl::ListHead();
        GPropertyIdDecl::ListHead() = decl;
    }
    return true;
}
const bool g_declared = DeclareIds();

class GObjectTest : public GfcFixture
{
};

TEST_F(GObjectTest, ClientRecordIsCreatedByNameAndCastThroughItsSecondBase)
{
    ASSERT_TRUE(g_registered);
    int32_t ctrlId = GClassId::Get("TestRecordCtrl");
    int32_t mixinId = GClassId::Get("TestMixin");
    ASSERT_NE(ctrlId, 0);
    ASSERT_NE(mixinId, 0);
    EXPECT_EQ(g_ctrlRecord.info.classId, ctrlId);

    GObject* object = GCreateObjectByName("TestRecordCtrl");
    ASSERT_NE(object, nullptr);
    TestRecordCtrl* ctrl = static_cast<TestRecordCtrl*>(object);
    // The second base is found at its offset in the object.
    void* mixin = object->CastToClass(mixinId);
    EXPECT_EQ(mixin, static_cast<void*>(static_cast<TestMixin*>(ctrl)));
    EXPECT_EQ(static_cast<TestMixin*>(mixin)->mixinValue, 77);
    // Kind-of through the primary chain to the kit's classes.
    EXPECT_EQ(object->CastToClass(GCtrl::StaticType()->classId), object);
    EXPECT_EQ(object->CastToClass(GObject::StaticType()->classId), object);
    EXPECT_EQ(object->CastToClass(GWindowCtrl::StaticType()->classId), nullptr);
    EXPECT_EQ(object->CastToClass(0), nullptr);
    // A copy through operation 3 is a new counted object.
    GCtrl* copy = ctrl->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, ctrl);
    EXPECT_EQ(copy->CastToClass(mixinId), static_cast<void*>(static_cast<TestMixin*>(static_cast<TestRecordCtrl*>(copy))));
    copy->Release();
    object->Release();
    EXPECT_EQ(GCreateObjectByName("NoSuchClass"), nullptr);
}

TEST_F(GObjectTest, EveryClassIdDiffersAndIdsFollowNames)
{
    const char* names[] = {"GObject", "GCtrl", "GFormCtrl", "GWindowCtrl", "GImageCtrl", "GLabelCtrl", "GEditCtrl",
                           "GTabCtrl", "GBitmap", "GStringObject", "TestRecordCtrl", "TestMixin"};
    std::vector<int32_t> ids;
    for (const char* name : names) {
        int32_t id = GClassId::Get(name);
        EXPECT_GT(id, 0) << name;
        for (int32_t other : ids)
            EXPECT_NE(id, other) << name;
        ids.push_back(id);
    }
    // Full names join the namespace with "_"; an unknown name is 0.
    EXPECT_EQ(GPropertyId::FindByName("GFC_Control_Theme_KvUI_Theme_Font_14pt"), g_clientFont.id);
    EXPECT_EQ(GPropertyId::FindByName("KvUI_Theme_Font_14pt"), 0);
    EXPECT_EQ(GPropertyId::FindByName("MID_TEST_MESSAGE"), g_clientMessage.id);
    EXPECT_EQ(GPropertyId::FindByName("GFC_Control_Message_OnKeyFocus"), GFC_Control_Message_OnKeyFocus.id);
    EXPECT_EQ(GPropertyId::FindByName("nothing"), 0);
    EXPECT_NE(g_clientMessage.id, 0u);
    EXPECT_LT(g_clientMessage.id, 0x10000u);
    // Messages and properties share one space.
    EXPECT_NE(g_clientMessage.id, g_clientFont.id);
    EXPECT_NE(g_clientMessage.id, GFC_Control_Message_OnKeyFocus.id);
}

TEST_F(GObjectTest, OnlyMarkedKitBlocksCountReferences)
{
    long before = GLiveObjectCount();
    {
        // A heap object starts at one reference; the last release destroys it.
        GCtrl* heap = new GCtrl();
        EXPECT_TRUE(heap->IsCounted());
        EXPECT_EQ(GLiveObjectCount(), before + 1);
        heap->AddRef();
        EXPECT_EQ(heap->Release(), 1);
        EXPECT_EQ(GLiveObjectCount(), before + 1);
        EXPECT_EQ(heap->Release(), 0);
        EXPECT_EQ(GLiveObjectCount(), before);
    }
    {
        // An embedded or stack object is never freed by a release, whatever its bytes hold.
        struct Holder
        {
            uint32_t words[4] = {0, 0, kGHeapMarker0, kGHeapMarker1};
            GCtrl embedded;
        } holder;
        EXPECT_FALSE(holder.embedded.IsCounted());
        holder.embedded.AddRef();
        holder.embedded.Release();
        holder.embedded.Release();
        EXPECT_EQ(GLiveObjectCount(), before + 1);
        // A child kept by a parent is released by the parent, not freed.
        GCtrl* parent = new GCtrl();
        EXPECT_TRUE(parent->AddChild(&holder.embedded));
        parent->Release();
        EXPECT_EQ(GLiveObjectCount(), before + 1);
    }
    EXPECT_EQ(GLiveObjectCount(), before);
    {
        // A block from GHeapAlloc without the markers does not count either.
        void* block = GHeapAlloc(sizeof(GCtrl));
        memset(block, 0, sizeof(GCtrl));
        GCtrl* placed = new (block) GCtrl();
        EXPECT_FALSE(placed->IsCounted());
        placed->Release();
        EXPECT_EQ(GLiveObjectCount(), before + 1);
        placed->~GCtrl();
        GHeapFree(block);
        EXPECT_FALSE(GHeapIsLiveBlock(block));
    }
    EXPECT_EQ(GLiveObjectCount(), before);
}

} // namespace
} // namespace talveri::test
