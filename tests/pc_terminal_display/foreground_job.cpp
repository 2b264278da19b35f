// foreground_job COMMAND [ARG...]: runs the command as a job-control shell
// runs a job: in a process group of its own that is the terminal's
// foreground group. Its group then has a parent (the shell that started
// this) in the same session, so a suspend really stops it, as one typed at
// a shell's prompt; a program that leads its session, or shares the group
// of one, is never stopped.
#include <signal.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: foreground_job COMMAND [ARG...]\n");
    return 2;
  }
  setpgid(0, 0);
  // Taking the terminal from the background: SIGTTOU would stop us.
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  signal(SIGTTOU, SIG_DFL);
  execvp(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
