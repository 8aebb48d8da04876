/*
 * Blocks SIGINT and SIGTERM and gives them to one detached thread that waits in sigwait, so the
 * stop request runs as ordinary code and not inside a signal handler.
 */
#include "app/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

std::atomic<int> received{0};

void Announce(int signal) {
    // Only async-signal-safe calls from here on: the main thread may hold any lock.
    const char* name = signal == SIGINT ? "SIGINT" : "SIGTERM";
    const char head[] = "matchsticks: stopped by ";
    const char tail[] = "\n";
    (void)!::write(STDERR_FILENO, head, sizeof head - 1);
    (void)!::write(STDERR_FILENO, name, std::strlen(name));
    (void)!::write(STDERR_FILENO, tail, sizeof tail - 1);
}

}  // namespace

void StopSignals::Install(std::function<void()> askToStop) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // New threads inherit this mask; a thread started earlier would still take the signal with its
    // default action.
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) {
        return;  // the default actions stay: they end the program at once
    }
    std::thread([set, askToStop = std::move(askToStop)] {
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {
        }
        received.store(signal);
        if (askToStop) {
            askToStop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(GraceMilliseconds));
        // The exit status follows the shell convention: SIGINT (2) gives 130, SIGTERM (15) gives
        // 143. _exit skips static destructors and exit handlers, which could block.
        Announce(signal);
        ::_exit(128 + signal);
    }).detach();
}

int StopSignals::Received() {
    return received.load();
}
