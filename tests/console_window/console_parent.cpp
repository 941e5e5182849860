// SPDX-License-Identifier: MIT
// The parent of the program under test in a console window, standing where a
// shell would: it starts the program in its own console, lets Ctrl-C pass it
// by (as a shell that stays open does), and on request writes down the
// console's state, so that a test outside the console can read the window's
// text, attributes and input mode, and the program's exit status.
//
// Usage: tavimor_console_parent FOLDER TITLE PROGRAM [ARGUMENT...]
//
// The program gets the arguments, each in double quotes (none may hold a
// quote of its own).
// The window's title becomes TITLE, so the test can find the window. A file
// FOLDER\request that holds a number N asks for the state in FOLDER\state-N;
// one that holds "quit" ends the parent, and with it the window. The parent
// ends by itself after kMostMilliseconds.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kPollMilliseconds = 10;
constexpr ULONGLONG kMostMilliseconds = 120000;
constexpr char kQuit[] = "quit";

// What the parent writes on the window before it starts the program: text
// that was there first, which the program's colours must cover too.
constexpr wchar_t kFirstLine[] = L"Starting the program.\r\n";

// Ctrl-C and Ctrl-Break end the program, not its parent.
BOOL WINAPI StayOnControlEvent(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

HANDLE OpenConsoleDevice(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(),
                                       static_cast<int>(text.size()), nullptr,
                                       0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Key presses waiting in the console's input: what a shell would read next.
// Key releases are not keys.
DWORD PendingKeyPresses(HANDLE input) {
  DWORD count = 0;
  if (!GetNumberOfConsoleInputEvents(input, &count) || count == 0) return 0;
  INPUT_RECORD records[256];
  DWORD read = 0;
  if (!PeekConsoleInputW(input, records, 256, &read)) return 0;
  DWORD presses = 0;
  for (DWORD i = 0; i < read; ++i) {
    if (records[i].EventType == KEY_EVENT &&
        records[i].Event.KeyEvent.bKeyDown) {
      ++presses;
    }
  }
  return presses;
}

struct Console {
  HANDLE screen;
  HANDLE input;
  // The attributes of text written next, and the set of those in the screen
  // buffer's cells, before the program starts: the console's own colours.
  WORD first_attributes;
  bool first_cells[256];
};

// Notes which attributes the cells of the screen buffer have.
void NoteCells(HANDLE screen, const CONSOLE_SCREEN_BUFFER_INFO& info,
               bool (&seen)[256]) {
  const DWORD width = static_cast<DWORD>(info.dwSize.X);
  std::basic_string<WORD> attributes(width, 0);
  for (SHORT y = 0; y < info.dwSize.Y; ++y) {
    DWORD count = 0;
    ReadConsoleOutputAttribute(screen, attributes.data(), width, COORD{0, y},
                               &count);
    for (DWORD x = 0; x < count; ++x) seen[attributes[x] & 0xff] = true;
  }
}

// The console's state as lines of "name value"; a row of the screen buffer
// is "row ATTRIBUTES|TEXT", an attribute as two hex digits per cell.
std::string DescribeState(const Console& console, HANDLE program) {
  std::string state;
  char line[256];
  DWORD exit_code = 0;
  GetExitCodeProcess(program, &exit_code);
  if (exit_code == STILL_ACTIVE) {
    state += "status running\n";
  } else {
    std::snprintf(line, sizeof line, "status %lu\n", exit_code);
    state += line;
  }
  DWORD mode = 0;
  GetConsoleMode(console.input, &mode);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console.screen, &info)) return state;
  CONSOLE_FONT_INFO font{};
  GetCurrentConsoleFont(console.screen, FALSE, &font);
  state += "first-cells";
  for (int attribute = 0; attribute < 256; ++attribute) {
    if (!console.first_cells[attribute]) continue;
    std::snprintf(line, sizeof line, " %02x", attribute);
    state += line;
  }
  std::snprintf(line, sizeof line,
                "\nfirst-attributes %02x\nattributes %02x\ninput-mode %lx\n"
                "pending-keys %lu\nwindow %d %d %d %d\ncursor %d %d\n"
                "font %d %d\n",
                console.first_attributes, info.wAttributes, mode,
                PendingKeyPresses(console.input), info.srWindow.Left,
                info.srWindow.Top, info.srWindow.Right, info.srWindow.Bottom,
                info.dwCursorPosition.X, info.dwCursorPosition.Y,
                font.dwFontSize.X, font.dwFontSize.Y);
  state += line;
  const DWORD width = static_cast<DWORD>(info.dwSize.X);
  std::wstring text(width, L' ');
  std::basic_string<WORD> attributes(width, 0);
  for (SHORT y = 0; y <= info.srWindow.Bottom; ++y) {
    DWORD count = 0;
    ReadConsoleOutputCharacterW(console.screen, text.data(), width, COORD{0, y},
                                &count);
    ReadConsoleOutputAttribute(console.screen, attributes.data(), width,
                               COORD{0, y}, &count);
    state += "row ";
    for (const WORD attribute : attributes) {
      std::snprintf(line, sizeof line, "%02x", attribute & 0xff);
      state += line;
    }
    state += '|';
    state += Utf8(text);
    state += '\n';
  }
  return state;
}

