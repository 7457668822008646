"""What every program shares: the dialogue on a pipe and on a terminal,
arguments ignored, failing streams, the decimal point whatever the locale.
Where the platform lacks what a test needs, it is skipped and counted."""
import errno, os, resource, signal, subprocess, sys
from collections import namedtuple

import pexpect, pytest
from pexpect.popen_spawn import PopenSpawn

import oracle

TIMEOUT = 10  # for a sanitized build under an emulator on a loaded machine

def test_every_program_has_its_entry_and_rows():
    assert not oracle.UNTESTED, f"{oracle.UNTESTED}: a folder with a main.cpp is a program, and the tests need its entry in " \
        "tests/oracle.py's PROGRAMS (prompt, report, inputs) and rows in tests/cases/NAME.jsonl (tests/oracle.py prints one)"

# A program's dialogue, as the oracle works it out. typed is its first case
# row; zeros is what it prints when no number is read.
Dialogue = namedtuple("Dialogue", "name prompt typed report zeros")
DIALOGUES = []
for name in oracle.TESTED:
    program = oracle.PROGRAMS[name]
    typed = oracle.rows(name)[0]["input"].encode()
    DIALOGUES.append(Dialogue(name, program.prompt.encode(), typed + b"\n", program.report(typed, oracle.ROWS_TARGET).encode(),
                              program.report(b"", oracle.ROWS_TARGET).encode()))
dialogues = pytest.mark.parametrize("dialogue", DIALOGUES, ids=lambda dialogue: dialogue.name)

def converse(argv, dialogue, env=None):
    """Answers the prompt on a pipe once it has arrived, as a script does (a
    prompt left in the buffer hangs here): every byte written, stderr last."""
    child = PopenSpawn(argv, env=env, timeout=TIMEOUT)
    child.expect_exact(dialogue.prompt)
    seen = child.before + child.after
    child.send(dialogue.typed)
    child.sendeof()
    child.expect_exact(pexpect.EOF)
    assert child.wait() == 0
    return seen + child.before

@dialogues
@pytest.mark.parametrize("args", [(), ("--help", "-", "7")], ids=["no arguments", "arguments ignored"])
def test_pipe_dialogue(command, dialogue, args):
    assert converse(command(dialogue.name, *args), dialogue) == dialogue.prompt + dialogue.report

@dialogues
def test_terminal_dialogue(command, dialogue):
    try:
        list(map(os.close, os.openpty()))
    except OSError as e:
        pytest.skip(f"no pseudo-terminal here: {e}")
    argv = command(dialogue.name)
    child = pexpect.spawn(argv[0], argv[1:], timeout=TIMEOUT)
    child.expect_exact(dialogue.prompt)
    seen = child.before + child.after
    child.send(dialogue.typed)
    child.expect_exact(pexpect.EOF)
    child.close()
    # The terminal echoes the typed line; the cursor stays after the last digit.
    assert seen + child.before == (dialogue.prompt + dialogue.typed + dialogue.report).replace(b"\n", b"\r\n")
    assert child.exitstatus == 0

def file_size_limit(room):
    """Past the limit a write fails with EFBIG, instead of killing the process."""
    return lambda: (resource.setrlimit(resource.RLIMIT_FSIZE, (room, room)), signal.signal(signal.SIGXFSZ, signal.SIG_IGN))

def fails(code, action, *args):
    try:
        action(*args)
    except OSError as e:
        return e.errno == code

def past_limit(given, tmp):
    with open(tmp / "probe", "wb") as out:
        return f"[Errno {errno.EFBIG}]".encode() in subprocess.run(
            [sys.executable, "-c", "import os; os.write(1, b'x'); os.write(1, b'x')"], stdout=out, stderr=subprocess.PIPE,
            preexec_fn=file_size_limit(1)).stderr

# How a stream fails, in fields:
#   streams, code  the streams given to the program, and the errno it must report;
#   prints         whether the dialogue still shows: after a read error the report comes, from zeros;
#   needs, has     what the platform needs for the case, and a check, given the streams, that it has it.
StreamFailure = namedtuple("StreamFailure", "streams code prints needs has", defaults=(None, None))
FAILURES = {
    "disk full": StreamFailure(lambda tmp, dialogue: {"stdout": open("/dev/full", "wb")}, errno.ENOSPC, False,
                               "/dev/full", lambda given, tmp: fails(errno.ENOSPC, os.write, given["stdout"].fileno(), b"x")),
    "file too large": StreamFailure(lambda tmp, dialogue: {"stdout": open(tmp / "out", "wb"), "preexec_fn": file_size_limit(len(dialogue.prompt))},
                                    errno.EFBIG, False, "file-size limit", past_limit),
    "output closed": StreamFailure(lambda tmp, dialogue: {"preexec_fn": lambda: os.close(1)}, errno.EBADF, False),
    "input a directory": StreamFailure(lambda tmp, dialogue: {"stdin": os.open("/", os.O_RDONLY)}, errno.EISDIR, True,
                                       "directory to read", lambda given, tmp: fails(errno.EISDIR, os.read, given["stdin"], 1)),
    "input closed": StreamFailure(lambda tmp, dialogue: {"preexec_fn": lambda: os.close(0)}, errno.EBADF, True),
}

@dialogues
@pytest.mark.parametrize("failure", FAILURES.values(), ids=FAILURES.keys())
def test_stream_errors_fail_the_run(command, dialogue, tmp_path, failure):
    given = {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE, **failure.streams(tmp_path, dialogue)}
    try:
        if failure.has and not failure.has(given, tmp_path):
            pytest.skip(f"no {failure.needs} here that fails with {errno.errorcode[failure.code]}")
        with subprocess.Popen(command(dialogue.name), stderr=subprocess.PIPE, **given) as child:
            out, err = child.communicate(dialogue.typed if given["stdin"] == subprocess.PIPE else None, TIMEOUT)
    finally:  # what the case opened: a descriptor, a file, PIPE (-1), a function
        for stream in given.values():
            os.close(stream) if isinstance(stream, int) and stream >= 0 else getattr(stream, "close", lambda: None)()
    message = f"{dialogue.name}: {'read' if failure.prints else 'write'} error: {os.strerror(failure.code)}\n".encode()
    assert (out or b"", err, child.returncode) == (dialogue.prompt + dialogue.zeros if failure.prints else b"", message, 1)

@pytest.fixture(scope="session")
def comma_locale(tmp_path_factory):
    """A locale whose decimal separator is a comma, whatever the machine has."""
    path = tmp_path_factory.mktemp("locale")
    env = dict(os.environ, LOCPATH=str(path), LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8")
    try:
        subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", path / "ru_RU.UTF-8"], check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        pytest.skip(f"no locale can be built here: {e}")
    assert subprocess.run(["locale", "decimal_point"], env=env, capture_output=True).stdout == b",\n", "the locale was not built"
    return env

# Only a report with a decimal point can show the locale's.
@pytest.mark.parametrize("dialogue", [dialogue for dialogue in DIALOGUES if b"." in dialogue.report], ids=lambda dialogue: dialogue.name)
def test_decimal_point_whatever_the_locale(command, dialogue, comma_locale):
    assert converse(command(dialogue.name), dialogue, comma_locale) == dialogue.prompt + dialogue.report
