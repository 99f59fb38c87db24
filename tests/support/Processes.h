#pragma once

// Other processes for tests that need them: two programs on one data folder, a copy of the game that
// must refuse to start, a child killed while it saves.
//
// A child is either the game itself (gamePath()) or this very test program running one of its own
// tests that is disabled in normal runs (runChildTest): the child then starts from a clean process with
// no threads or statics inherited. Waiting is always for a condition (the child's exit, a file's
// content), never for a time.

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace hxtest {

// The running test program and the game next to the test folder (build/<preset>/hexmarch).
std::string selfPath();
std::string gamePath();

struct Spawned {
    pid_t pid = -1;
    int outFd = -1; // the child's stdout and stderr together, read end; -1 when not captured
};

// Starts `program` with `args` and the current environment plus `env` ("NAME=value"). With `capture`
// the child's stdout and stderr are piped to outFd.
Spawned spawn(const std::string& program, const std::vector<std::string>& args,
              const std::vector<std::string>& env = {}, bool capture = false);
// Runs test `name` ("Suite.DISABLED_Case") of this program in a child process.
Spawned runChildTest(const std::string& name, const std::vector<std::string>& env = {}, bool capture = false);

// Blocks until the child ends; its wait status.
int waitFor(pid_t pid);
// The child's exit code, or -1 when it did not exit normally.
int exitCode(int status);
// Everything the child printed until it closed its output (closes the fd).
std::string readAll(int fd);

// A variable set for runChildTest children ("" when absent).
std::string childEnv(const char* name);

} // namespace hxtest
