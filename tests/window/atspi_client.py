"""An AT-SPI client, as a screen reader is one: run by accessibility.py in a process of
its own, on the session bus it is given, so that each desktop's test talks to that
desktop's accessibility bus alone (libatspi keeps its first bus for its whole life).

It reads one JSON request a line on stdin and writes one JSON answer a line on stdout:

    {"op": "tree", "pid": P}                the application of process P, whole
    {"op": "node", "pid": P, "path": [...]} one object (no children), by its child indexes
    {"op": "press", "pid": P, "path": [...], "action": "Press"}
    {"op": "set_text", "pid": P, "path": [...], "text": "..."}
    {"op": "events"}                         the events heard since the last asking

The events are those a screen reader follows to speak what changed by itself: names,
descriptions, enabled states and children.

An answer is {"ok": ...} or {"error": "..."}. Nothing is cached: every request reads the
application anew. The first line it writes, unasked, says it listens.
"""

import json
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The get_*_iface calls say whether an object has an interface, which the calls made
# on the object itself do not; libatspi calls them deprecated all the same.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def application(pid: int):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            app.set_cache_mask(Atspi.Cache.NONE)
            app.clear_cache()
            return app
    raise LookupError(f"no application of process {pid} on the accessibility bus")


def at(pid: int, path: list[int]):
    node = application(pid)
    for index in path:
        node = node.get_child_at_index(index)
        if node is None:
            raise LookupError(f"no object at {path}")
    return node


def role_name(node) -> str:
    """The role's name as at-spi2-core 2.46 (Debian 12) gives it. 2.56 (Debian 13)
    calls a push button "button", the one role of the game's that it names anew;
    the role itself is the same."""
    if node.get_role() == Atspi.Role.PUSH_BUTTON:
        return "push button"
    return node.get_role_name()


def describe(node, children: bool) -> dict:
    """What a screen reader reads of an object: role, name, description, states,
    actions, its place on the screen (where the window system tells Qt where its
    window is), its text and table size, an application's toolkit. Qt 6.4 gives wrong sizes for places in
    window coordinates: screen coordinates less the window's are the test's."""
    states = sorted(s.value_nick for s in node.get_state_set().get_states())
    described = {
        "role": role_name(node),
        "name": node.get_name(),
        "description": node.get_description(),
        "states": states,
        "actions": [],
    }
    action = node.get_action_iface()
    if action is not None:
        described["actions"] = [action.get_action_name(i) for i in range(action.get_n_actions())]
    component = node.get_component_iface()
    if component is not None:
        r = component.get_extents(Atspi.CoordType.SCREEN)
        described["extents"] = [r.x, r.y, r.width, r.height]
    text = node.get_text_iface()
    if text is not None:
        # Named by its interface: at-spi2-core 2.56 (Debian 13) gives the accessible
        # object a get_text() of its own, which the call by the object would reach.
        described["text"] = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
    table = node.get_table_iface()
    if table is not None:
        described["table"] = [table.get_n_rows(), table.get_n_columns()]
    if node.get_role() == Atspi.Role.APPLICATION:
        # Qt's version: what the game can tell a screen reader depends on it.
        described["toolkit"] = [node.get_toolkit_name(), node.get_toolkit_version()]
    if children:
        described["children"] = [describe(node.get_child_at_index(i), True)
                                  for i in range(node.get_child_count())]
    return described


HEARD = ["object:property-change:accessible-name",
         "object:property-change:accessible-description",
         "object:state-changed:enabled", "object:children-changed"]
heard: list[dict] = []


def hear(event) -> None:
    source = event.source
    heard.append({"type": event.type, "role": role_name(source), "name": source.get_name(),
                  "description": source.get_description()})


def answer(request: dict):
    op = request["op"]
    if op == "events":
        # Events wait in the main loop's queue until it runs.
        while GLib.MainContext.default().iteration(False):
            pass
        told = list(heard)
        heard.clear()
        return told
    pid = request["pid"]
    if op == "tree":
        return describe(application(pid), True)
    node = at(pid, request["path"])
    if op == "node":
        return describe(node, False)
    if op == "press":
        action = node.get_action_iface()
        names = [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []
        if request["action"] not in names:
            raise LookupError(f"{node.get_name()!r} offers no {request['action']!r}: {names}")
        return action.do_action(names.index(request["action"]))
    if op == "set_text":
        return node.get_editable_text_iface().set_text_contents(request["text"])
    raise ValueError(f"no request {op!r}")


def main() -> None:
    listener = Atspi.EventListener.new(hear)
    for kind in HEARD:
        listener.register(kind)
    # The registry answers in the order it is asked, so once it has told the desktop's
    # children it has our events too. Only then may the game start: Qt asks the
    # registry for the events wanted before it listens for new ones, and a listener
    # that comes between the two is never told of.
    Atspi.get_desktop(0).get_child_count()
    print(json.dumps({"ok": "listening"}), flush=True)
    for line in sys.stdin:
        try:
            reply = {"ok": answer(json.loads(line))}
        except Exception as error:  # the test reads it and fails with it
            reply = {"error": f"{type(error).__name__}: {error}"}
        print(json.dumps(reply, ensure_ascii=False), flush=True)


if __name__ == "__main__":
    main()
