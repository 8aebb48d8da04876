#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace Reliability {

// A program run with its standard output and standard error together on one pipe, in this
// process's environment with the variables of `env` ("NAME=value") set over it. Killed and
// reaped when it goes, if it still runs.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}) {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = env;
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& set : env) {
                replaced = replaced || set.substr(0, set.find('=')) == name;
            }
            if (!replaced) {
                variables.push_back(entry);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        if (spawned != 0) {
            pid = -1;
            close(out);
            throw std::runtime_error("cannot start " + args[0]);
        }
    }
    ~ChildProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
        close(out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Everything it writes until it closes its output (ends, normally).
    std::string ReadAll() {
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) {
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }
    // The same, giving up when `seconds` have passed; false then.
    bool ReadAllWithin(double seconds, std::string& all) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        char buffer[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd ready{out, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0) {
                return true;
            }
            all.append(buffer, static_cast<std::size_t>(n));
        }
    }
    void Kill() { kill(pid, SIGKILL); }
    void Signal(int signal) { kill(pid, signal); }
    // The wait status, and the peak resident memory in kilobytes.
    int Wait(long& peakKilobytes) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        pid = -1;
        peakKilobytes = usage.ru_maxrss;
        return status;
    }
    // The wait status.
    pid_t Pid() const { return pid; }

    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
    int out = -1;
};

// A run to its end: the exit status (-1 when a signal ended it) and everything it wrote.
struct Finished {
    int exitStatus = -1;
    std::string output;
};

inline Finished RunToEnd(const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}) {
    ChildProcess child(args, env);
    Finished finished;
    finished.output = child.ReadAll();
    const int status = child.Wait();
    finished.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

// A run within a time limit: killed when it takes longer. Its exit status (-1 when a signal
// ended it), what it wrote, its peak resident memory and whether it ran out of time.
struct Measured {
    int exitStatus = -1;
    std::string output;
    long peakKilobytes = 0;
    bool timedOut = false;
};

inline Measured RunWithin(double seconds, const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}) {
    ChildProcess child(args, env);
    Measured measured;
    measured.timedOut = !child.ReadAllWithin(seconds, measured.output);
    if (measured.timedOut) {
        child.Kill();
    }
    const int status = child.Wait(measured.peakKilobytes);
    measured.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return measured;
}

}  // namespace Reliability
