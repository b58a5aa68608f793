#pragma once
// The NSF compiler: ParseNSFFile and the lexer's input, the error report, and the actions the
// grammar (NSFParser.y) calls. The actions share one library-wide parse state: the shader,
// implementation, pass, stage, constant map and state group being filled, the float lists of
// the last numbers read, and the pending state entry. Texts handed to an action are the
// action's to free.

#include <cstdint>

// -1 for a null path or a file that cannot be read, 0 after a parse without errors, else the
// number of errors. Fills the parsed-shader list (NSFParsedShader.h).
int32_t ParseNSFFile(const char* pcPath);
// The same over a source in memory, with the name used in messages.
int32_t ParseNSFSource(const char* pcName, const unsigned char* pucSource, uint32_t uiLength);
void ResetNSFLexer();
void FreeNSFLexerBuffer();
// Counts an error and reports it with the token read last and its line.
void ReportParseError(const char* pcMessage);

// The lexer (NSFLexer.cpp).
void NSFLexerBegin(const unsigned char* pucSource, uint32_t uiLength);
const char* NSFLexerLastText();
uint32_t NSFLexerLine();
// Set when the lexer met an input it cannot go on with (an unterminated comment, no memory).
bool NSFLexerFailed();
// Reads the rest of the input after a syntax error (texts freed), still following comments.
void NSFLexerDrain();
// Token texts: freed one by one, or all that a parse left.
void NSFFreeTokenText(char* pcText);
void NSFFreeAllTokenTexts();
// Notes of the driver's error report.
void NSFNoteSyntaxError();
void NSFNoteStackOverflow();

// Texts.
char* NSFEmptyText();
void NSFFreeText(char* pcText);
char* NSFJoinQuotes(char* pcFirst, char* pcNext);
uint32_t NSFFloatBits(float fValue);

// Shader level.
void NSFBeginShader(char* pcName);
void NSFSetShaderDescription(char* pcDescription);
void NSFEndShader(char* pcName);
void NSFClearLists();
void NSFAddFloats(const float* pfValues, unsigned int uiCount);
void NSFSetRange(bool bRange);
void NSFRangeInts(int32_t iLow, int32_t iHigh);
void NSFRangeFloats(const float* pfLow, const float* pfHigh, unsigned int uiCount);
void NSFBeginAttributes(bool bGlobal);
void NSFEndAttributes();
void NSFAttributeBool(char* pcName, bool bHidden, bool bValue);
void NSFAttributeUnsigned(char* pcName, bool bHidden, int32_t iValue);
void NSFAttributeFloat(char* pcName, bool bHidden, float fValue);
void NSFAttributePoint(char* pcName, bool bHidden, unsigned int uiCount);
void NSFAttributeMatrix(char* pcName, bool bHidden, unsigned int uiCount);
void NSFAttributeColor(char* pcName, bool bHidden);
void NSFAttributeTexture(char* pcName, bool bHidden, int32_t iSlot, char* pcPath);
void NSFBeginObjects(bool bOpen);
void NSFAddObject(char* pcName, uint32_t uiType, int32_t iIndex);
void NSFBeginPackingDef(char* pcName);
void NSFEndPackingDef(char* pcName);
void NSFSelectPackingDef(char* pcName);
void NSFSetStream(int32_t iStream);
void NSFSetFixedFunction(bool bFixed);
void NSFAddPackingEntry(int32_t iRegister, uint32_t uiInput, uint32_t uiType, uint32_t uiTesselator, uint32_t uiUsage,
                        int32_t iUsageIndex);
void NSFBeginUserData(char* pcName);
void NSFEndUserData(char* pcName);
void NSFUserDataInt(char* pcName, int32_t iValue);
void NSFUserDataBool(char* pcName, bool bValue);
void NSFUserDataFloats(char* pcName);
void NSFUserDataText(char* pcName, char* pcText);

