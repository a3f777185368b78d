/*
 * Notes the first stopping signal in a global that received() reads. The constructor saves the old
 * actions in g_before and the destructor restores them, so only one instance may live at a time.
 */
#include "runner/stop_signals.h"

#include <signal.h>

#include <csignal>

namespace {

constexpr int kStopping[] = {SIGINT, SIGTERM, SIGHUP};

// All the handler may touch: one word, written once.
volatile std::sig_atomic_t g_received = 0;
struct sigaction g_before[3];

extern "C" void noteSignal(int signal) {
    if (g_received == 0) g_received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls carry on after the handler.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kStopping[i], &action, &g_before[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) ::sigaction(kStopping[i], &g_before[i], nullptr);
}

int StopSignals::received() { return g_received; }
