#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the Windows program in a real console window under wine and judges
the window as a person would: from screenshots and from the console's text.

Usage: console_window_test.py --program EXE --parent PARENT_EXE --work DIR

It starts an X server of its own (Xvfb, on a free display) and a fresh wine
prefix of its own, and runs each scenario in a new console window
(wineconsole) under PARENT_EXE, a small program that stands where a shell
would and writes down the console's text, attributes, input mode and the
program's exit status on request. Keys are typed with xdotool; screenshots
are taken and their colours counted with ImageMagick. The scenarios:

- a division typed at the prompts: while the program runs the window is
  teal with light green text, the text that was there before included; the
  result line is printed; after 8 the program waits for a key, and one key
  ends it with status 0, unechoed, leaving nothing for the shell; the
  window's colours are then the console's own again;
- NO_COLOR set, or --no-color given: the window keeps its colours, and an
  arrow key, which _getch returns as two codes, ends the wait with status 0
  and leaves nothing behind;
- --no-wait given: the window is teal at the menu, and after 8 the program
  ends by itself with status 0, no key pressed, the window's colours the
  console's own again;
- Ctrl-C during the dialogue, the parent ignoring it: the program ends and
  the window's colours are the console's own again.

Every wait is bounded, and so is the whole test. Whatever happens, it ends
what it started: the parents through the wine server of its prefix
(`wineserver -k`), and its X server by process id. On a failure it keeps
its screenshots in DIR and names the commonest colours. Exits 77, which
CTest reports as skipped, when Xvfb, xdotool, ImageMagick or wine is
missing, unless TAVIMOR_CONSOLE_WINDOW_REQUIRED is set: then it fails.
"""

import argparse
import collections
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
# Set (as CI does) to fail instead of skipping where a tool is missing.
REQUIRED_VARIABLE = 'TAVIMOR_CONSOLE_WINDOW_REQUIRED'
# The whole test, prefix set-up included; CTest's own limit is above it.
TIME_LIMIT_SECONDS = 150
# One step: a window to appear, a prompt to be printed, a screen repainted.
STEP_SECONDS = 30
POLL_SECONDS = 0.05
# The window is repainted a little after the console's buffer changes.
REPAINT_SECONDS = 10
# How long the program must go on waiting for its key once it is waiting.
STILL_WAITING_SECONDS = 1.0
# Setting a prefix up now and then fails on a loaded machine; a fresh one
# then does it.
PREFIX_ATTEMPTS = 3

TOOLS = {
    'Xvfb': 'Xvfb (Debian: xvfb)',
    'xdotool': 'xdotool',
    'import': 'ImageMagick (Debian: imagemagick)',
    'convert': 'ImageMagick (Debian: imagemagick)',
    'wineconsole': 'wine',
    'wineserver': 'wine',
    'wineboot': 'wine',
}

# The console's sixteen colours, by palette entry.
PALETTE = ['000000', '000080', '008000', '008080', '800000', '800080',
           '808000', 'c0c0c0', '808080', '0000ff', '00ff00', '00ffff',
           'ff0000', 'ff00ff', 'ffff00', 'ffffff']
# The program's colours: background entry 3 (teal), foreground entry A
# (light green).
PROGRAM_ATTRIBUTES = 0x3A
TEAL = PALETTE[PROGRAM_ATTRIBUTES >> 4]
LIGHT_GREEN = PALETTE[PROGRAM_ATTRIBUTES & 0xF]
BLACK = PALETTE[0]
# The least share of the text area in the background colour.
LEAST_BACKGROUND_SHARE = 0.90

CHOICE_PROMPT = 'Enter a Number for Function You Want to use: '
FIRST_PROMPT = 'Enter The First Number: '
SECOND_PROMPT = 'Enter The Second Number: '
RESULT_LINE = 'The Division of 10.0 on 4.0 is 2.5'
CONTINUE_PROMPT = 'exit = 8: '
# What the parent writes on the window before it starts the program.
PARENT_LINE = 'Starting the program.'


class Failure(Exception):
    pass


class Interrupted(Exception):
    """A signal, or the whole test's time limit: no step retries it."""


