#pragma once
// The binary shader library's start-up in the application. InitShaderLibrary (called from the
// application's initialisation) picks the shader folder by the hardware's pixel-shader version
// ("Shaders/00" below 1.1, "Shaders/11" below 2.0, else "Shaders") under the test-data path,
// makes it a shader-program directory and loads the library "NSBShaderLibDX921VC71.nl9" from
// its NSB files. LoadShaderLibraries, which the client does not call, first compiles the NSF
// sources below WBT_SHADER_LIBRARY_PATH "/data" and "/data/dx9" and then loads those folders.
// Failures go to the error callback with the text and "ERROR".

class NiDX9Renderer;

typedef void (*RvShaderErrorCallback)(const char* pcText, const char* pcCaption);

// The folder for a pixel-shader version token.
const char* RvShaderFolderForVersion(unsigned int uiPixelShaderVersion);

bool InitShaderLibrary(NiDX9Renderer* pkRenderer, RvShaderErrorCallback pfnError);
bool LoadShaderLibraries(RvShaderErrorCallback pfnError);
