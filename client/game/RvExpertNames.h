#pragma once
// The name of an expert class, from the client message table.

#include <cstdint>
#include <string>

// Client text 10070 + class for classes 0-58, text 10129 for any other value.
void GetExpertName(std::string& kOut, int32_t iClass);
