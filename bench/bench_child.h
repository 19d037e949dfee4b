#pragma once
// A case run in a child process of its own, so that its peak resident memory is its own and
// not the high-water mark of the cases before it. The child starts with the parent's pages
// (copy on write), resets its high-water mark, runs the case and hands its figures back
// through a pipe; it ends with _exit, so the parent's servers and folders stay the parent's
// to stop and remove (whatever the case makes it removes itself).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MB; -1 when it cannot be read.
inline double BenchStatusMB(const char* AField) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  double mb = -1;
  const size_t length = std::strlen(AField);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, AField, length) == 0) {
      mb = std::strtod(line + length, nullptr) / 1024.0;
      break;
    }
  std::fclose(status);
  return mb;
}

// The high-water mark starts again at the resident memory of now.
inline void BenchResetPeak() {
  if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", clear);
    std::fclose(clear);
  }
}

// Runs AWork in a child process and gives back the figures it returned; empty when the
// child failed (its error is on stderr).
inline std::vector<double> BenchInChild(const std::function<std::vector<double>()>& AWork) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (pid == 0) {
    close(fds[0]);
    std::vector<double> figures;
    try {
      BenchResetPeak();
      figures = AWork();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the case failed: %s\n", e.what());
      figures.clear();
    }
    const size_t count = figures.size();
    bool written = write(fds[1], &count, sizeof count) == ssize_t(sizeof count);
    if (written && count)
      written = write(fds[1], figures.data(), count * sizeof(double)) == ssize_t(count * sizeof(double));
    close(fds[1]);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  std::vector<double> figures;
  size_t count = 0;
  if (read(fds[0], &count, sizeof count) == ssize_t(sizeof count) && count < 1024) {
    figures.resize(count);
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(figures.data());
    while (got < count * sizeof(double)) {
      const ssize_t n = read(fds[0], bytes + got, count * sizeof(double) - got);
      if (n <= 0) break;
      got += size_t(n);
    }
    if (got != count * sizeof(double)) figures.clear();
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status)) std::fprintf(stderr, "the case ended by signal %d\n", WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) figures.clear();
  return figures;
}
