#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the program over real file descriptors that fail or are not ready.

Usage: streams_test.py PROGRAM

Each case gives the program a standard stream as the system can hand it one
(the full device, a closed descriptor, a pipe whose reader leaves, a
non-blocking pipe, a directory) and checks the exit status, the exact
standard error, and where it matters the exact standard output. The program
runs in a new session, so it has no terminal.
"""

import errno
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))), 'support'))
from check_runner import Failure, run_checks  # noqa: E402

# Long enough for any healthy run; a program that spins or hangs is killed.
DEADLINE_SECONDS = 60

SHORT_SESSION = b'21 8'
# A long session: 2,000 additions, each with its result line.
RESULT_COUNT = 2000
LONG_SESSION = b'1 2 3 9\n' * (RESULT_COUNT - 1) + b'1 2 3 8\n'
RESULT_LINE = b'The Addition of 2.0 to 3.0 is 5.0'
# Endless input: menu passes that print and read forever.
ENDLESS_PIECE = b'21 9\n' * 1024

# How the slow reader drains a non-blocking pipe, and how late the writer of
# a non-blocking input is.
SLOW_READ_SIZE = 4096
SLOW_READ_PAUSE_SECONDS = 0.001
LATE_WRITER_PAUSE_SECONDS = 0.2
LATE_WRITER_PIECES = 4


def error_line(prefix, error_number):
    return f'tavimor: {prefix} error: {os.strerror(error_number)}\n'.encode()


def spawn(program, stdin, stdout, sigpipe='default', close_stdout=False,
          arguments=()):
    """Starts the program on descriptors (or subprocess.PIPE) of the caller,
    which are closed here once the program has them; standard error is
    always a pipe of its own."""
    def prepare():
        signal.signal(signal.SIGPIPE, signal.SIG_IGN if sigpipe == 'ignored'
                      else signal.SIG_DFL)
        if close_stdout:
            os.close(1)
    try:
        return subprocess.Popen([program, *arguments], stdin=stdin,
                                stdout=stdout, stderr=subprocess.PIPE,
                                preexec_fn=prepare, start_new_session=True)
    finally:
        for descriptor in (stdin, stdout):
            if isinstance(descriptor, int) and descriptor >= 0:
                os.close(descriptor)


def finish(process):
    """Waits for the end; the exit status, standard output (when it is a
    pipe here) and standard error."""
    try:
        out, err = process.communicate(timeout=DEADLINE_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise Failure(f'still running after {DEADLINE_SECONDS} s')
    return process.returncode, out, err


def expect(status, err, want_status, want_err):
    if status != want_status:
        raise Failure(f'exit status {status}, expected {want_status}')
    if err != want_err:
        raise Failure(f'standard error {err!r}, expected {want_err!r}')


def input_pipe(data, pause=0.0, pieces=1, endless=False, blocking=True):
    """A pipe's read end for standard input; a thread of its own writes
    `data` to it (after `pause`, in `pieces`, or over and over) and closes
    it."""
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, blocking)

    def write():
        step = -(-len(data) // pieces)
        try:
            time.sleep(pause)
            while True:
                for start in range(0, len(data), step):
                    os.write(write_end, data[start:start + step])
                    time.sleep(pause / pieces)
                if not endless:
                    break
        except BrokenPipeError:
            pass
        finally:
            os.close(write_end)
    threading.Thread(target=write, daemon=True).start()
    return read_end


def normal_output(program, data):
    """Standard output of a run over ordinary blocking pipes."""
    done = subprocess.run([program], input=data, capture_output=True,
                          start_new_session=True, timeout=DEADLINE_SECONDS)
    expect(done.returncode, done.stderr, 0, b'')
    return done.stdout


def count_results(out):
    return f'{out.count(RESULT_LINE)} of {RESULT_COUNT} results'


def check_normal_run(program):
    out = normal_output(program, LONG_SESSION)
    if out.count(RESULT_LINE) != RESULT_COUNT:
        raise Failure(count_results(out))


def check_full_output(program):
    with open('/dev/full', 'wb') as full:
        process = spawn(program, input_pipe(SHORT_SESSION), os.dup(full.fileno()))
    status, _, err = finish(process)
    expect(status, err, 1, error_line('write', errno.ENOSPC))


def check_option_to_full_output(program, option):
    """An option's text that cannot be written fails like the dialogue."""
    with open('/dev/full', 'wb') as full:
        process = spawn(program, subprocess.DEVNULL, os.dup(full.fileno()),
                        arguments=[option])
    status, _, err = finish(process)
    expect(status, err, 1, error_line('write', errno.ENOSPC))