// Writes `bytes` to `path` whole: to a file beside it first, then renamed,
// so a reader never sees half of it.
void WriteWhole(const std::wstring& path, const std::string& bytes) {
  const std::wstring part = path + L".part";
  const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
            nullptr);
  CloseHandle(file);
  MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The request waiting in `path`, taken away; empty when there is none.
std::string TakeRequest(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  char buffer[64];
  DWORD count = 0;
  ReadFile(file, buffer, sizeof buffer, &count, nullptr);
  CloseHandle(file);
  DeleteFileW(path.c_str());
  std::string request(buffer, count);
  while (!request.empty() &&
         (request.back() == '\n' || request.back() == '\r')) {
    request.pop_back();
  }
  return request;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 4) {
    std::fputs(
        "usage: tavimor_console_parent FOLDER TITLE PROGRAM "
        "[ARGUMENT...]\n",
        stderr);
    return 2;
  }
  const std::wstring folder = argv[1];
  SetConsoleTitleW(argv[2]);
  SetConsoleCtrlHandler(StayOnControlEvent, TRUE);
  Console console{
      OpenConsoleDevice(L"CONOUT$"), OpenConsoleDevice(L"CONIN$"), 0, {}};
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console.screen, &info)) {
    std::fputs("tavimor_console_parent: no console\n", stderr);
    return 2;
  }
  console.first_attributes = info.wAttributes;
  DWORD written = 0;
  WriteConsoleW(console.screen, kFirstLine,
                static_cast<DWORD>(std::wcslen(kFirstLine)), &written, nullptr);
  NoteCells(console.screen, info, console.first_cells);

  std::wstring command = L"\"" + std::wstring(argv[3]) + L"\"";
  for (int i = 4; i < argc; ++i)
    command += L" \"" + std::wstring(argv[i]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                      nullptr, nullptr, &startup, &started)) {
    std::fprintf(stderr, "tavimor_console_parent: cannot start: %lu\n",
                 GetLastError());
    return 2;
  }
  CloseHandle(started.hThread);

  const std::wstring request_path = folder + L"\\request";
  const ULONGLONG end = GetTickCount64() + kMostMilliseconds;
  while (GetTickCount64() < end) {
    const std::string request = TakeRequest(request_path);
    if (request == kQuit) break;
    if (!request.empty()) {
      const std::wstring name =
          folder + L"\\state-" + std::wstring(request.begin(), request.end());
      WriteWhole(name, DescribeState(console, started.hProcess));
    }
    Sleep(kPollMilliseconds);
  }
  TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hProcess);
  return 0;
}
