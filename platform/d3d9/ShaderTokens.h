#pragma once
// The token format of vertex and pixel shader byte code, shared by the device's translator and
// D3DX's assembler.
//   version token: 0xFFFE0000 (vertex) or 0xFFFF0000 (pixel) | major << 8 | minor
//   instruction:   opcode in bits 0-15, its controls in 16-23, from version 2 on its length in
//                  24-27; bit 28 predicated, bit 30 co-issued (pixel 1.x)
//   parameter:     bit 31 set; register number 0-10, type in 28-30 and 11-12, relative 13;
//                  destination: write mask 16-19, modifiers 20-23, shift 24-27 (1.x);
//                  source: swizzle 16-23 (two bits a component), modifier 24-27
//   comment:       0xFFFE | length << 16, then that many DWORDs; end: 0x0000FFFF

#include <windows.h>

#include <cstdint>

namespace plat::d3d9::shader {

enum Opcode : uint32_t
{
    kNop = 0,
    kMov = 1,
    kAdd = 2,
    kSub = 3,
    kMad = 4,
    kMul = 5,
    kRcp = 6,
    kRsq = 7,
    kDp3 = 8,
    kDp4 = 9,
    kMin = 10,
    kMax = 11,
    kSlt = 12,
    kSge = 13,
    kExp = 14,
    kLog = 15,
    kLit = 16,
    kDst = 17,
    kLrp = 18,
    kFrc = 19,
    kM4x4 = 20,
    kM4x3 = 21,
    kM3x4 = 22,
    kM3x3 = 23,
    kM3x2 = 24,
    kCall = 25,
    kCallNz = 26,
    kLoop = 27,
    kRet = 28,
    kEndLoop = 29,
    kLabel = 30,
    kDcl = 31,
    kPow = 32,
    kCrs = 33,
    kSgn = 34,
    kAbs = 35,
    kNrm = 36,
    kSinCos = 37,
    kRep = 38,
    kEndRep = 39,
    kIf = 40,
    kIfc = 41,
    kElse = 42,
    kEndIf = 43,
    kBreak = 44,
    kBreakc = 45,
    kMova = 46,
    kDefB = 47,
    kDefI = 48,
    kTexCoord = 64,
    kTexKill = 65,
    kTex = 66,
    kTexBem = 67,
    kTexBemL = 68,
    kTexReg2Ar = 69,
    kTexReg2Gb = 70,
    kTexM3x2Pad = 71,
    kTexM3x2Tex = 72,
    kTexM3x3Pad = 73,
    kTexM3x3Tex = 74,
    kTexM3x3Spec = 76,
    kTexM3x3VSpec = 77,
    kExpP = 78,
    kLogP = 79,
    kCnd = 80,
    kDef = 81,
    kTexReg2Rgb = 82,
    kTexDp3Tex = 83,
    kTexM3x2Depth = 84,
    kTexDp3 = 85,
    kTexM3x3 = 86,
    kTexDepth = 87,
    kCmp = 88,
    kBem = 89,
    kDp2Add = 90,
    kDsx = 91,
    kDsy = 92,
    kTexLdd = 93,
    kSetP = 94,
    kTexLdl = 95,
    kBreakP = 96,
    kPhase = 0xFFFD,
    kComment = 0xFFFE,
    kEnd = 0xFFFF,
};

enum RegisterType : uint32_t
{
    kTemp = 0,
    kInput = 1,
    kConst = 2,
    kAddress = 3, // vertex shaders; kTexture in pixel shaders
    kTexture = 3,
    kRastOut = 4,
    kAttrOut = 5,
    kTexCrdOut = 6, // vertex shaders below 3.0; kOutput from 3.0
    kOutput = 6,
    kConstInt = 7,
    kColorOut = 8,
    kDepthOut = 9,
    kSampler = 10,
    kConst2 = 11,
    kConst3 = 12,
    kConst4 = 13,
    kConstBool = 14,
    kLoopCounter = 15,
    kTempFloat16 = 16,
    kMiscType = 17,
    kLabelRegister = 18,
    kPredicate = 19,
};

enum SourceModifier : uint32_t
{
    kNone = 0,
    kNegate = 1,
    kBias = 2,
    kBiasNegate = 3,
    kSign = 4,
    kSignNegate = 5,
    kComplement = 6,
    kTimes2 = 7,
    kTimes2Negate = 8,
    kDivideZ = 9,
    kDivideW = 10,
    kAbsolute = 11,
    kAbsoluteNegate = 12,
    kNot = 13,
};

inline constexpr DWORD kSaturate = 1; // destination modifier bits (20-23)
inline constexpr DWORD kPartialPrecision = 2;
inline constexpr DWORD kCentroid = 4;
inline constexpr DWORD kTexLdProject = 1; // controls of texld (bits 16-23)
inline constexpr DWORD kTexLdBias = 2;
inline constexpr DWORD kPredicated = 0x10000000;
inline constexpr DWORD kCoIssue = 0x40000000;
inline constexpr DWORD kRelative = 0x2000;
inline constexpr DWORD kIdentitySwizzle = 0xE4; // x y z w

// Sampler kinds of a dcl of a sampler (bits 27-30 of its first token).
inline constexpr DWORD kSampler2d = 2;
inline constexpr DWORD kSamplerCube = 3;
inline constexpr DWORD kSamplerVolume = 4;

inline constexpr DWORD RegisterTypeOf(DWORD token)
{
    return ((token >> 28) & 7) | ((token >> 8) & 0x18);
}
inline constexpr DWORD RegisterToken(DWORD type, DWORD number)
{
    return 0x80000000u | ((type & 7) << 28) | ((type & 0x18) << 8) | (number & 0x7FF);
}

// The assembler's name of an opcode ("texld", "m4x4", ...); "" for none.
const char* OpcodeName(DWORD opcode, bool pixel, DWORD major, DWORD minor);

} // namespace plat::d3d9::shader
