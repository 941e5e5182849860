// SPDX-License-Identifier: MIT
/* Runs one program once and says how long it took and how much memory it
 * held: wall nanoseconds, peak RSS in KiB and user plus system CPU
 * nanoseconds, on one line.
 *
 *     measure STDIN_FILE PROGRAM [ARGUMENT...]
 *
 * The program starts in a new session (no controlling terminal), with
 * standard input from STDIN_FILE and standard output to /dev/null. Linux
 * carries the peak RSS of the process that calls exec over to the program,
 * so this launcher is linked statically and stays small: what it reports is
 * the program's own figure, not the benchmark script's. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: measure STDIN_FILE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int input = open(argv[1], O_RDONLY);
  const int output = open("/dev/null", O_WRONLY);
  if (input < 0 || output < 0) {
    perror("measure: open");
    return 2;
  }
  const long long start = Now();
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    dup2(input, 0);
    dup2(output, 1);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) != child) {
    perror("measure: fork or wait");
    return 2;
  }
  const long long wall = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "measure: %s ended with status %d\n", argv[2], status);
    return 1;
  }
  const long long cpu =
      ((long long)usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) *
          1000000000LL +
      ((long long)usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
  printf("%lld %ld %lld\n", wall, usage.ru_maxrss, cpu);
  return 0;
}
