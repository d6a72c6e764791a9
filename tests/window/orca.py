"""Orca, the screen reader, beside the game: started on the accessibility bus of a
ScreenReader (accessibility.py), and what it says read as it says it.

Orca writes every utterance to its debug output ("SPEECH OUTPUT: '...'") whether or not
a speech server listens, so it is given none: no sound, no speech-dispatcher to stop.
Its debug output goes to a pseudo-terminal, which Python writes to a line at a time
(to a file it would keep whole blocks back), and a thread of the test reads it and
keeps it in a file for people to read.

Orca runs once per user: a lock keeps two desktops' tests from starting theirs at once,
and a user's own Orca already running makes the test skip rather than stop it.
Everything started here is stopped here, by PID.
"""

from __future__ import annotations

import errno
import os
import pty
import re
import socket
import subprocess
import threading
import time
import tty
from pathlib import Path

import pytest

from accessibility import ScreenReader
from desktop import START_SECONDS, WAIT_SECONDS, Desktop, Processes, wait_for
from x11 import start_xvfb

# The further lines of one entry of the debug output, which Orca indents by 18 spaces
# (the width of the time before the first).
CONTINUED = " " * 18
# What Orca says, then the voice it would say it with, which ends a line: {...}, or
# [{...}] in flat review. Orca 43 adds lines of its own to the entry after it.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{[^{}\n]*\}|\[\{[^{}\n]*\}\])?[ \t]*(?:\n|$)",
                    re.DOTALL)
# Orca's own X display (see _start_xvfb's caller): it shows nothing, any size will do.
ORCA_SCREEN = (1280, 1024)
VERSION = re.compile(r"(?:Launching version|Orca version) (\d+)\.")