def on_signal(number, _frame):
    if number == signal.SIGALRM:
        raise Interrupted(f'the whole test took more than '
                          f'{TIME_LIMIT_SECONDS} s')
    raise Interrupted(f'stopped by {signal.Signals(number).name}')


def run(command, env=None, timeout=STEP_SECONDS, check=True, log=None):
    """Runs a short command to its end; its standard output. A command
    that leaves a daemon behind (wineserver, wineboot) writes to `log`
    instead of a pipe, which the daemon would hold open."""
    try:
        if log is None:
            done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True,
                                  timeout=timeout)
        else:
            with open(log, 'a') as file:
                done = subprocess.run(command, env=env,
                                      stdin=subprocess.DEVNULL, stdout=file,
                                      stderr=file, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f'{command[0]} took more than {timeout} s')
    if check and done.returncode != 0:
        raise Failure(f'{" ".join(command)} failed ({done.returncode})'
                      + (f': {done.stderr.strip()}' if log is None else
                         f', see {log}'))
    return done.stdout


def wait_for(what, check, seconds=STEP_SECONDS):
    """Polls `check` until it returns something true; fails at the bound."""
    deadline = time.monotonic() + seconds
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f'gave up waiting for {what} after {seconds} s')
        time.sleep(POLL_SECONDS)


