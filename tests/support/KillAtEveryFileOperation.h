#pragma once
// Runs an action in a child process that is killed before its k-th file operation, for every k
// from 1 to one past the number of operations the action makes (the last run is not killed), so
// that a test can check the stores after every possible crash of the action.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/storage/FaultInjection.h"

namespace loam::test {

// `prepare` (in the parent, between runs) puts the stores back to the state before the action;
// `act` (in the child) starts the game and makes the action, arming nothing itself; `check` (in
// the parent) starts the game again and looks at the stores. Returns the number of runs.
inline int KillAtEveryFileOperation(const std::function<void()>& prepare,
                                    const std::function<void(const std::function<void()>& arm)>& act,
                                    const std::function<void(int k, int total)>& check) {
    // Dry run: how many file operations the action makes once armed.
    prepare();
    int total = 0;
    act([&total] { FaultInjection::SetHook([&total](FileOp) { ++total; }); });
    FaultInjection::Clear();
    FaultInjection::SetHook({});
    EXPECT_GT(total, 0);
    for (int k = 1; k <= total + 1; ++k) {
        SCOPED_TRACE("killed before file operation " + std::to_string(k) + " of " + std::to_string(total));
        prepare();
        const pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            return k - 1;
        }
        if (pid == 0) {
            int seen = 0;
            act([&seen, k] {
                FaultInjection::SetHook([&seen, k](FileOp) {
                    if (++seen == k) raise(SIGKILL);
                });
            });
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        check(k, total);
    }
    return total + 1;
}

}  // namespace loam::test
