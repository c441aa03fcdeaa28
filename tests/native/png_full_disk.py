#!/usr/bin/env python3
"""Runs the full-disk PNG test on a file system too small for its image.

    png_full_disk.py -- runner native_png_test.exe

Mounting needs root; without it the test reports itself skipped.
"""
import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import small_disk  # noqa: E402

SKIPPED = 77


def main():
    command = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    # A stopped test still unmounts.
    for stop in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(stop, lambda *_: sys.exit(1))
    folder = tempfile.mkdtemp(prefix="veyra-png-full-")
    try:
        refused = small_disk.mount(folder, "256k")
        if refused:
            print(f"skipped: cannot mount a small tmpfs ({refused})")
            return SKIPPED
        try:
            env = dict(os.environ, VEYRA_PNG_FULL_DIR="Z:" + folder.replace("/", "\\"))
            run = subprocess.run(command + ["--gtest_filter=PngFullDisk.*"], env=env,
                                 capture_output=True, text=True, timeout=300)
        finally:
            small_disk.unmount(folder)
        print(run.stdout, end="")
        print(run.stderr, end="", file=sys.stderr)
        if run.returncode == 0 and "[       OK ] PngFullDisk." not in run.stdout:
            print("the full-disk test did not run", file=sys.stderr)
            return 1
        return run.returncode
    finally:
        os.rmdir(folder)


if __name__ == "__main__":
    sys.exit(main())
