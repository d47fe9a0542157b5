// The signals that ask a program to end: SIGTERM (the system shutting down, kill), SIGINT
// (Ctrl+C) and SIGHUP (the terminal closed, the session logged out). Once caught, each only
// notes that it came; the main loop sees the note at its next frame and quits the way the
// player's own quit does, so the level is saved once and the exit status tells whether that
// worked. Signals after the first change nothing: the save already under way is not cut
// short.
#pragma once

namespace engine {

// Replaces the default handling (which ends the process at once, unsaved) of the three
// signals for the rest of the process.
void catchQuitSignals();
// The first quitting signal caught, 0 when none has come.
int quitSignalReceived();
// Tests: forget a signal noted.
void resetQuitSignal();

}  // namespace engine