class Orca:
    """One Orca on a ScreenReader's bus, with mouse review on, speaking into a list."""

    def __init__(self, desktop: Desktop, reader: ScreenReader, scratch: Path, log: Path) -> None:
        scratch.mkdir(parents=True, exist_ok=True)
        self.user = reader.user
        self.uid = self.user.get("user", os.getuid())
        self.processes = Processes()
        self.process: subprocess.Popen | None = None
        self._entries: list[str] = []
        self._lock = threading.Lock()
        self._reader: threading.Thread | None = None
        self._master = self._slave = -1
        self.log = log
        self._one_at_a_time = self._wait_turn()
        try:
            self._start(desktop, reader, scratch)
        except BaseException:
            self.stop()
            raise

    # --- Life -------------------------------------------------------------------
    def _wait_turn(self):
        """Holds this user's Orca lock; skips when an Orca of the user's own runs.

        The lock is a socket name in the abstract namespace, which every root of the
        machine shares as it shares /proc, where Orca looks for itself: a file in /tmp
        would not keep two test runs in two roots from starting two Orcas at once. The
        kernel lets the name go with the socket, however the test ends."""
        held = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        while True:
            try:
                held.bind(f"\0dorvel-window-orca-{self.uid}")
                break
            except OSError as error:
                if error.errno != errno.EADDRINUSE:
                    held.close()
                    raise
                time.sleep(0.2)
        running = subprocess.run(["pgrep", "-u", str(self.uid), "-x", "orca"],
                                 capture_output=True, text=True).stdout.split()
        if running:
            held.close()
            pytest.skip(f"Orca runs already for user {self.uid} (PID {', '.join(running)}),"
                        " and it allows one per user")
        return held

    def _start(self, desktop: Desktop, reader: ScreenReader, scratch: Path) -> None:
        prefs = scratch / "orca-settings"
        prefs.mkdir(exist_ok=True)
        (prefs / "user-settings.conf").write_text(
            '{"general": {"enableMouseReview": true}, "profiles": {"default": '
            '{"profile": ["Default", "default"], "enableMouseReview": true}}, '
            '"keybindings": {}, "pronunciations": {}}\n')
        env = dict(reader.env)
        env.update(
            # Orca turns the desktop's accessibility setting on: in memory, not the user's.
            GSETTINGS_BACKEND="memory",
            # No speech server: none is listening there, and none is started.
            SPEECHD_ADDRESS=f"unix_socket:{scratch / 'no-speech-dispatcher'}",
            SPEECHD_CMD="/bin/false",
        )
        # Orca's own words in English, as the tests write them down.
        env["LANG"] = "C.UTF-8"
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)
        if desktop.platform == "wayland":
            # Orca reads the keyboard's map from an X display (xkbcomp) and stops without
            # one; on Wayland, libatspi 2.56 (Debian 13) takes Orca's keys from the
            # compositor's org.freedesktop.a11y.Manager, which sway lacks, and Orca
            # crashes. So Orca runs as it does on sway through Xwayland: on an X display,
            # here an Xvfb of its own, while the game's objects and events come over the
            # accessibility bus as ever.
            env["DISPLAY"] = self._start_xvfb(scratch)
            env.pop("WAYLAND_DISPLAY", None)
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)
        terminal = os.ttyname(self._slave)
        if self.user:
            for path in [terminal, prefs, *prefs.iterdir()]:
                os.chown(path, self.user["user"], self.user["group"])
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        out = open(scratch / "orca.out", "wb")
        self.process = self.processes.start(
            ["orca", "--user-prefs", str(prefs), "--debug-file", terminal],
            env=env, stdout=out, stderr=subprocess.STDOUT, cwd=prefs, **self.user)
        # Said once Orca listens to the accessibility bus.
        self.wait_said("Orca to start", lambda said: "Screen reader on." in said, 0,
                       seconds=START_SECONDS)
        found = VERSION.search(self._text())
        self.version = int(found.group(1)) if found else 0

    def _start_xvfb(self, scratch: Path) -> str:
        _, name = start_xvfb(ORCA_SCREEN, scratch / "orca-xvfb.log", self.processes.start,
                             **self.user)
        return name

    def _read(self) -> None:
        partial = b""
        with open(self.log, "wb") as kept:
            while True:
                try:
                    chunk = os.read(self._master, 65536)
                except OSError:  # every end of the terminal closed
                    return
                if not chunk:
                    return
                kept.write(chunk)
                kept.flush()
                *lines, partial = (partial + chunk).split(b"\n")
                with self._lock:
                    for line in lines:
                        text = line.decode(errors="replace")
                        if text.startswith(CONTINUED) and self._entries:
                            self._entries[-1] += "\n" + text.removeprefix(CONTINUED)
                        else:
                            self._entries.append(text)

    def stop(self) -> None:
        self.processes.stop_all()
        for fd in (self._slave, self._master):
            if fd >= 0:
                os.close(fd)
        self._slave = self._master = -1
        if self._reader is not None:
            self._reader.join(5)
        if self._one_at_a_time is not None:
            self._one_at_a_time.close()
            self._one_at_a_time = None

    # --- What it says -------------------------------------------------------------
    def _text(self) -> str:
        with self._lock:
            return "\n".join(self._entries)

    def said(self) -> list[str]:
        """Every utterance so far, in order. The last entry of the output counts once
        it is whole: once the voice that ends it is there, or a later entry is."""
        with self._lock:
            entries = list(self._entries)
        utterances = []
        for i, entry in enumerate(entries):
            at = entry.find("SPEECH OUTPUT: '")
            if at < 0:
                continue
            found = SPOKEN.match(entry, at)
            if found and (i < len(entries) - 1 or entry.rstrip().endswith(("}", "]"))):
                utterances.append(found.group(1))
        return utterances

    def mark(self) -> int:
        """Where what is said from now on begins, for said_since."""
        return len(self.said())

    def said_since(self, mark: int) -> list[str]:
        return self.said()[mark:]

    def wait_said(self, what: str, done, since: int, seconds: float = WAIT_SECONDS) -> list[str]:
        """Waits until done(the utterances since the mark) holds; returns them. Fails
        with what was said, at once if Orca ends."""
        return wait_for(f"{what} (Orca's debug output: {self.log})",
                        lambda: self.said_since(since), done, seconds=seconds,
                        process=self.process)
