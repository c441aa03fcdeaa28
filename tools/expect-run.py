#!/usr/bin/env python3
"""Runs a command and requires its exact output and exit code.

    expect-run.py --exit N --stdout TEXT [--stderr TEXT] -- command [args...]
    expect-run.py --exit N --stdout-match REGEX [--stderr TEXT] -- command [args...]

TEXT is the expected output without its final line feed; "\\n" inside it
separates lines. Windows line ends ("\\r\\n") count as line feeds.
REGEX must match the whole standard output (line feeds included) for output
that holds a varying part, such as a device name.
"""
import argparse
import re
import subprocess
import sys


def normalise(data: bytes) -> str:
    return data.decode("utf-8", errors="replace").replace("\r\n", "\n")


def expected(text):
    return "" if text == "" else text.replace("\\n", "\n") + "\n"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--exit", type=int, default=0)
    parser.add_argument("--stdout", default="")
    parser.add_argument("--stdout-match", default=None)
    parser.add_argument("--stderr", default="")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command

    run = subprocess.run(command, capture_output=True, timeout=600)
    failures = []
    if run.returncode != args.exit:
        failures.append(f"exit code {run.returncode}, expected {args.exit}")
    streams = [("stderr", run.stderr, args.stderr)]
    if args.stdout_match is None:
        streams.insert(0, ("stdout", run.stdout, args.stdout))
    elif not re.fullmatch(args.stdout_match, normalise(run.stdout)):
        failures.append(f"stdout was {normalise(run.stdout)!r}, expected a match of {args.stdout_match!r}")
    for name, got, want in streams:
        if normalise(got) != expected(want):
            failures.append(f"{name} was {normalise(got)!r}, expected {expected(want)!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
