#!/usr/bin/env python3
"""End-to-end test of the release's installer under Wine: a silent install
(/S) into a fresh prefix, the installed program started from Program Files,
a level chosen and found again after a restart in %APPDATA%, a game opened
through the "Open with Chess" command, and a silent uninstall that leaves
Program Files clean (and the user's settings in place); then an install for
the current user only and its uninstall.

Usage: install_e2e.py SETUP_EXE WINDOWS_BUILD_DIR (for window_probe.exe)
Needs DISPLAY, WINEPREFIX (a fresh prefix) and CHESS_WINE, as e2e.py does.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import check  # noqa: E402

PREFIX = os.environ.get("WINEPREFIX", "")
INSTALLED = os.path.join(PREFIX, "drive_c", "Program Files", "Chess")
START_MENU = os.path.join(PREFIX, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Chess")
FILES = ["LICENSE.txt", "README.txt", "chess-engine.exe", "chess.exe", "uninstall.exe", "verolt.book.txt"]
OPEN_COMMAND = r"HKLM\Software\Classes\Chess.pgn\shell\open\command"


class Installed(e2e.Program):
    """The installed chess.exe, started from Program Files as the Start menu
    starts it, with arguments as a shell command gives them."""

    def __init__(self, build, first_run=True, arguments=()):
        self.wine = os.environ["CHESS_WINE"]
        self.folder = tempfile.mkdtemp(prefix="chess-install-")
        if first_run and os.path.exists(e2e.ini_path()):
            os.remove(e2e.ini_path())
        shutil.copy(os.path.join(build, "window_probe.exe"), self.folder)
        self.process = subprocess.Popen([self.wine, os.path.join(INSTALLED, "chess.exe"), *arguments],
                                        cwd=self.folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.origin = None


def registry_value(key):
    found = subprocess.run([os.environ["CHESS_WINE"], "reg", "query", key, "/ve"], capture_output=True, text=True,
                           stdin=subprocess.DEVNULL)
    return found.stdout if found.returncode == 0 else None


def install(setup):
    print("--- wine %s /S" % os.path.basename(setup))
    started = time.time()
    result = subprocess.run([os.environ["CHESS_WINE"], setup, "/S"], stdin=subprocess.DEVNULL, timeout=180)
    check(result.returncode == 0, "the silent install ends with 0 (%.1f s)" % (time.time() - started))
    listed = sorted(os.listdir(INSTALLED)) if os.path.isdir(INSTALLED) else []
    check(listed == FILES, "C:\\Program Files\\Chess holds %s" % listed)
    shortcuts = sorted(os.listdir(START_MENU)) if os.path.isdir(START_MENU) else []
    check(shortcuts == ["Chess README.lnk", "Chess.lnk"], "the Start menu's Chess folder holds %s" % shortcuts)
    command = registry_value(OPEN_COMMAND) or ""
    check("C:\\Program Files\\Chess\\chess.exe" in command and '"%1"' in command,
          "\"Open with Chess\" is registered for .pgn: %r" % command.strip().split("\n")[-1:])


def play(build):
    program = Installed(build)
    try:
        if check(program.wait_for_window(), "the installed chess.exe shows its window"):
            e2e.level(program)
    finally:
        program.stop()
    check("Level=1200" in e2e.ini_lines(), "the level is kept in %%APPDATA%%\\Chess\\chess.ini (%s)" % e2e.ini_path())
    check(not os.path.exists(os.path.join(INSTALLED, "chess.ini")), "nothing is written into Program Files")
    program = Installed(build, first_run=False)
    try:
        if check(program.wait_for_window(), "the installed chess.exe starts again"):
            status = program.wait_status(lambda st: st.get(e2e.LEVEL_STATUS) == "Level: 1200")
            check(status.get(e2e.LEVEL_STATUS) == "Level: 1200", "and starts at level 1200")
    finally:
        program.stop()


def open_with(build):
    folder = tempfile.mkdtemp(prefix="chess-open-with-")
    game = os.path.join(folder, "Partie f\u00fcr Zo\u00eb.pgn")
    with open(game, "w", encoding="utf-8") as out:
        out.write('[Event "Open with"]\n\n1. e4 e5 2. Nf3 *\n')
    program = Installed(build, first_run=False, arguments=["Z:" + game.replace("/", "\\")])
    try:
        if check(program.wait_for_window(), "chess.exe started with a .pgn file shows its window"):
            time.sleep(1)
            _, lines = program.lines()
            check(lines == ["1. e4 e5", "2. Nf3"], "and the file's game: %r" % lines)
    finally:
        program.stop()
        shutil.rmtree(folder, ignore_errors=True)


def uninstall():
    print("--- wine uninstall.exe /S")
    result = subprocess.run([os.environ["CHESS_WINE"], os.path.join(INSTALLED, "uninstall.exe"), "/S"],
                            stdin=subprocess.DEVNULL, timeout=120)
    check(result.returncode == 0, "the silent uninstall ends with 0")
    # The uninstaller runs on from a copy of itself, which ends later.
    end = time.time() + 60
    while time.time() < end and os.path.exists(INSTALLED):
        time.sleep(0.5)
    check(not os.path.exists(INSTALLED), "Program Files holds no Chess folder after the uninstall")
    check(not os.path.exists(START_MENU), "nor does the Start menu")
    check(registry_value(OPEN_COMMAND) is None, "\"Open with Chess\" is no longer registered")
    check("Level=1200" in e2e.ini_lines(), "the user's settings stay in %APPDATA%")


def install_for_the_user(setup):
    """/CurrentUser: into the user's own Program Files folder, registered for
    that user only, and gone again after its uninstaller ran."""
    print("--- wine %s /S /CurrentUser" % os.path.basename(setup))
    user = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(e2e.ini_path()))))
    folder = os.path.join(user, "AppData", "Local", "Programs", "Chess")
    result = subprocess.run([os.environ["CHESS_WINE"], setup, "/S", "/CurrentUser"], stdin=subprocess.DEVNULL,
                            timeout=180)
    listed = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    check(result.returncode == 0 and listed == FILES, "installed for the current user into %s: %s" % (folder, listed))
    check(not os.path.exists(INSTALLED), "and not into the shared Program Files")
    command = registry_value(OPEN_COMMAND.replace("HKLM", "HKCU")) or ""
    check("Programs\\Chess\\chess.exe" in command, "\"Open with Chess\" is registered for the user: %r" %
          command.strip().split("\n")[-1:])
    subprocess.run([os.environ["CHESS_WINE"], os.path.join(folder, "uninstall.exe"), "/S"], stdin=subprocess.DEVNULL,
                   timeout=120)
    end = time.time() + 60
    while time.time() < end and os.path.exists(folder):
        time.sleep(0.5)
    check(not os.path.exists(folder), "its uninstaller leaves no Chess folder")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: install_e2e.py SETUP_EXE WINDOWS_BUILD_DIR\n")
        return 2
    install(argv[1])
    if os.path.exists(os.path.join(INSTALLED, "chess.exe")):
        play(argv[2])
        open_with(argv[2])
        uninstall()
        install_for_the_user(argv[1])
    print("install test: %d failed" % len(e2e.failures))
    return 1 if e2e.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