def windows_path(path):
    """The path as wine's programs see it: / is drive Z:."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


class State:
    """What the parent wrote down about the console at one moment."""

    def __init__(self, text):
        self.fields = {}
        self.rows = []  # (attributes, text) per row of the screen buffer
        for line in text.splitlines():
            name, _, value = line.partition(' ')
            if name == 'row':
                codes, _, row_text = value.partition('|')
                self.rows.append(
                    (bytes.fromhex(codes), row_text.rstrip()))
            else:
                self.fields[name] = value
        numbers = lambda name: [int(n) for n in self.fields[name].split()]
        self.running = self.fields['status'] == 'running'
        self.status = None if self.running else int(self.fields['status'])
        self.first_attributes = int(self.fields['first-attributes'], 16)
        # The console's own attributes: those of the text and of every cell
        # before the program started.
        self.console_attributes = {self.first_attributes} | {
            int(code, 16) for code in self.fields['first-cells'].split()}
        self.attributes = int(self.fields['attributes'], 16)
        self.input_mode = int(self.fields['input-mode'], 16)
        self.pending_keys = int(self.fields['pending-keys'])
        left, top, right, bottom = numbers('window')
        self.columns, self.lines = right - left + 1, bottom - top + 1
        self.cursor = tuple(numbers('cursor'))
        self.font = tuple(numbers('font'))

    @property
    def text(self):
        return '\n'.join(row_text for _, row_text in self.rows)

    def cursor_line(self):
        return self.rows[self.cursor[1]][1]

    def at_prompt(self, prompt):
        """True once `prompt` is the last thing on the screen."""
        return self.cursor_line() == prompt.rstrip()

    def attribute_counts(self):
        """How many cells of the screen buffer have each attribute."""
        counts = collections.Counter()
        for codes, _ in self.rows:
            counts.update(codes)
        return counts

    def in_key_wait(self):
        """_getch turns the console's line input and echo off while it
        waits, and puts them back when it returns."""
        return self.running and self.input_mode == 0


class Window:
    """One console window, its parent and the program under test in it."""

    def __init__(self, test, name, env, arguments=()):
        self.test = test
        self.name = name
        self.title = f'tavimor-console-window-{os.getpid()}-{name}'
        self.folder = os.path.join(test.work, name)
        os.makedirs(self.folder)
        self.requests = 0
        log = open(os.path.join(self.folder, 'wineconsole.log'), 'wb')
        self.process = subprocess.Popen(
            ['wineconsole', windows_path(test.parent),
             windows_path(self.folder), self.title,
             windows_path(test.program), *arguments],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        log.close()
        test.processes.append(self.process)
        self.id = wait_for(f'the window of "{name}"', self.find)

    def find(self):
        found = run(['xdotool', 'search', '--name', f'^{self.title}$'],
                    env=self.test.env, check=False).split()
        return found[0] if found else None

    def request(self, text):
        """Hands the parent a request, whole."""
        part = os.path.join(self.folder, 'request.part')
        with open(part, 'w') as file:
            file.write(text)
        os.replace(part, os.path.join(self.folder, 'request'))

    def state(self):
        """Asks the parent for the console's state and waits for it."""
        self.requests += 1
        number = str(self.requests)
        self.request(number)
        path = os.path.join(self.folder, f'state-{number}')
        wait_for('the console state', lambda: os.path.exists(path))
        with open(path, encoding='utf-8') as file:
            text = file.read()
        # The latest state is kept, for a failure's sake.
        os.replace(path, os.path.join(self.folder, 'state.txt'))
        return State(text)

    def wait_state(self, what, check, seconds=STEP_SECONDS):
        """Polls the console's state until `check` holds; fails at once
        when the program ends before."""
        def ready():
            state = self.state()
            if check(state):
                return state
            if not state.running:
                raise Failure(f'{self.name}: the program ended with status '
                              f'{state.status:#x} before {what}; the screen:'
                              f'\n{state.text}')
            return None
        return wait_for(f'{what} ({self.name})', ready, seconds)

    def wait_end(self):
        def ended():
            state = self.state()
            return None if state.running else state
        return wait_for(f'the end of the program ({self.name})', ended)

    def type(self, text):
        """Types `text` into the window; \\r is the Return key."""
        run(['xdotool', 'windowfocus', '--sync', self.id,
             'type', '--delay', '20', text], env=self.test.env)

    def key(self, name):
        run(['xdotool', 'windowfocus', '--sync', self.id, 'key', name],
            env=self.test.env)

    def screenshot(self, state, name):
        """The colours of the window's text area in a screenshot kept as
        NAME.png."""
        path = os.path.join(self.folder, f'{name}.png')
        width = state.columns * state.font[0]
        height = state.lines * state.font[1]
        run(['import', '-window', self.id, '-crop',
             f'{width}x{height}+0+0', '+repage', path], env=self.test.env)
        histogram = run(['convert', path, '-format', '%c',
                         'histogram:info:-'], env=self.test.env)
        counts = collections.Counter()
        for line in histogram.splitlines():
            match = re.match(r'\s*(\d+):.*?#([0-9A-Fa-f]{6})', line)
            if match:
                counts[match.group(2).lower()] += int(match.group(1))
        return Colours(counts, path)

    def wait_colours(self, what, state, check):
        """Screenshots until `check(colours)` gives no complaint, since the
        window is repainted a little after the console changes; the last
        complaint fails."""
        complaint = [None]
        name = re.sub(r'\W+', '-', what).strip('-')
        def good():
            colours = self.screenshot(state, name)
            complaint[0] = check(colours)
            return None if complaint[0] else colours
        try:
            return wait_for(what, good, seconds=REPAINT_SECONDS)
        except Failure:
            raise Failure(f'{self.name}: {what}: {complaint[0]}')

    def close(self):
        """Ends the parent, and with it the window."""
        self.request('quit')
        try:
            self.process.wait(timeout=STEP_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f'{self.name}: the window did not close')


class Colours:
    def __init__(self, counts, path):
        self.counts = counts
        self.path = path
        self.total = sum(counts.values())

    def __getitem__(self, colour):
        return self.counts[colour]

    def commonest(self):
        return [colour for colour, _ in self.counts.most_common()]

    def describe(self):
        top = ', '.join(f'#{colour} {count}'
                        for colour, count in self.counts.most_common(5))
        return f'commonest colours of {self.total} pixels: {top} ({self.path})'


