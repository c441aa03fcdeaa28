#!/usr/bin/env python3
"""Runs a command and requires its exact output and exit code.

    expect-run.py --exit N --stdout TEXT [--stderr TEXT] -- command [args...]

TEXT is the expected output without its final line feed; "\\n" inside it
separates lines. Windows line ends ("\\r\\n") count as line feeds.
"""
import argparse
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
    parser.add_argument("--stderr", default="")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command

    run = subprocess.run(command, capture_output=True, timeout=600)
    failures = []
    if run.returncode != args.exit:
        failures.append(f"exit code {run.returncode}, expected {args.exit}")
    for name, got, want in (("stdout", run.stdout, args.stdout), ("stderr", run.stderr, args.stderr)):
        if normalise(got) != expected(want):
            failures.append(f"{name} was {normalise(got)!r}, expected {expected(want)!r}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
