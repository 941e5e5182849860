#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the program once per case of a .cases file and compares its output.

Usage: run_cases.py FILE.cases [--crlf] [--platform NAME] -- PROGRAM [ARGS...]

--crlf expects every line break of standard output and standard error as
CRLF, a LF alone being a fault, and turns them into LF before comparing (for
a program whose streams are in text mode, as on Windows).
--platform names the system the program was built for (linux, windows, ...);
it decides which of the cases marked with only: run.

Each case feeds its input bytes to the program's standard input in a new
session (no controlling terminal, so nothing waits for a key) and expects
exactly the given standard output and standard error (none unless given) and
the given exit status (0 unless given).

The file format, one statement a line; a line that starts with white space
continues the one above, and "#" starts a comment line:

  include FILE                   the definitions of FILE (next to this one)
  define NAME "text" NAME2 ...   a named piece of text, for use below
  case: a short description      starts a case
  args: "word" ...               its command-line arguments, one quoted
                                 text each (none when left out)
  in: "bytes" ...                its standard input
  out: NAME "bytes" ...          its expected standard output
  err: NAME "bytes" ...          its expected standard error
  status: N                      its expected exit status
  only: PLATFORM ...             runs the case only on these platforms; on
                                 the others (or with no --platform) it is
                                 skipped and counted as such. For results
                                 that differ between C libraries.

Texts are in double quotes with the escapes \\n \\t \\r \\v \\f \\" \\\\ and
\\xHH; a bare word names a piece defined earlier. Pieces are concatenated.
"""

import difflib
import os
import re
import subprocess
import sys

TOKEN = re.compile(r'\s*(?:"((?:[^"\\]|\\.)*)"|([A-Za-z_][A-Za-z0-9_]*))')
ESCAPE = re.compile(r'\\(x[0-9A-Fa-f]{2}|.)')
SIMPLE_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', 'v': '\v', 'f': '\f',
                  '"': '"', '\\': '\\'}


def unescape(text, where):
    def one(match):
        code = match.group(1)
        if code[0] == 'x' and len(code) == 3:
            return chr(int(code[1:], 16))
        if code in SIMPLE_ESCAPES:
            return SIMPLE_ESCAPES[code]
        sys.exit(f'{where}: unknown escape \\{code}')
    return ESCAPE.sub(one, text)


def values(text, pieces, where):
    """Yields the value of each quoted text and named piece, in order."""
    position = 0
    text = text.rstrip()
    while position < len(text):
        match = TOKEN.match(text, position)
        if not match:
            sys.exit(f'{where}: cannot read {text[position:]!r}')
        quoted, name = match.groups()
        if name is not None:
            if name not in pieces:
                sys.exit(f'{where}: {name} is not defined')
            yield pieces[name]
        else:
            yield unescape(quoted, where)
        position = match.end()


def concatenate(text, pieces, where):
    """Joins the quoted texts and named pieces of one statement."""
    return ''.join(values(text, pieces, where))


def statements(path):
    """Yields (line number, keyword, rest), joining continuation lines."""
    current = None
    with open(path, encoding='utf-8') as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            if line[0].isspace():
                if current is None:
                    sys.exit(f'{path}:{number}: continuation with nothing above')
                current[2] += ' ' + line.strip()
                continue
            if current is not None:
                yield tuple(current)
            keyword, _, rest = line.partition(' ')
            current = [number, keyword, rest]
    if current is not None:
        yield tuple(current)


def arguments(text, pieces, where):
    """The statement's quoted texts and named pieces, each one argument."""
    return list(values(text, pieces, where))