def running_colours(colours):
    """The program's colours over the whole text area: a complaint, or
    None."""
    share = colours[TEAL] / colours.total if colours.total else 0
    if share < LEAST_BACKGROUND_SHARE:
        return (f'only {share:.1%} teal (#{TEAL}), expected at least '
                f'{LEAST_BACKGROUND_SHARE:.0%}; {colours.describe()}')
    if colours[BLACK]:
        return f'{colours[BLACK]} black pixels; {colours.describe()}'
    if colours.commonest()[1:2] != [LIGHT_GREEN]:
        return (f'the text is not light green (#{LIGHT_GREEN}); '
                f'{colours.describe()}')
    return None


def console_colours(first_attributes):
    """A check that the window shows the console's own colours."""
    background = PALETTE[first_attributes >> 4 & 0xF]
    def check(colours):
        if colours[TEAL] and TEAL != background:
            return (f'{colours[TEAL]} teal pixels; {colours.describe()}')
        share = colours[background] / colours.total if colours.total else 0
        if share < LEAST_BACKGROUND_SHARE:
            return (f'only {share:.1%} in the console background '
                    f'#{background}; {colours.describe()}')
        return None
    return check


def check_cells(window, state, expected, what):
    """Every cell of the screen buffer has one of the attributes
    `expected`, and the text written next has the first of them."""
    counts = state.attribute_counts()
    if not set(counts) <= set(expected) or state.attributes != expected[0]:
        found = ', '.join(f'{code:02x} x{count}'
                          for code, count in counts.most_common())
        raise Failure(f'{window.name}: {what}: cells {found}, text '
                      f'{state.attributes:02x}; expected '
                      f'{"/".join(f"{code:02x}" for code in expected)}')
    return ', '.join(f'{count} cells {code:02x}'
                     for code, count in counts.most_common())


def figures(colours):
    return (f'{colours[TEAL]} teal, {colours[LIGHT_GREEN]} light green, '
            f'{colours[BLACK]} black of {colours.total} pixels')


