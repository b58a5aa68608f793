#include "tests/engine/shaders/NSBTestShaders.h"

#include "engine/shaders/NSBAttribute.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBTextureStage.h"

NSBShaderPtr NSBMakeTestShader(const char* pcName)
{
    NSBShaderPtr spShader = new NSBShader;
    spShader->SetName(pcName);
    spShader->SetDescription("A shader made in code");

    NSBAttributeList* pkAttributes = spShader->GetAttributeList();
    const float afP4[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    const float afLow[4] = {0.0f, 0.5f, 1.0f, 1.5f};
    const float afHigh[4] = {8.0f, 9.0f, 10.0f, 11.0f};
    float afM4[16];
    for (int i = 0; i < 16; ++i)
        afM4[i] = static_cast<float>(i) * 0.25f;
    pkAttributes->AddAttribDesc_Bool("Shiny", nullptr, false, true);
    pkAttributes->AddAttribDesc_String("Label", nullptr, true, "brass", 32);
    pkAttributes->AddAttribDesc_UnsignedInt("Count", nullptr, false, 5, 1, 10);
    pkAttributes->AddAttribDesc_UnsignedInt("Plain", nullptr, false, 7, 0, 0);
    pkAttributes->AddAttribDesc_Float("Gloss", nullptr, false, 0.5f, 0.0f, 1.0f);
    pkAttributes->AddAttribDesc_Point2("UV", nullptr, false, afP4, afLow, afHigh);
    pkAttributes->AddAttribDesc_Point3("Dir", nullptr, false, afP4, nullptr, nullptr);
    pkAttributes->AddAttribDesc_Point4("Wave", nullptr, false, afP4, afLow, afHigh);
    pkAttributes->AddAttribDesc_Matrix3("Basis", nullptr, false, afM4);
    pkAttributes->AddAttribDesc_Matrix4("Xform", nullptr, false, afM4);
    pkAttributes->AddAttribDesc_Color("Tint", nullptr, false, afP4, afLow, afHigh);
    pkAttributes->AddAttribDesc_ColorA("Glow", nullptr, false, afP4, nullptr, nullptr);
    pkAttributes->AddAttribDesc_Texture("Detail", nullptr, false, 3, "Textures/detail.dds");
    NSBAttribute* pkArray = pkAttributes->CreateAttribute("Weights", NSBAttributeValue::ATTRIB_ARRAY, false);
    pkArray->SetValue_Array(afM4, NSBAttributeValue::ATTRIB_POINT2, 8, 2);
    pkArray->SetRange_Array(afLow, afHigh);
    pkArray->SetRanged(true);
    spShader->GetGlobalAttributeList()->AddAttribDesc_Matrix4("WorldToLight", nullptr, false, afM4);

    NSBPackingDef* pkDef = spShader->GetPackingDef("Skinned", true);
    pkDef->AddPackingEntry(0, 0, 0, 2, 0, 14, 0);
    pkDef->AddPackingEntry(0, 3, 3, 2, 0, 14, 0);
    pkDef->AddPackingEntry(1, 7, 0x80000002, 3, 1, 5, 1);
    NSBPackingDef* pkFixed = spShader->GetPackingDef("Fixed", true);
    pkFixed->SetFixedFunction(true);
    pkFixed->AddPackingEntry(0, 0, 0, 2, 0, 14, 0);

    NSBUserDefinedDataSetPtr spShaderData = new NSBUserDefinedDataSet;
    const int32_t iValue = -12;
    spShaderData->GetBlock("Game", true)->AddEntry("Layer", 0x30000003, 4, 4, &iValue, true);
    spShaderData->GetBlock("Game", false)->AddEntry("Tag", 0x30000002, 3, 3, "abc", true);
    spShader->SetUserDefinedDataSet(spShaderData);

    NSBImplementation* pkBest = spShader->GetImplementation("Best", true, 0);
    pkBest->SetDescription("Shader model 2");
    pkBest->SetShaderClassName("");
    pkBest->SetPackingDef("Skinned");
    NSBRequirements* pkRequirements = pkBest->GetRequirements();
    pkRequirements->SetPSVersion(0xFFFF0200);
    pkRequirements->SetVSVersion(0xFFFE0200);
    pkRequirements->SetPlatformFlags(2);
    pkRequirements->SetBonesPerPartition(20);
    pkRequirements->SetBoneMatrixRegisters(3);
    pkRequirements->SetBoneCalcMethod(1);
    pkRequirements->SetBinormalTangentMethod(0x1000);
    pkRequirements->SetSoftwareVPAcceptable(true);
    pkBest->GetRenderStateGroup()->SetState(6, 5, true, false);
    pkBest->GetRenderStateGroup()->SetState(13, 1, false, false);
    const float afConstant[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    pkBest->GetVertexConstantMap()->AddEntry("Bias", 0x10000000, 0, 8, 1, nullptr, 16, 4, afConstant, true);
    pkBest->GetVertexConstantMap()->AddPlatformEntry(10, "Light", 0x60000200, 0, 9, 1, nullptr, 0, 0, nullptr, false);
    pkBest->GetPixelConstantMap()->AddEntry("Time", 0x20000000, 0, 0xFFFFFFFF, 1, "g_fTime", 0, 0, nullptr, false);
    NSBUserDefinedDataSetPtr spImplementationData = new NSBUserDefinedDataSet;
    const float fScale = 2.5f;
    spImplementationData->GetBlock("Tuning", true)->AddEntry("Scale", 0x30000004, 4, 4, &fScale, true);
    pkBest->SetUserDefinedDataSet(spImplementationData);

    NSBPass* pkPass = pkBest->GetPass(0, true);
    pkPass->SetName("Main");
    pkPass->SetVertexProgramFileDX9("Shaders/Skin.hlsl");
    pkPass->SetVertexProgramFileXenon("Shaders/Skin.hlsl");
    pkPass->SetVertexEntryPoint("Main");
    pkPass->SetVertexShaderTarget("vs_2_0");
    pkPass->SetPixelProgramFileDX9("Skin.psh");
    pkPass->GetRenderStateGroup()->SetState(8, 0, false, false);
    pkPass->GetVertexConstantMap()->AddEntry("BoneMatrix3", 0x20000000, 0x1E0000, 20, 90, nullptr, 0, 0, nullptr, false);
    NSBTextureStage* pkStage = pkPass->GetStage(1, true);
    pkStage->SetName("Base");
    pkStage->SetTextureFlags(0x10200000);
    pkStage->SetObjTextureFlags(0x0601);
    pkStage->SetTextureTransformFlags(0x10000001);
    pkStage->SetGlobalName("WorldToLight");
    pkStage->SetUseTextureTransformation(true);
    pkStage->GetTextureStageGroup()->SetState(0, 3, false, false);
    pkStage->GetSamplerGroup()->SetState(4, 0x7FFFFFFF, true, true);
    NSBUserDefinedDataSetPtr spPassData = new NSBUserDefinedDataSet;
    const bool bFlag = true;
    spPassData->GetBlock("Pass", true)->AddEntry("Flag", 0x30000001, 1, 1, &bFlag, true);
    pkPass->SetUserDefinedDataSet(spPassData);

    NSBImplementation* pkFallback = spShader->GetImplementation("Fallback", true, 2);
    pkFallback->GetRequirements()->SetPSVersion(0xFFFF0101);
    NSBPass* pkFixedPass = pkFallback->GetPass(0, true);
    pkFixedPass->GetStage(0, true)->SetTextureFlags(0x00200000);
    pkFallback->GetPass(2, true)->SetPixelProgramFileDX9("Plain.psh");
    for (uint32_t ui = 0; ui < 3; ++ui) {
        if (NSBImplementation* pkImplementation = spShader->GetImplementationAt(ui))
            spShader->AddPixelShaderVersion(pkImplementation->GetRequirements()->GetPSVersion());
    }
    return spShader;
}
