# SPDX-License-Identifier: MIT
"""The runner the scripted checks of the program share: each check is a name
and a function that raises Failure when the program does something wrong."""


class Failure(Exception):
    """What a check found wrong; the message says what."""


def run_checks(checks, run, skipped=None):
    """Runs each (name, check) pair of `checks` as run(check) and prints one
    line for it: "ok", "FAIL" with the Failure's message, or "skip" with the
    reason `skipped` (a dict of names) gives for it. Then the counts; returns
    the exit status, 1 when any check failed."""
    skipped = skipped or {}
    failed = 0
    skips = 0
    for name, check in checks:
        if name in skipped:
            skips += 1
            print(f'skip {name}: {skipped[name]}')
            continue
        try:
            run(check)
            print(f'ok   {name}')
        except Failure as failure:
            failed += 1
            print(f'FAIL {name}: {failure}')
    passed = len(checks) - failed - skips
    print(f'{passed} passed, {failed} failed'
          + (f', {skips} skipped' if skips else ''))
    return 1 if failed else 0