class Test:
    def __init__(self, program, parent, work):
        self.program = program
        self.parent = parent
        self.work = work
        self.processes = []
        self.xvfb = None
        self.prefix = None
        self.env = None
        self.wine_log = os.path.join(work, 'wine.log')

    def start_x(self):
        """Xvfb on a display no one uses: it names the one it took."""
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-screen', '0',
             '800x600x24', '-nolisten', 'tcp'],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        display = b''
        deadline = time.monotonic() + STEP_SECONDS
        while not display.endswith(b'\n'):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise Failure('Xvfb named no display')
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure(f'Xvfb ended ({self.xvfb.wait()})')
            display += chunk
        os.close(read_end)
        return ':' + display.decode().strip()

    def make_prefix(self, display):
        """A fresh wine prefix with a server that stays up until the end."""
        for attempt in range(1, PREFIX_ATTEMPTS + 1):
            self.prefix = tempfile.mkdtemp(prefix='tavimor-wine-')
            self.env = {k: v for k, v in os.environ.items()
                        if k not in ('NO_COLOR', 'WINESERVER')}
            # No Mono or Gecko installers, which would ask in a window.
            self.env.update(WINEPREFIX=self.prefix, WINEDEBUG='-all',
                            WINEDLLOVERRIDES='mscoree,mshtml=',
                            DISPLAY=display)
            try:
                run(['wineserver', '-p'], env=self.env, log=self.wine_log)
                run(['wineboot', '-i'], env=self.env, timeout=120,
                    log=self.wine_log)
                return
            except Failure as failure:
                print(f'wine prefix set-up failed (attempt {attempt}): '
                      f'{failure}')
                self.end_wine()
        raise Failure('no wine prefix could be set up')

    def end_wine(self):
        if self.prefix is None:
            return
        env = dict(self.env, WINEPREFIX=self.prefix)
        for command in (['wineserver', '-k'], ['wineserver', '-w']):
            try:
                run(command, env=env, check=False, log=self.wine_log)
            except Failure as failure:
                print(f'cleaning up: {failure}')
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.prefix = None

    def end_all(self):
        self.end_wine()
        for process in self.processes + [self.xvfb]:
            if process is None or process.poll() is not None:
                continue
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=10)

    def window(self, name, arguments=(), **variables):
        return Window(self, name, dict(self.env, **variables), arguments)

    def division(self):
        window = self.window('division')
        state = window.wait_state('the menu',
                                  lambda s: s.at_prompt(CHOICE_PROMPT))
        if PARENT_LINE not in state.text:
            raise Failure(f'no "{PARENT_LINE}" on the screen:\n{state.text}')
        colours = window.wait_colours('colours at the menu', state,
                                      running_colours)
        cells = check_cells(window, state, [PROGRAM_ATTRIBUTES],
                            'colours at the menu')
        print(f'at the menu: {cells}, the parent\'s line included; '
              f'{figures(colours)}')

        for answer, prompt in (('4', FIRST_PROMPT), ('10', SECOND_PROMPT),
                               ('4', CONTINUE_PROMPT)):
            window.type(answer + '\r')
            state = window.wait_state(f'"{prompt}"',
                                      lambda s: s.at_prompt(prompt))
        if RESULT_LINE not in state.text.splitlines():
            raise Failure(f'no "{RESULT_LINE}" on the screen:\n{state.text}')
        print(f'typed 4, 10, 4: "{RESULT_LINE}" printed')

        window.type('8\r')
        state = window.wait_state('the key wait', State.in_key_wait)
        time.sleep(STILL_WAITING_SECONDS)
        state = window.state()
        if not state.in_key_wait():
            raise Failure(f'the wait ended without a key (status '
                          f'{state.status}, input mode {state.input_mode:x})')
        colours = window.wait_colours('colours in the key wait', state,
                                      running_colours)
        cells = check_cells(window, state, [PROGRAM_ATTRIBUTES],
                            'colours in the key wait')
        print(f'after 8: still waiting {STILL_WAITING_SECONDS} s later; '
              f'{cells}; {figures(colours)}')

        window.key('x')
        state = window.wait_end()
        if state.status != 0:
            raise Failure(f'status {state.status:#x} after the key, not 0')
        echoed = [row for _, row in state.rows[state.cursor[1]:] if row]
        if echoed or state.pending_keys:
            raise Failure(f'the key was echoed ({echoed}) or left for the '
                          f'shell ({state.pending_keys} key presses)')
        self.check_console_colours(window, state, 'after the key')
        window.close()

    def no_color(self):
        self.uncoloured_key_wait(self.window('no-color', NO_COLOR='1'),
                                 'NO_COLOR')

    def no_color_option(self):
        self.uncoloured_key_wait(
            self.window('no-color-option', ['--no-color']), '--no-color')

    def uncoloured_key_wait(self, window, how):
        state = window.wait_state('the menu',
                                  lambda s: s.at_prompt(CHOICE_PROMPT))
        self.check_console_colours(window, state, f'{how}, at the menu')
        window.type('21\r')
        window.wait_state('the continue prompt',
                          lambda s: s.at_prompt(CONTINUE_PROMPT))
        window.type('8\r')
        window.wait_state('the key wait', State.in_key_wait)
        # An arrow comes from _getch as two codes, 0xE0 and the key's own;
        # one press must end the wait and leave no code behind. (Not F1 or
        # F2: wine's _getch returns nothing for them, and goes on waiting.)
        window.key('Up')
        state = window.wait_end()
        if state.status != 0 or state.pending_keys:
            raise Failure(f'after an arrow: status {state.status:#x}, '
                          f'{state.pending_keys} key presses left')
        print(f'{how}: an arrow ended the wait, status 0, '
              f'{state.pending_keys} key presses left')
        window.close()

    def no_wait(self):
        window = self.window('no-wait', ['--no-wait'])
        state = window.wait_state('the menu',
                                  lambda s: s.at_prompt(CHOICE_PROMPT))
        check_cells(window, state, [PROGRAM_ATTRIBUTES], 'colours at the menu')
        window.type('21\r')
        window.wait_state('the continue prompt',
                          lambda s: s.at_prompt(CONTINUE_PROMPT))
        # No key follows the 8: the program has to end by itself.
        window.type('8\r')
        state = window.wait_end()
        if state.status != 0 or state.pending_keys:
            raise Failure(f'--no-wait: status {state.status:#x}, '
                          f'{state.pending_keys} key presses left')
        print('--no-wait: ended with status 0 after 8, no key pressed')
        self.check_console_colours(window, state, '--no-wait, at the end')
        window.close()

    def control_c(self):
        window = self.window('control-c')
        window.wait_state('the menu', lambda s: s.at_prompt(CHOICE_PROMPT))
        window.type('4\r')
        state = window.wait_state('the first prompt',
                                  lambda s: s.at_prompt(FIRST_PROMPT))
        check_cells(window, state, [PROGRAM_ATTRIBUTES], 'colours before Ctrl-C')
        window.key('ctrl+c')
        state = window.wait_end()
        # Ended there and then: the dialogue did not go on as after the end
        # of input, to the continue prompt.
        if not state.at_prompt(FIRST_PROMPT):
            raise Failure(f'the dialogue went on after Ctrl-C:\n{state.text}')
        print(f'Ctrl-C at the first number: status {state.status:#x}, '
              f'nothing printed after it')
        self.check_console_colours(window, state, 'after Ctrl-C')
        window.close()

    def check_console_colours(self, window, state, what):
        own = [state.first_attributes] + sorted(
            state.console_attributes - {state.first_attributes})
        colours = window.wait_colours(what, state,
                                      console_colours(state.first_attributes))
        cells = check_cells(window, state, own, what)
        print(f'{what}: {cells} (the console\'s own); {figures(colours)}')

    def run(self):
        start = time.monotonic()
        display = self.start_x()
        self.make_prefix(display)
        print(f'X display {display} and a wine prefix: '
              f'{time.monotonic() - start:.1f} s')
        for scenario in (self.division, self.no_color, self.no_color_option,
                         self.no_wait, self.control_c):
            begin = time.monotonic()
            scenario()
            print(f'-- {scenario.__name__}: {time.monotonic() - begin:.1f} s')
        print(f'all: {time.monotonic() - start:.1f} s')


