"""The plain X11 window managers: openbox, and xfwm4 as XFCE runs it."""

from __future__ import annotations

import shlex
import subprocess
from pathlib import Path

from desktop import register, start_bus
from x11 import XvfbDesktop

# Openbox without mouse bindings: it then holds no press on a window until it has seen
# it, and a press reaches the game even while openbox is stopped.
OPENBOX_NO_BINDINGS = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><mouse/></openbox_config>
"""


@register
class Openbox(XvfbDesktop):
    name = "openbox"

    def __init__(self, mouse_bindings: bool = True) -> None:
        super().__init__()
        self.mouse_bindings = mouse_bindings
        self.started: Path | None = None

    @classmethod
    def for_late_window_manager(cls) -> "Openbox":
        return cls(mouse_bindings=False)

    def start_window_manager(self, env: dict[str, str], scratch: Path) -> subprocess.Popen:
        # Its stock configuration, not the user's: XDG_CONFIG_HOME is the scratch folder's.
        config = Path(env["XDG_CONFIG_HOME"]) / "openbox"
        config.mkdir(parents=True, exist_ok=True)
        if not self.mouse_bindings:
            (config / "rc.xml").write_text(OPENBOX_NO_BINDINGS)
        # Openbox announces itself on the root window before it has finished starting,
        # and a window mapped in between can stay unmapped and unmanaged: its start
        # command runs once it has.
        self.started = scratch / "openbox.started"
        self.started.unlink(missing_ok=True)
        log = open(scratch / "openbox.log", "wb")
        return self.processes.start(
            ["openbox", "--sm-disable", "--startup", f"touch {shlex.quote(str(self.started))}"],
            env=self._full_env(env), stdout=log, stderr=subprocess.STDOUT)

    def window_manager_ready(self) -> bool:
        return self.started is not None and self.started.exists() and super().window_manager_ready()


@register
class Xfwm4(XvfbDesktop):
    name = "xfwm4"

    def start_window_manager(self, env: dict[str, str], scratch: Path) -> subprocess.Popen:
        # xfwm4 reads its settings from xfconfd, which the session bus starts on demand:
        # a bus of our own gives XFCE's defaults, its compositor included.
        _, self.bus_address = start_bus(["--session"], self.processes.start,
                                        env=self._full_env(env), stderr=subprocess.DEVNULL)
        log = open(scratch / "xfwm4.log", "wb")
        return self.processes.start(["xfwm4", "--replace"], env=self._full_env(self.environment()),
                                    stdout=log, stderr=subprocess.STDOUT)
