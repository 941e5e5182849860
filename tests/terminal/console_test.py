#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the program in a real terminal and checks what it does to it.

Usage: console_test.py PROGRAM

Each scenario runs the program in a fresh pane of a private tmux server, its
standard input piped in and its standard output sent to a file, as in

    printf '21 8' | tavimor > out

and checks that the window takes the program's colours while it waits for
the final key, that the piped input does not end the wait, and that once the
program has ended, by a key or by a signal, standard output holds exactly
what it holds without a terminal, nothing was echoed, nothing is left unread
in the terminal, and the terminal's mode (`stty -g`) and colours are as
before. Other scenarios run the program as a job of a shell with job
control, its input typed at the terminal, and stop it (Ctrl-Z) or quit it
(Ctrl-\\) there: while it is stopped the terminal is as before, and after
`fg` it has the program's colours and mode again. A standard stream closed
at start ends the program at once with its error line, the terminal never
taking the stream's place. With --no-wait the program ends by itself after
the dialogue, the terminal as before; what it sent the terminal (recorded
with tmux's pipe-pane) holds the colours and their reset, and with
--no-color as well nothing at all.

Exits 77, which CTest reports as skipped, when tmux is not installed. With
TAVIMOR_EMULATED set (the cross builds run the program under qemu-user),
the scenarios that end the program by SIGQUIT are skipped: the emulator
itself then writes a line of its own to the program's standard error.
"""

import errno
import os
import secrets
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))), 'support'))
from check_runner import Failure, run_checks  # noqa: E402

SKIPPED = 77
DEADLINE_SECONDS = 60
POLL_SECONDS = 0.02
# How long the program must go on waiting after its piped input has ended.
STILL_WAITING_SECONDS = 0.5

COLOURED = ('#00ff00', '#008080')  # foreground, background
UNCOLOURED = ('default', 'default')

# What the pane runs, once the test has set the pane up and made the file
# `go`: the program between two readings of the terminal mode, then one line
# read from the terminal to see what was left in it.
PANE_SCRIPT = '''cd {folder}
until [ -e go ]; do sleep 0.01; done
ulimit -c 0
stty -g > before
{run}
stty -g > after
IFS= read -r rest
printf '%s\n' "$rest" > leftover
'''
# The program after a shell setup of its own, which may give it arguments
# (`set -- ARGUMENTS;`), its input piped in ({feed} is `printf %s INPUT |`)
# or typed at the terminal ({feed} empty); `pid` names it for the signals.
# The shell's report of a signal goes nowhere.
RUN_PROGRAM = ('{{ {feed} sh -c \'echo $$ > pid; {setup} exec "$0" "$@" '
               '{streams}\' {program}; }} 2> /dev/null')
STREAMS = '> out 2> err'
RUN_WAITING = RUN_PROGRAM + '\necho $? > status'
# With job control, as in an interactive shell: the program is a job in its
# own process group, which the terminal's Ctrl-Z and Ctrl-\ reach without
# touching the shell. Once the job stops, the terminal's mode is kept, and a
# line typed then brings it back with `fg`.
RUN_JOB = 'set -m\n' + RUN_WAITING
RUN_STOPPING_JOB = ('set -m\n' + RUN_PROGRAM + '\nstty -g > stopped\n'
                    'IFS= read -r go\nfg > /dev/null 2>&1\necho $? > status')
# Set where the program runs under an emulator.
EMULATED_VARIABLE = 'TAVIMOR_EMULATED'
QUIT_AT_MENU = 'Ctrl-\\ during the dialogue'
# The prompt the dialogue waits at for the menu choice.
CHOICE_PROMPT = b'Enter a Number for Function You Want to use: '
# The program with arguments and the terminal as its standard input.
RUN_WITH_ARGUMENTS = ('"$0" "$@" > out 2> err; echo $? > status')
# The program's output into a pipe that its reader closes after one byte.
RUN_BROKEN_PIPE = ('yes \'21 9\' | sh -c \'"$0" 2> err; echo $? > status\' '
                   '{program} | head -c 1 > /dev/null')

# name, input, shell setup, how the wait ends, exit status, colours shown
WAITING_SCENARIOS = [
    ('a key ends the wait', '21 8', '', ('keys', 'z'), 0, COLOURED),
    ('an arrow leaves nothing behind', '21 8', '', ('keys', 'Up'), 0,
     COLOURED),
    ('Ctrl-C is a key like any other', '21 8', '', ('keys', 'C-c'), 0,
     COLOURED),
    ('the end of input still waits for a key', '21', '', ('keys', 'z'), 0,
     COLOURED),
    ('SIGTERM during the wait', '21 8', '', ('signal', signal.SIGTERM),
     128 + signal.SIGTERM, COLOURED),
    ('SIGINT during the wait', '21 8', '', ('signal', signal.SIGINT),
     128 + signal.SIGINT, COLOURED),
    ('SIGHUP during the wait', '21 8', '', ('signal', signal.SIGHUP),
     128 + signal.SIGHUP, COLOURED),
    ('SIGQUIT (Ctrl-\\ sent by kill) during the wait', '21 8', '',
     ('signal', signal.SIGQUIT), 128 + signal.SIGQUIT, COLOURED),
    ('SIGUSR1 during the wait', '21 8', '', ('signal', signal.SIGUSR1),
     128 + signal.SIGUSR1, COLOURED),
    ('SIGALRM during the wait', '21 8', '', ('signal', signal.SIGALRM),
     128 + signal.SIGALRM, COLOURED),
    ('a real-time signal during the wait', '21 8', '',
     ('signal', signal.SIGRTMIN + 2), 128 + signal.SIGRTMIN + 2, COLOURED),
    ('Ctrl-\\ is a key like any other in the wait', '21 8', '',
     ('keys', 'C-\\'), 0, COLOURED),
    ('Ctrl-Z is a key like any other in the wait', '21 8', '',
     ('keys', 'C-z'), 0, COLOURED),
    ('SIGHUP ignored at start stays ignored', '21 8', 'trap "" HUP;',
     ('signal, then keys', signal.SIGHUP), 0, COLOURED),
    ('NO_COLOR keeps the colours', '21 8', 'export NO_COLOR=1;',
     ('keys', 'z'), 0, UNCOLOURED),
    ('--no-color keeps the colours', '21 8', 'set -- --no-color;',
     ('keys', 'z'), 0, UNCOLOURED),
    ('--no-color, whatever NO_COLOR says', '21 8',
     'export NO_COLOR=; set -- --no-color;', ('keys', 'C-c'), 0, UNCOLOURED),
    ('an empty NO_COLOR does not', '21 8', 'export NO_COLOR=;', ('keys', 'z'),
     0, COLOURED),
    ('TERM=dumb keeps the colours', '21 8', 'export TERM=dumb;',
     ('keys', 'z'), 0, UNCOLOURED),
    ('TERM unset keeps the colours', '21 8', 'unset TERM;', ('keys', 'z'), 0,
     UNCOLOURED),
    ('an empty TERM keeps the colours', '21 8', 'export TERM=;',
     ('keys', 'z'), 0, UNCOLOURED),
]

# The controls the program sends the terminal for its colours, and to put
# the terminal's own back.
SET_COLOURS = b'\x1b]11;rgb:00/80/80\x1b\\\x1b]10;rgb:00/ff/00\x1b\\'
RESET_COLOURS = b'\x1b]110\x1b\\\x1b]111\x1b\\'

# name, arguments, input piped in, what the program sends the terminal:
# with --no-wait the program ends by itself once the dialogue has, having
# set the colours and put them back, or with --no-color touched nothing.
NO_WAIT_SCENARIOS = [
    ('--no-wait ends without a key', ['--no-wait'], '4 10 4 8',
     SET_COLOURS + RESET_COLOURS),
    ('--no-wait at the end of input', ['--no-wait'], '4 10',
     SET_COLOURS + RESET_COLOURS),
    ('--no-wait --no-color send the terminal nothing',
     ['--no-wait', '--no-color'], '21 8', b''),
    ('--no-color --no-wait send the terminal nothing',
     ['--no-color', '--no-wait'], '21 9 21', b''),
]

# name, standard streams, exit status, standard error: a stream closed at
# start fails at its first use, and the program ends at once, with no wait.
CLOSED_STREAM_SCENARIOS = [
    ('standard input closed at start', '<&- > out 2> err', 1,
     f'tavimor: read error: {os.strerror(errno.EBADF)}\n'.encode()),
    ('standard output closed at start', '>&- 2> err', 1,
     f'tavimor: write error: {os.strerror(errno.EBADF)}\n'.encode()),
]

# name, where the job is stopped: at the menu with its input typed at the
# terminal (by the key Ctrl-Z), or in the key wait (by SIGTSTP, the wait
# taking Ctrl-Z as a key).
STOPPING_SCENARIOS = [
    ('Ctrl-Z during the dialogue, then fg', 'dialogue'),
    ('SIGTSTP during the wait, then fg', 'wait'),
]


# name, arguments, exit status, standard error: options that replace the
# dialogue, and an argument refused, so the program neither touches the
# terminal nor reads from it.
OPTION_SCENARIOS = [
    ('--help ends at once', ['--help'], 0, b''),
    ('-V ends at once', ['-V'], 0, b''),
    ('an unknown option ends at once', ['--frobnicate'], 2,
     b"tavimor: unrecognized option '--frobnicate'\n"
     b"Try 'tavimor --help' for more information.\n"),
]


class Tmux:
    """A tmux server of our own, on a socket no one else uses."""

    def __init__(self):
        self.socket = f'tavimor-test-{os.getpid()}-{secrets.token_hex(4)}'
        self.socket_path = None
        self.environment = {k: v for k, v in os.environ.items()
                            if k not in ('TMUX', 'NO_COLOR')}

    def run(self, *arguments):
        done = subprocess.run(
            ['tmux', '-L', self.socket, '-f', '/dev/null', *arguments],
            stdin=subprocess.DEVNULL, capture_output=True, text=True,
            env=self.environment, start_new_session=True, timeout=30)
        if done.returncode != 0:
            raise Failure(f'tmux {arguments[0]}: {done.stderr.strip()}')
        return done.stdout.rstrip('\n')

    def start(self):
        self.run('new-session', '-d', '-x', '80', '-y', '24', '-s', 'base')
        self.socket_path = self.run('display-message', '-p', '#{socket_path}')

    def new_pane(self, command):
        return self.run('new-window', '-d', '-P', '-F', '#{pane_id}', command)

    def show(self, pane, format):
        return self.run('display-message', '-p', '-t', pane, format)

    def colours(self, pane):
        return tuple(self.show(pane, '#{pane_fg} #{pane_bg}').split())

    def screen(self, pane):
        return self.run('capture-pane', '-p', '-t', pane)

    def send(self, pane, *keys):
        self.run('send-keys', '-t', pane, *keys)

    def stop(self):
        """Ends our server and its panes, and removes the socket it leaves."""
        subprocess.run(['tmux', '-L', self.socket, 'kill-server'],
                       stdin=subprocess.DEVNULL, capture_output=True,
                       env=self.environment, timeout=30)
        if self.socket_path:
            try:
                os.unlink(self.socket_path)
            except FileNotFoundError:
                pass


def wait_for(what, check):
    """Polls `check` until it returns something true; fails at the deadline."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(POLL_SECONDS)
    raise Failure(f'gave up waiting for {what}')


def read_file(folder, name):
    try:
        with open(os.path.join(folder, name), 'rb') as file:
            return file.read()
    except FileNotFoundError:
        return None


def file_written(folder, name):
    """The file's bytes once a line has been written to it, else None."""
    content = read_file(folder, name)
    return content if content and content.endswith(b'\n') else None


def key_wait_mode(pane_tty):
    """True while the terminal is out of canonical mode, as for the wait."""
    mode = subprocess.run(['stty', '-F', pane_tty, '-a'], capture_output=True,
                          text=True, timeout=30).stdout
    return '-icanon' in mode.split()


def output_without_terminal(program, data, arguments=()):
    """What the program writes to standard output with no terminal at all."""
    return subprocess.run([program, *arguments], input=data.encode(),
                          capture_output=True, start_new_session=True,
                          timeout=60).stdout


def start_pane(tmux, folder, run, record=False):
    """A pane that runs `run`; with `record`, everything written to its
    terminal from the start goes to the file `terminal`."""
    script = os.path.join(folder, 'pane.sh')
    with open(script, 'w') as file:
        file.write(PANE_SCRIPT.format(folder=shlex.quote(folder), run=run))
    pane = tmux.new_pane(f'sh {shlex.quote(script)}')
    if record:
        terminal = shlex.quote(os.path.join(folder, 'terminal'))
        tmux.run('pipe-pane', '-o', '-t', pane, f'cat > {terminal}')
    open(os.path.join(folder, 'go'), 'w').close()
    wait_for('the mode before the run', lambda: file_written(folder, 'before'))
    return pane


def check_after(tmux, pane, folder, status, err=b'', screen_empty=True):
    """The checks shared by every way of ending the program. With input
    typed at the terminal the screen shows it, and is not checked."""
    got = int(wait_for('the exit status', lambda: file_written(folder, 'status')))
    if got != status:
        raise Failure(f'exit status {got}, expected {status}')
    if (read_file(folder, 'err') or b'') != err:
        raise Failure(f'standard error: {read_file(folder, "err")!r}, '
                      f'expected {err!r}')
    after = wait_for('the mode after the run',
                     lambda: file_written(folder, 'after'))
    if after != read_file(folder, 'before'):
        raise Failure(f'terminal mode not restored: {after!r}')
    if tmux.colours(pane) != UNCOLOURED:
        raise Failure(f'colours not reset: {tmux.colours(pane)}')
    if screen_empty and tmux.screen(pane).strip():
        raise Failure(f'the terminal shows {tmux.screen(pane)!r}')
    tmux.send(pane, 'x', 'Enter')
    leftover = wait_for('the line typed afterwards',
                        lambda: file_written(folder, 'leftover'))
    if leftover != b'x\n':
        raise Failure(f'a line typed afterwards reads {leftover!r}, not x')


def piped(data):
    return f'printf %s {shlex.quote(data)} |'


def check_output(program, folder, data):
    """Standard output is what it is with no terminal and no arguments."""
    out = read_file(folder, 'out')
    if b'\x1b' in out:
        raise Failure(f'escape sequence in standard output: {out!r}')
    if out != output_without_terminal(program, data):
        raise Failure(f'standard output differs: {out!r}')


def run_waiting(tmux, program, folder, scenario):
    _, data, setup, (how, what), status, colours = scenario
    run = RUN_WAITING.format(feed=piped(data), setup=setup, streams=STREAMS,
                             program=shlex.quote(program))
    pane = start_pane(tmux, folder, run)
    pane_tty = tmux.show(pane, '#{pane_tty}')
    wait_for('the key wait', lambda: key_wait_mode(pane_tty))
    if tmux.colours(pane) != colours:
        raise Failure(f'colours while waiting: {tmux.colours(pane)}, '
                      f'expected {colours}')
    # The piped input has ended by now; the wait must not care.
    time.sleep(STILL_WAITING_SECONDS)
    if read_file(folder, 'status') is not None or not key_wait_mode(pane_tty):
        raise Failure('the wait ended without a key')
    if how == 'keys':
        tmux.send(pane, what)
    else:
        pid = int(wait_for('the pid', lambda: file_written(folder, 'pid')))
        os.kill(pid, what)
        if how == 'signal, then keys':
            tmux.send(pane, 'z')
    check_after(tmux, pane, folder, status)
    check_output(program, folder, data)


def run_no_wait(tmux, program, folder, scenario):
    _, arguments, data, sent = scenario
    setup = f'set -- {" ".join(arguments)};'
    run = RUN_WAITING.format(feed=piped(data), setup=setup, streams=STREAMS,
                             program=shlex.quote(program))
    pane = start_pane(tmux, folder, run, record=True)
    # No key is sent: the program has to end by itself.
    check_after(tmux, pane, folder, 0)
    check_output(program, folder, data)
    # What the pane showed, less the program's controls, is the line typed
    # afterwards and its echo.
    terminal = read_file(folder, 'terminal') or b''
    controls = terminal.replace(b'x\r\n', b'')
    if controls != sent:
        raise Failure(f'sent the terminal {controls!r}, expected {sent!r}')


def run_closed_stream(tmux, program, folder, scenario):
    _, streams, status, err = scenario
    run = RUN_WAITING.format(feed=piped('21 8'), setup='', streams=streams,
                             program=shlex.quote(program))
    pane = start_pane(tmux, folder, run)
    check_after(tmux, pane, folder, status, err)


def start_at_menu(tmux, program, folder, run):
    """The program as a job, its input typed at the terminal, waiting at the
    menu in its colours."""
    pane = start_pane(tmux, folder, run.format(
        feed='', setup='', streams=STREAMS, program=shlex.quote(program)))
    wait_for('the menu', lambda: (read_file(folder, 'out') or b'')
             .endswith(CHOICE_PROMPT))
    wait_for('the colours', lambda: tmux.colours(pane) == COLOURED)
    return pane


def run_quit_at_menu(tmux, program, folder):
    pane = start_at_menu(tmux, program, folder, RUN_JOB)
    tmux.send(pane, 'C-\\')
    check_after(tmux, pane, folder, 128 + signal.SIGQUIT, screen_empty=False)


def run_stopping(tmux, program, folder, scenario):
    _, where = scenario
    if where == 'dialogue':
        pane = start_at_menu(tmux, program, folder, RUN_STOPPING_JOB)
        pane_tty = tmux.show(pane, '#{pane_tty}')
        tmux.send(pane, 'C-z')
    else:
        pane = start_pane(tmux, folder, RUN_STOPPING_JOB.format(
            feed=piped('21 8'), setup='', streams=STREAMS,
            program=shlex.quote(program)))
        pane_tty = tmux.show(pane, '#{pane_tty}')
        wait_for('the key wait', lambda: key_wait_mode(pane_tty))
        pid = int(wait_for('the pid', lambda: file_written(folder, 'pid')))
        os.kill(pid, signal.SIGTSTP)
    stopped = wait_for('the stop', lambda: file_written(folder, 'stopped'))
    if stopped != read_file(folder, 'before'):
        raise Failure(f'terminal mode while stopped: {stopped!r}')
    if tmux.colours(pane) != UNCOLOURED:
        raise Failure(f'colours while stopped: {tmux.colours(pane)}')
    tmux.send(pane, 'x', 'Enter')  # the line that brings the job back
    wait_for('the colours after fg',
             lambda: tmux.colours(pane) == COLOURED)
    if where == 'dialogue':
        if key_wait_mode(pane_tty):
            raise Failure('the key-wait mode during the dialogue')
        tmux.send(pane, '21 8', 'Enter')
    wait_for('the key wait after fg', lambda: key_wait_mode(pane_tty))
    tmux.send(pane, 'z')
    check_after(tmux, pane, folder, 0, screen_empty=False)
    check_output(program, folder, '21 8\n' if where == 'dialogue' else '21 8')


def run_with_arguments(tmux, program, folder, scenario):
    _, arguments, status, err = scenario
    run = ' '.join(shlex.quote(word) for word in
                   ['sh', '-c', RUN_WITH_ARGUMENTS, program, *arguments])
    pane = start_pane(tmux, folder, run)
    # No key is sent: the program has to end by itself, leaving the mode,
    # the colours and the typed line below alone.
    check_after(tmux, pane, folder, status, err)
    out = read_file(folder, 'out')
    # A text for an option, nothing for an argument refused.
    if bool(out) != (status == 0) or out != output_without_terminal(
            program, '', arguments):
        raise Failure(f'standard output differs: {out!r}')


def run_broken_pipe(tmux, program, folder):
    run = RUN_BROKEN_PIPE.format(program=shlex.quote(program))
    pane = start_pane(tmux, folder, run)
    check_after(tmux, pane, folder, 128 + signal.SIGPIPE)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    if shutil.which('tmux') is None:
        print('tmux is not installed: skipped')
        return SKIPPED
    tests = [(s[0], lambda folder, s=s: run_waiting(tmux, program, folder, s))
             for s in WAITING_SCENARIOS]
    tests += [(s[0], lambda folder, s=s: run_with_arguments(tmux, program,
                                                           folder, s))
              for s in OPTION_SCENARIOS]
    tests += [(s[0], lambda folder, s=s: run_no_wait(tmux, program, folder, s))
              for s in NO_WAIT_SCENARIOS]
    tests.append(('a broken output pipe',
                  lambda folder: run_broken_pipe(tmux, program, folder)))
    tests += [(s[0], lambda folder, s=s: run_closed_stream(tmux, program,
                                                          folder, s))
              for s in CLOSED_STREAM_SCENARIOS]
    tests.append((QUIT_AT_MENU,
                  lambda folder: run_quit_at_menu(tmux, program, folder)))
    tests += [(s[0], lambda folder, s=s: run_stopping(tmux, program, folder,
                                                     s))
              for s in STOPPING_SCENARIOS]
    skipped = {}
    if os.environ.get(EMULATED_VARIABLE):
        skipped = {name: 'the emulator reports SIGQUIT itself'
                   for name in [s[0] for s in WAITING_SCENARIOS
                                if s[4] == 128 + signal.SIGQUIT]
                   + [QUIT_AT_MENU]}

    def run_in_a_folder(test):
        with tempfile.TemporaryDirectory() as folder:
            test(folder)

    tmux = Tmux()
    try:
        tmux.start()
        return run_checks(tests, run_in_a_folder, skipped)
    finally:
        tmux.stop()


if __name__ == '__main__':
    sys.exit(main())