def check_closed_output(program):
    process = spawn(program, input_pipe(SHORT_SESSION), None,
                    close_stdout=True)
    status, _, err = finish(process)
    expect(status, err, 1, error_line('write', errno.EBADF))


def check_reader_gone(program, sigpipe, want_status, want_err):
    """Endless input; the reader of the output takes a little and leaves."""
    output_read, output_write = os.pipe()
    process = spawn(program, input_pipe(ENDLESS_PIECE, endless=True),
                    output_write, sigpipe=sigpipe)
    if not os.read(output_read, 1):
        raise Failure('no output before the reader left')
    os.close(output_read)
    status, _, err = finish(process)
    expect(status, err, want_status, want_err)


def check_slow_reader(program):
    """The output pipe is non-blocking and drained slowly."""
    want = normal_output(program, LONG_SESSION)
    output_read, output_write = os.pipe()
    os.set_blocking(output_write, False)
    process = spawn(program, input_pipe(LONG_SESSION), output_write)
    got = bytearray()
    while chunk := os.read(output_read, SLOW_READ_SIZE):
        got += chunk
        time.sleep(SLOW_READ_PAUSE_SECONDS)
    os.close(output_read)
    status, _, err = finish(process)
    if got != want:
        raise Failure(f'{count_results(got)}; {len(got)} of {len(want)} bytes')
    expect(status, err, 0, b'')


def check_late_writer(program):
    """The input pipe is non-blocking and its writer starts late."""
    want = normal_output(program, LONG_SESSION)
    stdin = input_pipe(LONG_SESSION, pause=LATE_WRITER_PAUSE_SECONDS,
                       pieces=LATE_WRITER_PIECES, blocking=False)
    status, got, err = finish(spawn(program, stdin, subprocess.PIPE))
    if got != want:
        raise Failure(f'{count_results(got)}; {len(got)} of {len(want)} bytes')
    expect(status, err, 0, b'')


def check_directory_input(program):
    with tempfile.TemporaryDirectory() as folder:
        process = spawn(program, os.open(folder, os.O_RDONLY),
                        subprocess.DEVNULL)
        status, _, err = finish(process)
    expect(status, err, 1, error_line('read', errno.EISDIR))


CASES = [
    ('a normal run ends with status 0 and says nothing',
     check_normal_run),
    ('output to the full device', check_full_output),
    ('--help to the full device',
     lambda p: check_option_to_full_output(p, '--help')),
    ('--version to the full device',
     lambda p: check_option_to_full_output(p, '--version')),
    ('output closed at start', check_closed_output),
    ('the reader leaves, SIGPIPE ignored',
     lambda p: check_reader_gone(p, 'ignored', 1,
                                 error_line('write', errno.EPIPE))),
    ('the reader leaves, SIGPIPE at its default',
     lambda p: check_reader_gone(p, 'default', -signal.SIGPIPE, b'')),
    ('a non-blocking output read slowly', check_slow_reader),
    ('a non-blocking input written late', check_late_writer),
    ('a directory as standard input', check_directory_input),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    return run_checks(CASES, lambda check: check(program))


if __name__ == '__main__':
    sys.exit(main())