def missing_tools():
    missing = sorted({package for tool, package in TOOLS.items()
                      if shutil.which(tool) is None})
    convert = shutil.which('convert')
    if convert and 'ImageMagick' not in subprocess.run(
            [convert, '-version'], stdin=subprocess.DEVNULL,
            capture_output=True, text=True).stdout:
        missing.append('ImageMagick (Debian: imagemagick)')
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--program', required=True)
    parser.add_argument('--parent', required=True)
    parser.add_argument('--work', required=True)
    arguments = parser.parse_args()
    missing = missing_tools()
    if missing:
        if os.environ.get(REQUIRED_VARIABLE):
            print(f'FAILED: {REQUIRED_VARIABLE} is set, and not installed: '
                  f'{", ".join(missing)}')
            return 1
        print(f'skipped: not installed: {", ".join(missing)}')
        return SKIPPED

    shutil.rmtree(arguments.work, ignore_errors=True)
    os.makedirs(arguments.work)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP,
                   signal.SIGALRM):
        signal.signal(number, on_signal)
    signal.alarm(TIME_LIMIT_SECONDS)
    test = Test(os.path.abspath(arguments.program),
                os.path.abspath(arguments.parent), arguments.work)
    failed = True
    try:
        test.run()
        failed = False
    except (Failure, Interrupted) as failure:
        print(f'FAILED: {failure}')
        print(f'screenshots and console states kept in {arguments.work}')
    finally:
        signal.alarm(0)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(number, signal.SIG_IGN)
        test.end_all()
    if not failed:
        shutil.rmtree(arguments.work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
