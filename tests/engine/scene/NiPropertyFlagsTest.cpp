// The flag words of the render properties, bit by bit as the renderer reads them.

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiDitherProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiShadeProperty.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiWireframeProperty.h"
#include "engine/scene/NiZBufferProperty.h"

#include <gtest/gtest.h>

#include <functional>

// Pins the numeric type codes and the state that the constructors leave. The codes are written as
// plain numbers so that reordering the enum fails here.
TEST(NiPropertyFlagsTest, ConstructorsAndTypeCodes)
{
    struct Case
    {
        const char* pcWhat;
        // The smart pointer keeps the new property alive for as long as the table exists.
        NiPropertyPtr spProperty;
        int iType;
    };
    const Case akCases[] = {
        {"alpha", new NiAlphaProperty, 0},
        {"dither", new NiDitherProperty, 1},
        {"fog", new NiFogProperty, 2},
        {"material", new NiMaterialProperty, 3},
        {"shade", new NiShadeProperty, 5},
        {"specular", new NiSpecularProperty, 6},
        {"stencil", new NiStencilProperty, 7},
        {"texturing", new NiTexturingProperty, 8},
        {"vertex colour", new NiVertexColorProperty, 9},
        {"wireframe", new NiWireframeProperty, 10},
        {"z-buffer", new NiZBufferProperty, 11},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.spProperty->Type(), kCase.iType) << kCase.pcWhat;

    NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
    // 0xEC: blending off, SRCALPHA over INVSRCALPHA, test off.
    EXPECT_EQ(spAlpha->GetFlags(), 0x00EC);
    // In 0xEC bit 0 is clear, bits 1-4 hold 6 (SRCALPHA) and bits 5-8 hold 7 (INVSRCALPHA).
    EXPECT_FALSE(spAlpha->GetAlphaBlending());
    EXPECT_EQ(spAlpha->GetSrcBlendMode(), NiAlphaProperty::ALPHA_SRCALPHA);
    EXPECT_EQ(spAlpha->GetDestBlendMode(), NiAlphaProperty::ALPHA_INVSRCALPHA);
    EXPECT_EQ(spAlpha->GetTestRef(), 0);
    NiVertexColorPropertyPtr spVertex = new NiVertexColorProperty;
    // Only bit 3 is set, which selects LIGHTING_E_A_D; the source mode in bits 4-5 is 0,
    // SOURCE_IGNORE.
    EXPECT_EQ(spVertex->GetFlags(), 0x0008);
    EXPECT_EQ(spVertex->GetLightingMode(), NiVertexColorProperty::LIGHTING_E_A_D);
    EXPECT_EQ(spVertex->GetSourceMode(), NiVertexColorProperty::SOURCE_IGNORE);
    NiZBufferPropertyPtr spZ = new NiZBufferProperty;
    // 0x0F is test (1) plus write (2) plus function 3, LESSEQUAL, shifted up by two bits (12).
    EXPECT_EQ(spZ->GetFlags(), 0x000F);
    EXPECT_TRUE(spZ->GetZBufferTest());
    EXPECT_TRUE(spZ->GetZBufferWrite());
    EXPECT_EQ(spZ->GetTestFunction(), NiZBufferProperty::TEST_LESSEQUAL);
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    EXPECT_EQ(spMaterial->GetAmbientColor(), NiColor(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(spMaterial->GetDiffuseColor(), NiColor(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(spMaterial->GetSpecularColor(), NiColor(0, 0, 0));
    EXPECT_EQ(spMaterial->GetEmittance(), NiColor(0, 0, 0));
    EXPECT_EQ(spMaterial->GetShineness(), 4.0f);
    EXPECT_EQ(spMaterial->GetAlpha(), 1.0f);
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    EXPECT_EQ(spTexturing->GetApplyMode(), NiTexturingProperty::APPLY_MODULATE);
}

// Runs setters on a chosen start word and compares the whole resulting word, so a setter that
// disturbs a neighbouring field fails as well as one that writes the wrong value.
TEST(NiPropertyFlagsTest, SettersWriteTheirBitsOnly)
{
    struct Case
    {
        const char* pcWhat;
        uint16_t usStart;
        // Takes the start word and returns the word after the change. This common signature lets
        // one table hold cases for different property classes.
        std::function<uint16_t(uint16_t)> fnApply;
        uint16_t usExpected;
    };
    // Turns a change to a typed property into a function from word to word. The inner lambda
    // captures fn by value because the parameter is gone by the time the table calls it.
    auto Alpha = [](std::function<void(NiAlphaProperty&)> fn) {
        return [fn](uint16_t usStart) {
            NiAlphaPropertyPtr sp = new NiAlphaProperty;
            // Replaces the constructor's default word, so the expected value depends only on the
            // start word and the setters.
            sp->SetFlags(usStart);
            fn(*sp);
            return sp->GetFlags();
        };
    };
    // The same adapter as Alpha; there is one for each property class because the change function
    // needs the concrete type to reach its setters.
    auto Stencil = [](std::function<void(NiStencilProperty&)> fn) {
        return [fn](uint16_t usStart) {
            NiStencilPropertyPtr sp = new NiStencilProperty;
            sp->SetFlags(usStart);
            fn(*sp);
            return sp->GetFlags();
        };
    };
    auto ZBuffer = [](std::function<void(NiZBufferProperty&)> fn) {
        return [fn](uint16_t usStart) {
            NiZBufferPropertyPtr sp = new NiZBufferProperty;
            sp->SetFlags(usStart);
            fn(*sp);
            return sp->GetFlags();
        };
    };
    auto Vertex = [](std::function<void(NiVertexColorProperty&)> fn) {
        return [fn](uint16_t usStart) {
            NiVertexColorPropertyPtr sp = new NiVertexColorProperty;
            sp->SetFlags(usStart);
            fn(*sp);
            return sp->GetFlags();
        };
    };
    auto Fog = [](std::function<void(NiFogProperty&)> fn) {
        return [fn](uint16_t usStart) {
            NiFogPropertyPtr sp = new NiFogProperty;
            sp->SetFlags(usStart);
            fn(*sp);
            return sp->GetFlags();
        };
    };
    auto Texturing = [](std::function<void(NiTexturingProperty&)> fn) {
        return [fn](uint16_t usStart) {
            NiTexturingPropertyPtr sp = new NiTexturingProperty;
            sp->SetFlags(usStart);
            fn(*sp);
            return sp->GetFlags();
        };
    };
    const Case akCases[] = {
        // Blending is bit 0: the default word becomes 0xED.
        {"alpha blend", 0x00EC, Alpha([](NiAlphaProperty& k) { k.SetAlphaBlending(true); }), 0x00ED},
        // Source factor in bits 1-4.
        {"alpha source", 0x0000,
         Alpha([](NiAlphaProperty& k) { k.SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHASAT); }), 0x0014},
        // Destination factor in bits 5-8, the rest kept.
        {"alpha dest", 0xFFFF, Alpha([](NiAlphaProperty& k) { k.SetDestBlendMode(NiAlphaProperty::ALPHA_ONE); }),
         0xFE1F},
        // Test on is bit 9, its function bits 10-12.
        {"alpha test", 0x0000, Alpha([](NiAlphaProperty& k) {
             // The test bit gives 0x0200 and TEST_NEVER, 7 in bits 10-12, gives 0x1C00; together
             // they make 0x1E00.
             k.SetAlphaTesting(true);
             k.SetTestMode(NiAlphaProperty::TEST_NEVER);
         }),
         0x1E00},
        // Stencil on, fail / z-fail / pass actions in bits 1-3, 4-6, 7-9.
        {"stencil actions", 0x0000, Stencil([](NiStencilProperty& k) {
             // On is 0x001, INVERT is 5 << 1 = 0x00A, ZERO is 1 << 4 = 0x010 and REPLACE is 2 << 7
             // = 0x100, which add up to 0x011B.
             k.SetStencilOn(true);
             k.SetStencilFailAction(NiStencilProperty::ACTION_INVERT);
             k.SetStencilPassZFailAction(NiStencilProperty::ACTION_ZERO);
             k.SetStencilPassAction(NiStencilProperty::ACTION_REPLACE);
         }),
         0x011B},
        // Draw mode in bits 10-11, test function in bits 12-15.
        {"stencil mode", 0x0000, Stencil([](NiStencilProperty& k) {
             // DRAW_BOTH is 3 << 10 = 0x0C00 and TEST_GREATER is 4 << 12 = 0x4000. The stencil
             // itself stays off, as bit 0 is not touched.
             k.SetDrawMode(NiStencilProperty::DRAW_BOTH);
             k.SetStencilFunction(NiStencilProperty::TEST_GREATER);
         }),
         0x4C00},
        // Z test bit 0 and write bit 1 each on its own; function in bits 2-5.
        {"z write off", 0x000F, ZBuffer([](NiZBufferProperty& k) { k.SetZBufferWrite(false); }), 0x000D},
        {"z function", 0x0003, ZBuffer([](NiZBufferProperty& k) { k.SetTestFunction(NiZBufferProperty::TEST_NEVER); }),
         0x001F},
        // Source mode in bits 4-5: the default word with emissive becomes 0x18.
        {"vertex source", 0x0008,
         Vertex([](NiVertexColorProperty& k) { k.SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE); }), 0x0018},
        {"vertex lighting", 0x0038,
         Vertex([](NiVertexColorProperty& k) { k.SetLightingMode(NiVertexColorProperty::LIGHTING_E); }), 0x0030},
        // Fog on in bit 0, the function in bits 1-2.
        {"fog", 0x0000, Fog([](NiFogProperty& k) {
             // The on bit is 1 and FOG_RANGE_SQ is 1 << 1 = 2, so the word becomes 3.
             k.SetFog(true);
             k.SetFogFunction(NiFogProperty::FOG_RANGE_SQ);
         }),
         0x0003},
        // The apply mode in bits 1-3 keeps the decal count.
        {"apply mode", 0x0024,
         Texturing([](NiTexturingProperty& k) { k.SetApplyMode(NiTexturingProperty::APPLY_REPLACE); }), 0x0020},
    };
    // In the last case 0x0024 holds apply mode 2 (0x04) and decal count 2 (0x20). REPLACE is 0, so
    // only the mode's bits are cleared and 0x0020 remains.
    for (const Case& kCase : akCases)
        EXPECT_EQ(kCase.fnApply(kCase.usStart), kCase.usExpected) << kCase.pcWhat;
}

// Checks the properties whose state is a single on/off switch, first as constructed and then
// through their setters.
TEST(NiPropertyFlagsTest, SwitchPropertiesUseBitZero)
{
    NiDitherPropertyPtr spDither = new NiDitherProperty;
    NiShadePropertyPtr spShade = new NiShadeProperty;
    NiSpecularPropertyPtr spSpecular = new NiSpecularProperty;
    NiWireframePropertyPtr spWire = new NiWireframeProperty;
    // Smooth shading on; the others off, as the device starts.
    EXPECT_FALSE(spDither->GetDithering());
    EXPECT_TRUE(spShade->GetSmooth());
    EXPECT_FALSE(spSpecular->GetSpecular());
    EXPECT_FALSE(spWire->GetWireframe());
    // Bit 8 is set beforehand to show that the switch leaves the other bits alone: 0x0100 becomes
    // 0x0101.
    spWire->SetFlags(0x0100);
    spWire->SetWireframe(true);
    EXPECT_EQ(spWire->GetFlags(), 0x0101);
    // Starts from the default word, so this also shows that no other bit remains once smooth
    // shading is off.
    spShade->SetSmooth(false);
    EXPECT_EQ(spShade->GetFlags(), 0x0000);
}

TEST(NiPropertyFlagsTest, MaterialRevisionCountsChanges)
{
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    // The counts are compared with this value, so the test does not depend on where the counter
    // starts.
    uint32_t uiStart = spMaterial->GetRevisionID();
    spMaterial->SetDiffuseColor(NiColor(1, 0, 0));
    spMaterial->SetAlpha(0.5f);
    spMaterial->SetAmbientColor(NiColor(0, 1, 0));
    spMaterial->SetSpecularColor(NiColor(0, 0, 1));
    spMaterial->SetEmittance(NiColor(1, 1, 1));
    spMaterial->SetShineness(8.0f);
    // Six setters were called, and each must raise the counter once. Anything that compares
    // revisions to notice a changed material relies on this.
    EXPECT_EQ(spMaterial->GetRevisionID(), uiStart + 6);
    spMaterial->IncRevisionID();
    EXPECT_EQ(spMaterial->GetRevisionID(), uiStart + 7);
}

// Follows one texturing property through its base map, decals and bump map. The steps build on
// each other: the later map counts depend on the decals set earlier.
TEST(NiPropertyFlagsTest, TexturingMapsAndTheirFlags)
{
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    // No base map exists until a setter needs one, so readers must be ready for null.
    EXPECT_EQ(spTexturing->GetBaseMap(), nullptr);
    // The base map is made on first use with set 0, wrap in both directions, bilinear.
    EXPECT_TRUE(spTexturing->SetBaseMapFilter(NiTexturingProperty::FILTER_NEAREST));
    ASSERT_NE(spTexturing->GetBaseMap(), nullptr);
    // Wrapping in both directions is 3 << 12 = 0x3000; the nearest filter and set 0 add nothing.
    EXPECT_EQ(spTexturing->GetBaseMap()->GetFlags(), 0x3000);
    EXPECT_TRUE(spTexturing->SetBaseMapWrap(NiTexturingProperty::CLAMP_S_WRAP_T));
    // CLAMP_S_WRAP_T is 1 << 12, and the filter and set fields stay 0.
    EXPECT_EQ(spTexturing->GetBaseMap()->GetFlags(), 0x1000);
    NiTexturingProperty::Map kMap(nullptr, 3, NiTexturingProperty::WRAP_S_WRAP_T, NiTexturingProperty::FILTER_BILERP);
    // Set in bits 0-7, filter in bits 8-11, clamp in bits 12-13.
    EXPECT_EQ(kMap.GetFlags(), 0x3103);
    kMap.SetFilterMode(NiTexturingProperty::FILTER_BILERP_MIPNEAREST);
    // The filter field goes from 1 to 5 (0x0100 to 0x0500), while set 3 and the clamp mode 3 are
    // kept.
    EXPECT_EQ(kMap.GetFlags(), 0x3503);

    // Decals count in bits 4-11.
    EXPECT_TRUE(spTexturing->SetDecalMap(0, new NiTexturingProperty::Map));
    EXPECT_TRUE(spTexturing->SetDecalMap(2, new NiTexturingProperty::Map));
    // Slot 1 is empty, so this counts the filled decal slots and not the highest index.
    EXPECT_EQ(spTexturing->GetDecalMapCount(), 2u);
    // The mask is needed because the apply mode shares this word; two decals give 2 << 4 = 0x0020.
    EXPECT_EQ(spTexturing->GetFlags() & NiTexturingProperty::DECAL_COUNT_MASK, 0x0020);
    // Unlike the decal count, the map count includes empty slots. Six slots come before the
    // decals, so a last decal at index 2 gives 6 + 3 = 9.
    EXPECT_EQ(spTexturing->GetMapCount(), 9u);
    EXPECT_TRUE(spTexturing->SetDecalMap(2, nullptr));
    EXPECT_EQ(spTexturing->GetDecalMapCount(), 1u);
    // Clearing decal 2 also drops the empty slot 1 behind it, which leaves 6 + 1 = 7.
    EXPECT_EQ(spTexturing->GetMapCount(), 7u);

    // The bump slot answers only a bump map.
    EXPECT_TRUE(spTexturing->SetBumpMap(new NiTexturingProperty::BumpMap));
    ASSERT_NE(spTexturing->GetBumpMap(), nullptr);
    // A default bump map starts with 0.5 in this matrix entry.
    EXPECT_EQ(spTexturing->GetBumpMap()->GetBumpMat00(), 0.5f);
    EXPECT_TRUE(spTexturing->SetMap(NiTexturingProperty::BUMP_INDEX, new NiTexturingProperty::Map));
    // The slot does hold a map, but a plain one, so the typed getter answers null. Code that wants
    // whatever is in the slot cannot use this getter.
    EXPECT_EQ(spTexturing->GetBumpMap(), nullptr);
    // A slot past the array's largest size is refused and the map stays the caller's.
    NiTexturingProperty::Map* pkFar = new NiTexturingProperty::Map;
    EXPECT_FALSE(spTexturing->SetMap(0xFFFF, pkFar));
    // The refused map was never handed over, so the test must free it. The accepted maps above are
    // not deleted here, because the property took them.
    delete pkFar;
}
