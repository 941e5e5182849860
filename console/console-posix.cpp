// SPDX-License-Identifier: MIT
// POSIX terminals: the colours through the terminal's dynamic-colour controls
// and the key wait in non-canonical mode, both on the controlling terminal
// (/dev/tty) so that standard input and output stay untouched. Whatever is
// changed is put back on every way out (the normal end, and every signal that
// ends the program and can be caught) and for every stop (Ctrl-Z, a
// background job touching the terminal); a continue sets it again.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "console/colour_choice.h"
#include "console/console.h"
#include "console/write_all-posix.h"

namespace console {

namespace {

constexpr char kTerminalPath[] = "/dev/tty";
// The terminal's descriptor is kept above standard input, output and error,
// so that a standard stream closed at start stays closed.
constexpr int kFirstPrivateDescriptor = 3;

// OSC 11 sets the background (palette entry 3, aqua) and OSC 10 the
// foreground (entry A, light green) of the whole window, text on it included;
// OSC 110 and OSC 111 give both back their defaults.
constexpr std::string_view kSetColours =
    "\x1b]11;rgb:00/80/80\x1b\\"
    "\x1b]10;rgb:00/ff/00\x1b\\";
constexpr std::string_view kResetColours = "\x1b]110\x1b\\\x1b]111\x1b\\";

// The TERM of a terminal that shows no colours; an unset or empty TERM says
// as little.
constexpr std::string_view kDumbTerminal = "dumb";

// The signals whose default action ends the process and which can be caught:
// Ctrl-C, Ctrl-\, kill, the terminal closing, a broken output pipe, timers,
// resource limits, faults. Each puts the terminal back, then takes its normal
// effect. The real-time signals, which also end the process, are added apart.
constexpr int kEndingSignals[] = {
    SIGABRT,
    SIGALRM,
    SIGBUS,
    SIGFPE,
    SIGHUP,
    SIGILL,
    SIGINT,
    SIGPIPE,
    SIGPROF,
    SIGQUIT,
    SIGSEGV,
    SIGSYS,
    SIGTERM,
    SIGTRAP,
    SIGUSR1,
    SIGUSR2,
    SIGXCPU,
    SIGXFSZ,
    SIGVTALRM,
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef __linux__
    // Ignored by default elsewhere, but on Linux these end the process.
    SIGPOLL,
    SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#endif
};

// The signals that stop the process: Ctrl-Z, and a background job reading
// from or changing the terminal.
constexpr int kStoppingSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// After the first byte of a key, how long to wait for the rest of it (an
// arrow sends ESC [ A), and how many bytes to take at most.
constexpr int kRestOfKeyMilliseconds = 50;
constexpr int kMostKeyBytes = 16;

// Opened once and kept open until the end, for the signal handlers' sake.
int terminal = -1;
// The terminal's mode from before the key wait, and the wait's own mode.
termios saved_mode;
termios key_mode;
// What the program has set: the handlers take it back for a stop or the end,
// and set it again on a continue. Each is raised before what it guards is
// set and lowered after it is taken back, with the handlers held off.
volatile sig_atomic_t colours_on = 0;
volatile sig_atomic_t key_mode_on = 0;

// Opens the controlling terminal above the standard descriptors, closed on
// exec; false when the program has none.
bool OpenTerminal() {
  if (terminal >= 0) return true;
  const int opened = open(kTerminalPath, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (opened < 0 || opened >= kFirstPrivateDescriptor) {
    terminal = opened;
  } else {
    terminal = fcntl(opened, F_DUPFD_CLOEXEC, kFirstPrivateDescriptor);
    close(opened);
  }
  return terminal >= 0;
}

// Writes all of `bytes` to the terminal; async-signal-safe.
void WriteTerminal(std::string_view bytes) { WriteAll(terminal, bytes); }

// Gives the terminal `mode`, retrying after a signal; async-signal-safe.
bool SetMode(const termios& mode, int when) {
  while (tcsetattr(terminal, when, &mode) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Holds off every handler but SIGTTOU's while the program changes what the
// handlers look at, so that none of them sees half a change; a background
// job still stops when it touches the terminal. Returns the mask to go back
// to.
sigset_t HoldHandlersOff() {
  sigset_t held;
  sigset_t previous;
  sigfillset(&held);
  sigdelset(&held, SIGTTOU);
  sigprocmask(SIG_BLOCK, &held, &previous);
  return previous;
}

void LetHandlersIn(const sigset_t& previous) {
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// Shows the terminal's own mode and colours, leaving what the program wants
// as it is: for a stop.
void ShowTerminalAsBefore() {
  if (key_mode_on) SetMode(saved_mode, TCSANOW);
  if (colours_on) WriteTerminal(kResetColours);
}

// Shows the program's mode and colours again: after a stop.
void ShowTerminalAsSet() {
  if (colours_on) WriteTerminal(kSetColours);
  if (key_mode_on) SetMode(key_mode, TCSANOW);
}

// Everything the program changed, put back for good; runs at exit and from
// the ending signals, and is safe to call twice.
void RestoreTerminal() {
  const sigset_t previous = HoldHandlersOff();
  ShowTerminalAsBefore();
  key_mode_on = 0;
  colours_on = 0;
  LetHandlersIn(previous);
}

// Restores the terminal, then lets the signal take its normal effect: it is
// held until the handler returns, and then ends the process.
void RestoreAndRaise(int signal_number) {
  RestoreTerminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void SetHandler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  // After a stop, or a continue, the interrupted call carries on.
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

// Shows the terminal as before, stops the process the normal way, and once
// it is continued shows the program's mode and colours again.
void RestoreAndStop(int signal_number) {
  const int saved_errno = errno;
  ShowTerminalAsBefore();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  // The raised signal stops the process here; a continue carries on. (An
  // orphaned process group is not stopped, and carries on at once.)
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  SetHandler(signal_number, RestoreAndStop);
  ShowTerminalAsSet();
  errno = saved_errno;
}

// A continue after any stop, SIGSTOP included: the shell may have put its
// own mode back meanwhile.
void SetAgainOnContinue(int) {
  const int saved_errno = errno;
  ShowTerminalAsSet();
  errno = saved_errno;
}

// Handles `signal_number`, unless the program was started with it ignored
// (nohup, a background job): then it stays ignored.
void HandleUnlessIgnored(int signal_number, void (*handler)(int)) {
  struct sigaction previous {};
  if (sigaction(signal_number, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) return;
  SetHandler(signal_number, handler);
}

// Makes every way out and every stop put the terminal back.
void RestoreOnEveryExit() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RestoreTerminal);
  for (const int signal_number : kEndingSignals) {
    HandleUnlessIgnored(signal_number, RestoreAndRaise);
  }
#ifdef SIGRTMIN
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX;
       ++signal_number) {
    HandleUnlessIgnored(signal_number, RestoreAndRaise);
  }
#endif
  for (const int signal_number : kStoppingSignals) {
    HandleUnlessIgnored(signal_number, RestoreAndStop);
  }
  HandleUnlessIgnored(SIGCONT, SetAgainOnContinue);
}

// Colours not turned off by the user, and a terminal that can show them.
bool ColoursWanted(bool off_on_command_line) {
  if (ColoursTurnedOff(off_on_command_line)) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && term[0] != '\0' && term != kDumbTerminal;
}

// Every key counts, Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-V included: none of them
// is taken by the terminal driver, and nothing is echoed.
termios KeyWaitMode(const termios& mode) {
  termios key = mode;
  key.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  key.c_iflag &= ~IXON;
  key.c_cc[VMIN] = 1;
  key.c_cc[VTIME] = 0;
  return key;
}

// Reads one byte of a key; false at an error or the end. A signal that is
// handled and returns (a continue) does not end the wait.
bool ReadKeyByte() {
  char byte;
  ssize_t count;
  do {
    count = read(terminal, &byte, 1);
  } while (count < 0 && errno == EINTR);
  return count > 0;
}

// True when more of the same key arrives within a short time.
bool MoreOfTheKey() {
  pollfd rest{terminal, POLLIN, 0};
  int ready;
  do {
    ready = poll(&rest, 1, kRestOfKeyMilliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// Reads one key: its first byte, then whatever else the same key sent.
void ReadOneKey() {
  if (!ReadKeyByte()) return;
  for (int taken = 1; taken < kMostKeyBytes; ++taken) {
    if (!MoreOfTheKey() || !ReadKeyByte()) break;
  }
  // A longer burst (a paste) is not a key: drop the rest of it.
  tcflush(terminal, TCIFLUSH);
}

// Puts the terminal into the key-wait mode; false when it refused.
bool EnterKeyWaitMode() {
  const sigset_t previous = HoldHandlersOff();
  key_mode_on = 1;
  // TCSAFLUSH discards what was typed before the wait began.
  const bool entered = SetMode(key_mode, TCSAFLUSH);
  if (!entered) key_mode_on = 0;
  LetHandlersIn(previous);
  return entered;
}

void LeaveKeyWaitMode() {
  const sigset_t previous = HoldHandlersOff();
  if (key_mode_on) SetMode(saved_mode, TCSANOW);
  key_mode_on = 0;
  LetHandlersIn(previous);
}

}  // namespace

// Colours the window through /dev/tty, so standard output stays as it is.
void SetConsoleColours(bool off_on_command_line) {
  if (!ColoursWanted(off_on_command_line) || !OpenTerminal()) return;
  RestoreOnEveryExit();
  const sigset_t previous = HoldHandlersOff();
  colours_on = 1;
  WriteTerminal(kSetColours);
  LetHandlersIn(previous);
}

// Reads the final key from /dev/tty, so piped input cannot end the wait.
void WaitForKey() {
  if (!OpenTerminal() || tcgetattr(terminal, &saved_mode) != 0) return;
  RestoreOnEveryExit();
  key_mode = KeyWaitMode(saved_mode);
  if (EnterKeyWaitMode()) ReadOneKey();
  LeaveKeyWaitMode();
}

}  // namespace console
