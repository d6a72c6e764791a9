"""A screen reader's side of a desktop for the tests: a session bus of the test's own
with the accessibility bus on it (at-spi-bus-launcher, which starts the accessibility
bus's daemon, and that daemon the registry), and an AT-SPI client (atspi_client.py) in a
process of its own that asks the game what a screen reader asks.

Everything is started here and stopped here, by PID: the processes the launcher and the
buses start are found among their descendants before they are stopped.
"""

from __future__ import annotations

import json
import os
import subprocess
import sys
from pathlib import Path

from desktop import Desktop, Processes, start_bus, wait_for

HERE = Path(__file__).resolve().parent
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class ScreenReader:
    """The accessibility bus of one desktop and a client on it."""

    def __init__(self, desktop: Desktop, scratch: Path) -> None:
        scratch.mkdir(parents=True, exist_ok=True)
        self.env = dict(os.environ)
        self.env.update(desktop.environment())
        # As the game's user: a session bus lets in its own user only.
        user = self.user = desktop.client_user()
        self.processes = Processes()
        self.session, self.address = start_bus(["--session"], self.processes.start, env=self.env,
                                               stderr=subprocess.DEVNULL, **user)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.launcher: subprocess.Popen | None = None
        self.client: subprocess.Popen | None = None
        try:
            log = open(scratch / "at-spi-bus-launcher.log", "wb")
            self.launcher = self.processes.start([LAUNCHER, "--launch-immediately"], env=self.env,
                                                 stdout=log, stderr=subprocess.STDOUT, **user)
            wait_for("the accessibility bus", self._bus_address)
            self.client = self.processes.start([sys.executable, str(HERE / "atspi_client.py")],
                                               env=self.env, stdin=subprocess.PIPE,
                                               stdout=subprocess.PIPE, text=True, **user)
            # The game starts after this: see main() in atspi_client.py.
            self._reply()
        except BaseException:
            self.stop()
            raise

    def _bus_address(self) -> str:
        asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               env=self.env, capture_output=True, text=True, **self.user)
        return asked.stdout if asked.returncode == 0 else ""

    def game_environment(self) -> dict[str, str]:
        """What the game needs to be read: this session bus, and Qt's bridge on
        although no screen reader has said it listens (as Orca says through gsettings)."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def ask(self, **request):
        """One request to the client (see atspi_client.py); its answer, or an
        AssertionError with the client's words."""
        self.client.stdin.write(json.dumps(request) + "\n")
        self.client.stdin.flush()
        return self._reply(request)

    def _reply(self, request: dict | None = None):
        line = self.client.stdout.readline()
        if not line:
            raise AssertionError(f"the AT-SPI client ended (status {self.client.poll()})")
        reply = json.loads(line)
        if "error" in reply:
            raise AssertionError(f"AT-SPI: {reply['error']} (asked {request})")
        return reply["ok"]

    def stop(self) -> None:
        # The client, the launcher and the session bus, and then their descendants
        # (the accessibility bus's daemon, the registry, whatever a bus started on
        # demand), found before they go.
        self.processes.stop_all()