def read_cases(path, pieces):
    cases = []
    for number, keyword, rest in statements(path):
        where = f'{path}:{number}'
        if keyword == 'include':
            included = os.path.join(os.path.dirname(path), rest.strip())
            if read_cases(included, pieces):
                sys.exit(f'{where}: {included} holds cases, not only pieces')
        elif keyword == 'define':
            name, _, value = rest.strip().partition(' ')
            pieces[name] = concatenate(value, pieces, where)
        elif keyword == 'case:':
            cases.append({'name': rest.strip(), 'where': where})
        elif keyword in ('in:', 'out:', 'err:'):
            if not cases:
                sys.exit(f'{where}: {keyword} before any case')
            cases[-1][keyword[:-1]] = concatenate(rest, pieces, where)
        elif keyword == 'args:':
            if not cases:
                sys.exit(f'{where}: {keyword} before any case')
            cases[-1]['args'] = arguments(rest, pieces, where)
        elif keyword == 'status:':
            if not cases:
                sys.exit(f'{where}: {keyword} before any case')
            if not rest.strip().isdigit():
                sys.exit(f'{where}: status: is not a number')
            cases[-1]['status'] = int(rest)
        elif keyword == 'only:':
            if not cases:
                sys.exit(f'{where}: {keyword} before any case')
            platforms = rest.split()
            if not platforms:
                sys.exit(f'{where}: only: names no platform')
            cases[-1]['only'] = platforms
        else:
            sys.exit(f'{where}: unknown statement {keyword}')
    for case in cases:
        if 'in' not in case or 'out' not in case:
            sys.exit(f'{case["where"]}: case needs both in: and out:')
    return cases


def run(case, program, crlf):
    """Returns a list of complaints; empty when the case passes."""
    data = case['in'].encode('latin-1')
    try:
        done = subprocess.run(program + case.get('args', []), input=data,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              start_new_session=True, timeout=60)
    except subprocess.TimeoutExpired:
        return ['timed out']
    complaints = []
    for stream, expected, actual in (
            ('standard output', case['out'], done.stdout),
            ('standard error', case.get('err', ''), done.stderr)):
        complaints += compare(stream, expected.encode('latin-1'), actual, crlf)
    status = case.get('status', 0)
    if done.returncode != status:
        complaints.append(f'exit status {done.returncode}, not {status}')
    return complaints


def compare(stream, expected, actual, crlf):
    """The complaints about one output stream; empty when it is as expected."""
    complaints = []
    if crlf:
        if re.search(b'(?<!\r)\n', actual):
            complaints.append(f'a line break of {stream} is not CRLF')
        actual = actual.replace(b'\r\n', b'\n')
    if actual != expected:
        diff = difflib.unified_diff(
            expected.decode('latin-1').splitlines(keepends=True),
            actual.decode('latin-1').splitlines(keepends=True),
            'expected', 'actual')
        complaints.append(f'{stream} differs:\n' +
                          ''.join(repr(line)[1:-1] + '\n' for line in diff))
    return complaints


def parse_arguments(arguments):
    """Returns (cases file, --crlf given, platform or None, program)."""
    if '--' not in arguments:
        sys.exit(__doc__)
    split = arguments.index('--')
    options, program = arguments[:split], arguments[split + 1:]
    files, crlf, platform = [], False, None
    while options:
        option = options.pop(0)
        if option == '--crlf':
            crlf = True
        elif option == '--platform' and options:
            platform = options.pop(0)
        elif option.startswith('--'):
            sys.exit(__doc__)
        else:
            files.append(option)
    if len(files) != 1 or not program:
        sys.exit(__doc__)
    return files[0], crlf, platform, program


def main():
    path, crlf, platform, program = parse_arguments(sys.argv[1:])
    cases = read_cases(path, {})
    passed = failed = skipped = 0
    for case in cases:
        if 'only' in case and platform not in case['only']:
            skipped += 1
            continue
        complaints = run(case, program, crlf)
        if complaints:
            failed += 1
            print(f'FAIL {case["name"]} ({case["where"]})')
            for complaint in complaints:
                print('  ' + complaint.replace('\n', '\n    '))
        else:
            passed += 1
    print(f'{passed} passed, {failed} failed, '
          f'{skipped} skipped as not for this platform')
    return 1 if failed or not cases else 0


if __name__ == '__main__':
    sys.exit(main())
