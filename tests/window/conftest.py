"""The window tests' set-up: which desktops to run on, where the game and the
screenshots are, and one running desktop per test session and desktop.

    pytest tests/window --dorvel build/dorvel --desktop openbox --screenshots DIR

Each desktop module (tests/window/*_desktops.py) registers its classes with
desktop.register; --desktop NAME (repeatable) picks among them.
"""

from __future__ import annotations

import importlib
import os
import shutil
import sys
import tempfile
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from desktop import REGISTRY  # noqa: E402

for module in sorted(HERE.glob("*_desktops.py")):
    importlib.import_module(module.stem)


def pytest_addoption(parser):
    parser.addoption("--desktop", action="append", default=[],
                     help=f"a desktop to run on (repeatable): {', '.join(sorted(REGISTRY))}")
    parser.addoption("--dorvel", default=os.environ.get("DORVEL", ""),
                     help="the game's executable (or $DORVEL)")
    parser.addoption("--screenshots", default=os.environ.get("SCREENSHOT_DIR", "screenshots"),
                     help="where screenshots are kept for people to look at")


def pytest_generate_tests(metafunc):
    if "desktop_name" in metafunc.fixturenames:
        names = metafunc.config.getoption("desktop") or sorted(REGISTRY)
        unknown = [n for n in names if n not in REGISTRY]
        if unknown:
            raise pytest.UsageError(f"unknown desktop {unknown}; known: {sorted(REGISTRY)}")
        metafunc.parametrize("desktop_name", names, scope="session")


@pytest.fixture(scope="session")
def dorvel(pytestconfig) -> Path:
    path = Path(pytestconfig.getoption("dorvel"))
    if not path.is_file() or not os.access(path, os.X_OK):
        pytest.exit(f"no game executable at {str(path)!r}: pass --dorvel or set DORVEL", 2)
    return path.resolve()


@pytest.fixture(scope="session")
def screenshot_dir(pytestconfig) -> Path:
    path = Path(pytestconfig.getoption("screenshots")).resolve()
    path.mkdir(parents=True, exist_ok=True)
    return path


@pytest.fixture(scope="session")
def scratch_root():
    """A scratch folder for the whole session, removed at its end."""
    path = Path(tempfile.mkdtemp(prefix="dorvel-window."))
    yield path
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture(scope="session")
def desktop(desktop_name, scratch_root):
    """The running desktop, shared by every scenario of the session."""
    running = REGISTRY[desktop_name]()
    try:
        running.start(scratch_root / desktop_name)
        yield running
    finally:
        running.stop()
