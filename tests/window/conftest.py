"""The window tests' set-up: which desktops to run on, where the game and the
screenshots are, and one running desktop per test session and desktop.

    pytest tests/window --dorvel build/dorvel --desktop openbox --screenshots DIR \
        --clients build/tests/window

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

import layout  # noqa: E402
from conventions import of as conventions_of  # noqa: E402
from desktop import REGISTRY, alive, descendants, described, run_desktop  # noqa: E402
from game import Game  # noqa: E402

for module in sorted(HERE.glob("*_desktops.py")):
    importlib.import_module(module.stem)


def pytest_addoption(parser):
    parser.addoption("--desktop", action="append", default=[],
                     help=f"a desktop to run on (repeatable): {', '.join(sorted(REGISTRY))}")
    parser.addoption("--dorvel", default=os.environ.get("DORVEL", ""),
                     help="the game's executable (or $DORVEL)")
    parser.addoption("--clients", default=os.environ.get("DORVEL_CLIENTS", ""),
                     help="the folder of the tests' own clients that CMake builds (or "
                          "$DORVEL_CLIENTS); by default tests/window in the game's build folder")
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
def clients(pytestconfig, dorvel) -> Path:
    """Where the tests' own clients are; a desktop that needs one says if it is missing."""
    chosen = pytestconfig.getoption("clients")
    return Path(chosen).resolve() if chosen else dorvel.parent / "tests" / "window"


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
def desktop(desktop_name, scratch_root, clients):
    """The running desktop, shared by every scenario of the session. Once it has
    stopped, no process that the session started may still run: whatever a desktop,
    a game or a screen reader starts, it stops."""
    running = REGISTRY[desktop_name]()
    running.clients = clients
    with run_desktop(running, scratch_root / desktop_name):
        yield running
    left = [pid for pid in descendants(os.getpid()) if alive(pid)]
    assert not left, f"processes of the session still run: {described(left)}"


@pytest.fixture(scope="session")
def backdrop(desktop):
    """A plain green window under the game for the whole session, where the desktop
    offers one: what passes through the windows' outlines shows and lands on it."""
    try:
        shown = desktop.show_backdrop(layout.BACKDROP)
    except NotImplementedError as reason:
        pytest.skip(str(reason))
    yield shown
    shown.close()


@pytest.fixture(scope="module")
def game(request, desktop, backdrop, dorvel, screenshot_dir, scratch_root):
    """One game process shared by the scenarios of a module, which run in order as one
    story; started on the desktop with the backdrop beneath it, stopped by its PID."""
    story = request.module.__name__.removeprefix("test_")
    running = Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                   f"{desktop.name}-{story}")
    yield running
    running.stop()


@pytest.fixture
def conventions(desktop_name):
    return conventions_of(desktop_name)


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when != "call" or not report.failed:
        return
    desktop = item.funcargs.get("desktop")
    shots = item.funcargs.get("screenshot_dir")
    if desktop is not None and shots is not None:
        try:
            path = shots / f"{desktop.name}-{item.originalname}-FAILED.png"
            desktop.screenshot().save(path)
            report.sections.append(("screen at the failure", str(path)))
        except Exception as error:  # the desktop may be what failed
            report.sections.append(("screen at the failure", f"none: {error}"))
    running = item.funcargs.get("game")
    if running is not None and running.output():
        report.sections.append(("the game printed", running.output()[-4000:]))


@pytest.hookimpl(trylast=True)
def pytest_collection_modifyitems(session, config, items):
    """Each module is a story told in order: pytest's grouping by parameters would put a
    module's last scenario (closing the game) before the cases of an earlier one. Keep
    the desktops apart, and within one desktop the order of the files and their lines."""
    names = config.getoption("desktop") or sorted(REGISTRY)

    def order(item):
        callspec = getattr(item, "callspec", None)
        desktop = callspec.params.get("desktop_name") if callspec else None
        path, line, _ = item.location
        return (names.index(desktop) if desktop in names else -1, path, line)

    items.sort(key=order)