// Implementation level.
void NSFBeginImplementation(char* pcName);
void NSFSetImplementationDescription(char* pcDescription);
void NSFEndImplementation(char* pcName);
void NSFSetClassName(char* pcName);
void NSFBeginPass();
void NSFEndPass(char* pcName);
void NSFBeginRequirements();
void NSFEndRequirements();
void NSFRequireVSVersion(uint32_t uiVersion);
void NSFRequirePSVersion(uint32_t uiVersion);
void NSFRequireUserVersion(uint32_t uiVersion);
void NSFRequirePlatform(uint32_t uiPlatforms);
uint32_t NSFPlatformFlag(char* pcName);
void NSFRequireBones(int32_t iBones);
void NSFRequireBinormalTangent(uint32_t uiMethod);
uint32_t NSFDeprecatedBinormalTangent();
void NSFRequireFlag(char* pcName, bool bValue);
void NSFBeginRenderStates();
void NSFEndRenderStates();
void NSFStoreRenderState(bool bSave);
void NSFRenderStateValue(char* pcState, uint32_t uiValue);
void NSFRenderStateAttribute(char* pcState, char* pcAttribute);
void NSFRenderStateNamed(char* pcState, char* pcValue);
void NSFProgramFile(bool bPixel, char* pcFile, bool bBothPlatforms);
void NSFProgramEntry(bool bPixel, char* pcEntry);
void NSFProgramTarget(bool bPixel, char* pcTarget);
void NSFProgramSoftwareVP(bool bSoftware);
void NSFSetPlatforms(uint32_t uiPlatforms);
void NSFBeginConstantMap(bool bPixel);
void NSFEndConstantMap();
void NSFBeginPlatformBlock();
void NSFEndPlatformBlock();
void NSFDefinedBones(const char* pcKey, int32_t iRegister, char* pcVariable, int32_t iA, int32_t iB, uint32_t uiRows,
                     uint32_t uiCalc);
void NSFDefined(char* pcName, int32_t iRegister, char* pcVariable, int32_t iExtra);
void NSFObjectEntry(char* pcObject, char* pcMapping, int32_t iRegister, char* pcVariable);
void NSFAttributeEntry(char* pcName, int32_t iRegister, int32_t iCount, int32_t iExtra);
void NSFConstantEntry(char* pcName, int32_t iRegister, int32_t iCount);
void NSFGlobalEntry(char* pcName, int32_t iRegister, int32_t iCount);
void NSFOperatorEntry(char* pcKey, int32_t iRegister, int32_t iCount, char* pcFirst, uint32_t uiOperator,
                      char* pcSecond, bool bInverse, bool bTranspose);
bool AddGlobalAttributeToConstantMap(const char* pcName, uint32_t uiRegister, uint32_t uiCount);
bool SetupOperatorEntry(const char* pcKey, uint32_t uiRegister, uint32_t uiCount, const char* pcFirst,
                        uint32_t uiOperator, const char* pcSecond, bool bInverse, bool bTranspose);
void NSFBeginStage(int32_t iStage, bool bStage);
void NSFEndStage(char* pcName);
void NSFStageTextureMap(uint32_t uiMap);
void NSFStageTextureDecal(int32_t iDecal);
void NSFStageTextureNamed(char* pcName);
void NSFPendState(uint32_t uiState, uint32_t uiValue);
void NSFNoPendingState(char* pcAttribute);
void NSFStoreStageState(bool bSave);
void NSFDeprecatedStageConstant();
void NSFTexCoordUseMapIndex(uint32_t uiMode);
void NSFTransformFlags(uint32_t uiFlags);
void NSFTransformGlobal(uint32_t uiOption, char* pcName);
void NSFTransformConstant(uint32_t uiOption);
void NSFStoreSamplerState(bool bSave);
void NSFSamplerChoice(uint32_t uiState, uint32_t uiValue, const char* pcKeyword);
void NSFSamplerAddressW(uint32_t uiValue);
void NSFDeprecatedSampler(const char* pcKeyword);
uint32_t NSFUseMapValue();
