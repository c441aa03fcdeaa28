"""A file system too small for what a test writes: a tmpfs mounted on a
folder of the caller's. Mounting needs root; the mount is in this machine's
own namespace because Wine's server, which opens the files, runs there."""
import contextlib
import os
import subprocess
import time


def mount(folder, size):
    """Mounts a tmpfs of `size` (e.g. "256k") on folder; None, or why not."""
    try:
        run = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder],
                             capture_output=True, text=True)
    except FileNotFoundError:
        return "no mount command"
    return run.stderr.strip() if run.returncode != 0 else None


def unmount(folder):
    """The server lets go of a program's files as it ends; a busy mount is
    detached so that nothing outlives the test."""
    for _ in range(20):
        if subprocess.run(["umount", folder], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    subprocess.run(["umount", "-l", folder], check=True)


@contextlib.contextmanager
def mounted(folder, size):
    """A tmpfs of `size` on a new folder, unmounted and removed at the end;
    yields the folder, or None when it cannot be mounted (prints why)."""
    os.makedirs(folder)
    refused = mount(folder, size)
    if refused:
        print(f"a full disk is not checked: cannot mount a small tmpfs ({refused})")
    try:
        yield None if refused else folder
    finally:
        if not refused:
            unmount(folder)
        os.rmdir(folder)
