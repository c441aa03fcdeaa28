"""A render run at once on the test session's screen and on one smaller than
the program's window, for tests that require both to write the same."""
import os
import subprocess

import png_read

WHERE = ("large screen", "small screen")


def start(command, *arguments, cwd=None):
    # A UTF-8 locale lets Wine pass non-ASCII folder names on unchanged.
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return subprocess.Popen(command + list(arguments), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, cwd=cwd, env=env)


def finish(process, timeout):
    """(exit code, standard output, standard error), with "\\r\\n" read as "\\n";
    a run past the timeout is killed."""
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise
    return (process.returncode, out.decode().replace("\r\n", "\n"),
            err.decode().replace("\r\n", "\n"))


def render_on_both(check_output, commands, arguments, targets, timeout):
    """Starts one run per command, arguments(target) on its command line, and
    checks each with check_output(result, target, where). Returns both
    checked outputs, or None when either run failed its checks."""
    runs = [start(command, *arguments(target)) for command, target in zip(commands, targets)]
    results = [finish(process, timeout) for process in runs]
    outputs = [check_output(result, target, where)
               for result, target, where in zip(results, targets, WHERE)]
    return outputs if all(outputs) else None


def differing_images(large, small, names):
    """The names of the PNG files that do not show the same image in both folders."""
    return [name for name in names
            if not png_read.alike(os.path.join(large, name), os.path.join(small, name))]
