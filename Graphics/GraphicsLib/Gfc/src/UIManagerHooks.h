#pragma once
// Installs the UI manager into the application shell, which does not link it: start-up and shutdown, the
// frame step, the focus query, the UI sound switch, the one-byte event of "DrawGFC" and the screen fades of
// "FadeInOut".

void InstallUIManagerHooks();
