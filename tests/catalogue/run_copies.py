#!/usr/bin/env python3
"""Runs several copies of one command at once; passes when every copy passes.

    run_copies.py COPIES -- command [arguments...]
"""
import subprocess
import sys


def main() -> int:
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        print(__doc__, file=sys.stderr)
        return 2
    copies = int(sys.argv[1])
    command = [arg for arg in sys.argv[3:] if arg]
    runs = [subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            for _ in range(copies)]
    failed = 0
    for number, run in enumerate(runs, 1):
        output, _ = run.communicate()
        if run.returncode != 0:
            failed += 1
            sys.stderr.write(f"copy {number} exited with {run.returncode}:\n")
            sys.stderr.write(output.decode("utf-8", errors="replace"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
