/*
 * Keeps the first quitting signal in a flag for the main loop to poll; the handler only sets it,
 * since little else is permitted inside a signal handler.
 */
#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

void noteSignal(int signal) {
    if (received == 0) received = signal;
}

}  // namespace

void catchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int quitSignalReceived() { return received; }

void resetQuitSignal() { received = 0; }

}  // namespace engine
