#!/usr/bin/env python3
"""Runs a crashing program and requires that it ended at once by its crash.

    crash_fails.py -- command [args...]

Windows ends a program killed by an access violation with the exception's
code, 0xC0000005; a Unix parent sees its low byte, 5.
"""
import subprocess
import sys

ACCESS_VIOLATION = 0xC0000005


def main() -> int:
    command = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    try:
        run = subprocess.run(command, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        print("the crashed program did not end", file=sys.stderr)
        return 1
    output = run.stdout.decode("utf-8", errors="replace")
    failures = []
    if run.returncode not in (ACCESS_VIOLATION, ACCESS_VIOLATION & 0xFF):
        failures.append(f"exit code {run.returncode}, expected the access violation's")
    if "crashing" not in output or "survived" in output:
        failures.append(f"stdout was {output!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
