#pragma once
// The transport's poll step, which the application runs once a frame or in an endless loop:
// one heartbeat over every socket, then the due tasks, then the clock.

typedef int (*qnt_mainloop_fn)(int last);

void qnt_poll(void);
// Polls until the main-loop callback returns non-zero (it gets its previous result, 0 the
// first time); that value.
int qnt_mainloop(void);
void qnt_set_mainloop_callback(qnt_mainloop_fn function);
// QNT_E_NOT_SUPPORTED, also as the last error.
int qnt_not_supported(void);
