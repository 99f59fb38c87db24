/*
 * Starts child processes with posix_spawn and collects their output and exit status. runChildTest
 * starts this same executable again with a filter for one disabled test and passes values through
 * the environment, which childEnv reads on the other side. The caller owns the returned pid and
 * descriptor: waitFor reaps the child, readAll drains and closes the pipe.
 */
#include "Processes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hxtest {

std::string selfPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

std::string gamePath() {
    // build/<preset>/tests/<suite> -> build/<preset>/hexmarch
    return (std::filesystem::path(selfPath()).parent_path().parent_path() / "hexmarch").string();
}

Spawned spawn(const std::string& program, const std::vector<std::string>& args,
              const std::vector<std::string>& env, bool capture) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers aim into the strings of argv, which must not change again before posix_spawn
    // has run. The list ends with a null pointer.
    std::vector<char*> argp;
    for (std::string& a : argv) {
        argp.push_back(a.data());
    }
    argp.push_back(nullptr);

    // The given variables replace inherited ones of the same name (the first of two would win).
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envs = env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(env.begin(), env.end(),
                         [&](const std::string& v) { return nameOf(v) == nameOf(entry); })) {
            envs.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : envs) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (capture && ::pipe(pipeFds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        // After the two dup2 actions the child writes through stdout and stderr, so it needs
        // neither original pipe end.
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    }
    Spawned out;
    if (posix_spawn(&out.pid, program.c_str(), &actions, nullptr, argp.data(), envp.data()) != 0) {
        out.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or a reader would never see end of file after the child
    // exits.
    if (pipeFds[1] >= 0) {
        ::close(pipeFds[1]);
        out.outFd = pipeFds[0];
    }
    return out;
}

Spawned runChildTest(const std::string& name, const std::vector<std::string>& env, bool capture) {
    return spawn(selfPath(), {"--gtest_also_run_disabled_tests", "--gtest_filter=" + name}, env, capture);
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

int exitCode(int status) {
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readAll(int fd) {
    std::string out;
    if (fd < 0) {
        return out;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return out;
}

std::string childEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace hxtest
