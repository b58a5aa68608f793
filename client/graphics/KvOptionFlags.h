#pragma once
// The program-wide switches the world renderer reads every frame from the game options.

// "Fog", "Glow", "DrawSky", "WindowQuake": true only for the value "true".
bool KvIsOptionOn(const char* pcKey);
