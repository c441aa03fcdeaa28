#!/usr/bin/env python3
"""Runs a widget-checks build and judges its output and its fixture.

    widget_checks_run.py [--runner WINE_RUN] pass -- program
    widget_checks_run.py [--runner WINE_RUN] existing-fixture -- program
    widget_checks_run.py [--runner WINE_RUN] --stderr LINE fails -- program

Natively the program gets a temporary folder of its own; under Wine it uses
the prefix's, which the script asks Wine for. In every mode no fixture
directory may be left behind that was not there before the run.
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SUCCESS = "widgets: 546 assertions passed / 68 native classes\n"
PINNED_FIXTURE = "veyra-68-test-0"  # the fixed clock of the pinned build
FIXTURE_CHECK = "widgets failed at assertion 526: create isolated fixture\n"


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

    def run(self, program):
        env = dict(os.environ)
        command = [program]
        if self.wine_run:
            command.insert(0, self.wine_run)
        else:
            env.update(TMPDIR=str(self.temp), TMP=str(self.temp), TEMP=str(self.temp))
        return subprocess.run(command, capture_output=True, timeout=600, env=env)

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


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default=None)
    parser.add_argument("mode", choices=["pass", "existing-fixture", "fails"])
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
