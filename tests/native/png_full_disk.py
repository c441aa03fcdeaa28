#!/usr/bin/env python3
"""Runs the full-disk PNG test on a file system too small for its image.

    png_full_disk.py -- runner native_png_test.exe

Mounting needs root; without it the test reports itself skipped. The mount is
in this machine's own namespace because Wine's server, which opens the files,
runs there.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def mount_small_tmpfs(folder):
    try:
        run = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", folder],
                             capture_output=True, text=True)
    except FileNotFoundError:
        return "no mount command"
    return run.stderr.strip() if run.returncode != 0 else None


# The server lets go of the program's files as it ends; a busy mount is
# detached so that nothing outlives the test.
def unmount(folder):
    for _ in range(20):
        if subprocess.run(["umount", folder], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    subprocess.run(["umount", "-l", folder], check=True)


def main():
    command = sys.argv[2:] if sys.argv[1:2] == ["--"] else sys.argv[1:]
    # A stopped test still unmounts.
    for stop in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(stop, lambda *_: sys.exit(1))
    folder = tempfile.mkdtemp(prefix="veyra-png-full-")
    try:
        refused = mount_small_tmpfs(folder)
        if refused:
            print(f"skipped: cannot mount a small tmpfs ({refused})")
            return SKIPPED
        try:
            env = dict(os.environ, VEYRA_PNG_FULL_DIR="Z:" + folder.replace("/", "\\"))
            run = subprocess.run(command + ["--gtest_filter=PngFullDisk.*"], env=env,
                                 capture_output=True, text=True, timeout=300)
        finally:
            unmount(folder)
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
