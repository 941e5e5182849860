// SPDX-License-Identifier: MIT
// Windows consoles: the colours through the console API on the console's own
// screen buffer, and the final key with _getch. The console is reached through
// CONOUT$ and CONIN$, so redirected standard streams neither hide it nor
// receive anything from here.
#include <conio.h>
#include <windows.h>

#include <cstdlib>

#include "console/colour_choice.h"
#include "console/console.h"
#include "console/key_codes.h"

namespace console {

namespace {

// Background palette entry 3 (aqua), foreground entry A (light green).
constexpr WORD kColourAttributes = 0x3A;

// The screen buffer we painted and its attributes from before. The lock keeps
// a restore on the control-handler thread from interleaving with a paint on
// the main thread.
SRWLOCK g_colours_lock = SRWLOCK_INIT;
HANDLE g_screen = INVALID_HANDLE_VALUE;
WORD g_original_attributes = 0;
bool g_colours_set = false;

// Opens CONIN$ or CONOUT$ of the process's console, wherever the standard
// handles point; INVALID_HANDLE_VALUE when the process has no console.
HANDLE OpenConsoleDevice(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

// Gives every cell of the screen buffer `attributes`, text already on it
// included, and makes them the attributes of the text written from now on.
void PaintScreen(HANDLE screen, WORD attributes) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return;
  const DWORD cells =
      static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD painted = 0;
  FillConsoleOutputAttribute(screen, attributes, cells, COORD{0, 0}, &painted);
  SetConsoleTextAttribute(screen, attributes);
}

// Puts the original colours back; safe to call any number of times, from any
// thread.
void RestoreColours() {
  AcquireSRWLockExclusive(&g_colours_lock);
  if (g_colours_set) {
    PaintScreen(g_screen, g_original_attributes);
    g_colours_set = false;
  }
  ReleaseSRWLockExclusive(&g_colours_lock);
}

// Called on a thread of its own for Ctrl-C, Ctrl-Break, closing the window,
// logoff and shutdown. Returning FALSE hands the event on to the default
// handler, which ends the process as usual.
BOOL WINAPI RestoreColoursOnControlEvent(DWORD) {
  RestoreColours();
  return FALSE;
}

}  // namespace

void SetConsoleColours(bool off_on_command_line) {
  if (ColoursTurnedOff(off_on_command_line)) return;
  const HANDLE screen = OpenConsoleDevice(L"CONOUT$");
  if (screen == INVALID_HANDLE_VALUE) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) {
    CloseHandle(screen);
    return;
  }
  // Both ways back are in place before the paint: the normal end (and the
  // end of input) through atexit, everything else through the handler.
  SetConsoleCtrlHandler(RestoreColoursOnControlEvent, TRUE);
  std::atexit(RestoreColours);
  AcquireSRWLockExclusive(&g_colours_lock);
  g_screen = screen;
  g_original_attributes = info.wAttributes;
  g_colours_set = true;
  PaintScreen(screen, kColourAttributes);
  ReleaseSRWLockExclusive(&g_colours_lock);
}

void WaitForKey() {
  const HANDLE keyboard = OpenConsoleDevice(L"CONIN$");
  if (keyboard == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  const bool is_console = GetConsoleMode(keyboard, &mode) != 0;
  // Keys typed before now do not count: the wait is for a new one.
  if (is_console) FlushConsoleInputBuffer(keyboard);
  CloseHandle(keyboard);
  // _getch reads the console keyboard itself, unechoed, and takes Ctrl-C as
  // a key like any other. A key of two codes is read whole, so that its
  // second code is not left over.
  if (is_console) ReadOneKey(_getch, _kbhit);
}

}  // namespace console
