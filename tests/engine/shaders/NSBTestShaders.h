#pragma once
// Shaders built in code for the shader tests, the fuzz seeds and the benchmark: every attribute
// type with and without ranges, packing definitions, implementations with requirements, render
// states, constant maps, passes with stages, and user data at shader, implementation and pass
// level.

#include "engine/shaders/NSBShader.h"

NSBShaderPtr NSBMakeTestShader(const char* pcName);
