// POSIX terminals: the colours through the terminal's dynamic-colour controls
// and the key wait in non-canonical mode, both on the controlling terminal
// (/dev/tty) so that standard input and output stay untouched. Whatever is
// changed is put back on every way out: the normal end, and the signals that
// end the program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/write_all-posix.h"

namespace {

constexpr char kTerminalPath[] = "/dev/tty";

// OSC 11 sets the background (palette entry 3, aqua) and OSC 10 the
// foreground (entry A, light green) of the whole window, text on it included;
// OSC 110 and OSC 111 give both back their defaults.
constexpr std::string_view kSetColours =
    "\x1b]11;rgb:00/80/80\x1b\\"
    "\x1b]10;rgb:00/ff/00\x1b\\";
constexpr std::string_view kResetColours = "\x1b]110\x1b\\\x1b]111\x1b\\";

// The signals that end the program while the terminal may be changed: Ctrl-C
// during the dialogue, kill, the terminal closing, a broken output pipe.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGPIPE, SIGTERM};

// After the first byte of a key, how long to wait for the rest of it (an
// arrow sends ESC [ A), and how many bytes to take at most.
constexpr int kRestOfKeyMilliseconds = 50;
constexpr int kMostKeyBytes = 16;

// Opened once and kept open until the end, for the signal handler's sake.
int terminal = -1;
// What there is to put back. Set only after what they guard is in place.
volatile sig_atomic_t colours_set = 0;
volatile sig_atomic_t mode_saved = 0;
termios saved_mode;

// Opens the controlling terminal; false when the program has none.
bool OpenTerminal() {
  if (terminal < 0) {
    terminal = open(kTerminalPath, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  return terminal >= 0;
}

// Writes all of `bytes` to the terminal; async-signal-safe.
void WriteTerminal(std::string_view bytes) { WriteAll(terminal, bytes); }

// Puts back the terminal mode saved before the key wait; safe to call twice.
void RestoreMode() {
  if (!mode_saved) return;
  tcsetattr(terminal, TCSANOW, &saved_mode);
  mode_saved = 0;
}

// Gives the window back its own colours; safe to call twice.
void ResetColours() {
  if (!colours_set) return;
  WriteTerminal(kResetColours);
  colours_set = 0;
}

// Everything the program changed, put back; runs at exit and from signals.
void RestoreTerminal() {
  RestoreMode();
  ResetColours();
}

// Restores the terminal, then lets the signal take its normal effect.
void RestoreAndRaise(int signal_number) {
  RestoreTerminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Makes every way out restore the terminal. A signal the program was started
// with ignored (nohup, a background job) stays ignored.
void RestoreOnEveryExit() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RestoreTerminal);
  struct sigaction action {};
  action.sa_handler = RestoreAndRaise;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kEndingSignals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (const int signal_number : kEndingSignals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

// The NO_COLOR convention: present and not empty turns colours off.
bool ColoursWanted() {
  const char* no_color = std::getenv("NO_COLOR");
  return no_color == nullptr || no_color[0] == '\0';
}

// Reads one key: its first byte, then whatever else the same key sent.
void ReadOneKey() {
  char byte;
  ssize_t count;
  do {
    count = read(terminal, &byte, 1);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) return;
  pollfd rest{terminal, POLLIN, 0};
  for (int taken = 1; taken < kMostKeyBytes; ++taken) {
    if (poll(&rest, 1, kRestOfKeyMilliseconds) <= 0) break;
    if (read(terminal, &byte, 1) <= 0) break;
  }
  // A longer burst (a paste) is not a key: drop the rest of it.
  tcflush(terminal, TCIFLUSH);
}

}  // namespace

// Colours the window through /dev/tty, so standard output stays as it is.
void SetConsoleColours() {
  if (!ColoursWanted() || !OpenTerminal()) return;
  RestoreOnEveryExit();
  colours_set = 1;
  WriteTerminal(kSetColours);
}

// Reads the final key from /dev/tty, so piped input cannot end the wait.
void WaitForKey() {
  if (!OpenTerminal() || tcgetattr(terminal, &saved_mode) != 0) return;
  RestoreOnEveryExit();
  mode_saved = 1;
  // Every key counts, Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-V included: none of
  // them is taken by the terminal driver, and nothing is echoed.
  termios key_mode = saved_mode;
  key_mode.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  key_mode.c_iflag &= ~IXON;
  key_mode.c_cc[VMIN] = 1;
  key_mode.c_cc[VTIME] = 0;
  // TCSAFLUSH discards what was typed before the wait began.
  if (tcsetattr(terminal, TCSAFLUSH, &key_mode) == 0) ReadOneKey();
  RestoreMode();
}
