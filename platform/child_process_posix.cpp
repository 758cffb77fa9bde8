/*
 * Starts a program with fork and execve, connecting three pipes to its standard input, output and
 * error. It then feeds the input and reads both outputs in one poll loop, and finally waits for
 * the child's exit status. The child gets exactly the given environment and no argument but its
 * own path. A failed chdir ends the child with 126 and a failed execve with 127, so these failures
 * show up in exitStatus while started is still true.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace rtl {

namespace {

void closeBoth(int fds[2]) {
  if (fds[0] >= 0) close(fds[0]);
  if (fds[1] >= 0) close(fds[1]);
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& environment,
                     const std::string& folder, const std::string& input) {
  ChildResult result;
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  // Every pipe is close-on-exec. The dup2 copies on 0, 1 and 2 do not carry that flag, so after
  // execve the program keeps only its standard streams. When any pipe fails, closeBoth releases
  // the ends already made and skips those still at -1.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    closeBoth(in);
    closeBoth(out);
    closeBoth(err);
    return result;
  }
  // These pointers borrow the callers' strings. The child reaches them through its own copy of
  // memory after fork.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  pid_t pid = fork();
  // The child uses _exit so that it never runs the parent's exit handlers or flushes the parent's
  // stdio buffers.
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The parent must drop its copies of the child's ends. Otherwise the output pipes would never
  // report end of file, because the parent would still hold a write end. This also happens when
  // fork failed.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    return result;
  }
  result.started = true;

  // Feed the input and drain both outputs together, so that no pipe fills up and blocks.
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  int inFd = in[1];
  if (input.empty()) {
    // With nothing to send, closing at once lets the child's first read of standard input see end
    // of file.
    close(inFd);
    inFd = -1;
  }
  int outFd = out[0], errFd = err[0];
  char buffer[65536];
  while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
    // poll ignores entries whose descriptor is negative, so finished streams keep their slots with
    // revents 0.
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (inFd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // A failed write, such as EPIPE after the child closed its input (SIGPIPE is ignored above),
      // abandons the rest of the input.
      if (n < 0 || written == input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    for (int i = 1; i < 3; ++i) {
      int& fd = i == 1 ? outFd : errFd;
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLERR | POLLHUP))) continue;
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 1 ? result.output : result.errors).append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
      }
    }
  }
  int status = 0;
  // waitpid is retried after EINTR.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Example: a child killed by signal 9 gives 128 + 9 = 137. A status that is neither an exit nor
  // a signal leaves -1.
  if (WIFEXITED(status))
    result.exitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exitStatus = 128 + WTERMSIG(status);
  return result;
}

}  // namespace rtl
