#!/usr/bin/env python3
"""Runs a widget-checks build and judges its output and its fixture.

    widget_checks_run.py [--runner WINE_RUN] pass -- program
    widget_checks_run.py [--runner WINE_RUN] existing-fixture -- program
    widget_checks_run.py [--runner WINE_RUN] --stderr LINE fails -- program
    widget_checks_run.py [--runner WINE_RUN] unwritable-sample -- program
    widget_checks_run.py [--runner WINE_RUN] long-temp -- program

Natively the program gets a temporary folder of its own; under Wine it uses
the prefix's, which the script asks Wine for. In every mode no fixture
directory may be left behind that was not there before the run.
unwritable-sample runs the program with a file size limit of 0 bytes, so the
fixture's file is created but cannot be written. long-temp gives it a
temporary folder whose path is 240 characters long, so the fixture's paths
pass 260: the run must pass all the same and leave no fixture.
"""
import argparse
import os
import pathlib
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

SUCCESS = "widgets: 546 assertions passed / 68 native classes\n"
PINNED_FIXTURE = "veyra-68-test-0"  # the fixed clock of the pinned build
FIXTURE_CHECK = "widgets failed at assertion 526: create isolated fixture\n"
UNWRITABLE_SAMPLE = "widgets failed at assertion 526: fixture file sample.txt could not be written\n"
LONG_TEMP_LENGTH = 240


def text(data: bytes) -> str:
    return data.decode("utf-8", errors="replace").replace("\r\n", "\n")


class Runner:
    """Runs programs natively with a private temporary folder, or under Wine."""

    def __init__(self, wine_run):
        self.wine_run = wine_run
        self.private = None
        if wine_run:
            self.temp = self.wine_temp()
        else:
            self.private = pathlib.Path(tempfile.mkdtemp(prefix="widget-checks-", dir=os.getcwd()))
            self.temp = self.private

    def wine(self, *args) -> str:
        run = subprocess.run([self.wine_run, *args], capture_output=True, timeout=300, check=True)
        return text(run.stdout).strip()

    # GetTempPath, behind std::filesystem::temp_directory_path, reads TMP first.
    def wine_temp(self) -> pathlib.Path:
        windows = self.wine("cmd", "/c", "echo", "%TMP%")
        if not windows or "%" in windows:
            windows = self.wine("cmd", "/c", "echo", "%TEMP%")
        return pathlib.Path(self.wine("winepath", "-u", windows))

    def windows_path(self, path: pathlib.Path) -> str:
        return self.wine("winepath", "-w", str(path))

    def run(self, program, temp=None, max_file_size=None):
        env = dict(os.environ)
        command = [program]
        temp = temp or self.temp
        if self.wine_run:
            # Wine sets TMP and TEMP from the prefix, so cmd sets them inside.
            if temp != self.temp:
                folder = self.windows_path(temp)
                command = ["cmd", "/c", f"set TMP={folder}&&set TEMP={folder}&&"
                           + self.windows_path(pathlib.Path(program))]
            command.insert(0, self.wine_run)
        else:
            env.update(TMPDIR=str(temp), TMP=str(temp), TEMP=str(temp))

        def limit_file_size():
            # Past the limit a write fails instead of raising SIGXFSZ.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (max_file_size, max_file_size))

        return subprocess.run(command, capture_output=True, timeout=600, env=env,
                              preexec_fn=limit_file_size if max_file_size is not None else None)

    def close(self):
        if self.private:
            shutil.rmtree(self.private, ignore_errors=True)


def fixtures(folder: pathlib.Path):
    return {entry.name for entry in folder.glob("veyra-68-test-*")}


def judge(run, exit_code, stdout, stderr):
    failures = []
    if run.returncode != exit_code:
        failures.append(f"exit code {run.returncode}, expected {exit_code}")
    for name, got, want in (("stdout", run.stdout, stdout), ("stderr", run.stderr, stderr)):
        if text(got) != want:
            failures.append(f"{name} was {text(got)!r}, expected {want!r}")
    return failures


def run_in_the_way(runner, program):
    """A directory of the pinned name must stop the run and stay as it was."""
    blocker = runner.temp / PINNED_FIXTURE
    if blocker.exists():
        return [f"{blocker} exists before the run"]
    blocker.mkdir()
    try:
        (blocker / "keep.txt").write_bytes(b"untouched")
        failures = judge(runner.run(program), 1, "", FIXTURE_CHECK)
        contents = sorted(entry.name for entry in blocker.iterdir())
        if contents != ["keep.txt"] or (blocker / "keep.txt").read_bytes() != b"untouched":
            failures.append(f"the existing directory was changed: {contents}")
        return failures
    finally:
        shutil.rmtree(blocker, ignore_errors=True)


def run_in_long_temp(runner, program):
    """A long temporary folder: the run passes and leaves no fixture in it."""
    windows = runner.wine_run is not None
    base = runner.windows_path(runner.temp) if windows else str(runner.temp)
    # The folder's name pads its whole path, as the program sees it, to the length.
    padding = LONG_TEMP_LENGTH - len(base) - 1
    name = ("long-temp-" + "x" * padding)[:padding]
    folder = runner.temp / name
    folder.mkdir()
    try:
        failures = judge(runner.run(program, temp=folder), 0, SUCCESS, "")
        left = fixtures(folder)
        if left:
            failures.append(f"fixture left in the long temporary folder: {sorted(left)}")
        return failures
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default=None)
    parser.add_argument("mode", choices=["pass", "existing-fixture", "fails", "unwritable-sample",
                                         "long-temp"])
    parser.add_argument("--stderr", default="")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if len(command) != 1:
        parser.error("one program expected after --")
    program = command[0]

    runner = Runner(args.runner)
    try:
        before = fixtures(runner.temp)
        if args.mode == "pass":
            failures = judge(runner.run(program), 0, SUCCESS, "")
        elif args.mode == "existing-fixture":
            failures = run_in_the_way(runner, program)
        elif args.mode == "unwritable-sample":
            failures = judge(runner.run(program, max_file_size=0), 1, "", UNWRITABLE_SAMPLE)
        elif args.mode == "long-temp":
            failures = run_in_long_temp(runner, program)
        else:
            failures = judge(runner.run(program), 1, "", args.stderr + "\n")
        left = fixtures(runner.temp) - before
        if left:
            failures.append(f"fixture left in {runner.temp}: {sorted(left)}")
    finally:
        runner.close()
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
