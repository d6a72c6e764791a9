#!/usr/bin/env python3
"""A Wayland window of one flat colour that reports the presses it receives.

    python3 wayland_backdrop.py RRGGBB

Connects to $WAYLAND_DISPLAY, shows a toplevel titled "backdrop" filled with the colour
at whatever size the compositor asks for, and prints one line per event that a test
reads:
    shown W H         its first frame of W x H pixels is committed
    press X Y B       button B (1 left, 2 middle, 3 right) went down at surface (X, Y)

It speaks the Wayland wire protocol itself (a dozen requests and events), so that the
window tests need no toolkit and no bindings for it. It ends when the compositor goes
or closes the window.
"""

import mmap
import os
import socket
import struct
import sys

# Linux input codes of the buttons, as wl_pointer.button reports them.
BUTTONS = {0x110: 1, 0x112: 2, 0x111: 3}


class Connection:
    def __init__(self) -> None:
        runtime = os.environ["XDG_RUNTIME_DIR"]
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(name if name.startswith("/") else os.path.join(runtime, name))
        self.next_id = 2  # 1 is wl_display
        self.buffer = b""

    def new_id(self) -> int:
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj: int, opcode: int, payload: bytes = b"", fds=()) -> None:
        header = struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode)
        try:
            self._send(header + payload, fds)
        except BrokenPipeError:
            # The compositor hung up after a protocol error: say which.
            for _ in self.events():
                pass
            raise

    def _send(self, data: bytes, fds) -> None:
        if fds:
            self.sock.sendmsg([data],
                              [(socket.SOL_SOCKET, socket.SCM_RIGHTS, struct.pack(f"{len(fds)}i", *fds))])
        else:
            self.sock.sendall(data)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack_from("<II", self.buffer)
                size, opcode = word >> 16, word & 0xFFFF
                if len(self.buffer) < size:
                    break
                if obj == 1 and opcode == 0:  # wl_display.error
                    raise ConnectionError(f"protocol error: {self.buffer[8:size]!r}")
                yield obj, opcode, self.buffer[8:size]
                self.buffer = self.buffer[size:]
            chunk = self.sock.recv(65536)
            if not chunk:
                return
            self.buffer += chunk


def string(text: str) -> bytes:
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def read_string(payload: bytes, offset: int) -> tuple[str, int]:
    (length,) = struct.unpack_from("<I", payload, offset)
    text = payload[offset + 4:offset + 4 + length - 1].decode()
    return text, offset + 4 + length + (-length % 4)


def main() -> int:
    colour = int(sys.argv[1], 16)
    wl = Connection()
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    done = wl.new_id()
    wl.send(1, 0, struct.pack("<I", done))  # wl_display.sync: the globals come before it
    globals_ = {}
    events = wl.events()
    for obj, opcode, payload in events:
        if obj == registry and opcode == 0:
            (name,) = struct.unpack_from("<I", payload)
            interface, at = read_string(payload, 4)
            (version,) = struct.unpack_from("<I", payload, at)
            globals_[interface] = (name, version)
        elif obj == done:
            break

    def bind(interface: str, version: int) -> int:
        name, offered = globals_[interface]
        new = wl.new_id()
        wl.send(registry, 0, struct.pack("<I", name) + string(interface)
                + struct.pack("<II", min(version, offered), new))
        return new

    compositor = bind("wl_compositor", 4)
    shm = bind("wl_shm", 1)
    wm_base = bind("xdg_wm_base", 1)
    seat = bind("wl_seat", 5)

    surface = wl.new_id()
    wl.send(compositor, 0, struct.pack("<I", surface))  # create_surface
    xdg_surface = wl.new_id()
    wl.send(wm_base, 2, struct.pack("<II", xdg_surface, surface))  # get_xdg_surface
    toplevel = wl.new_id()
    wl.send(xdg_surface, 1, struct.pack("<I", toplevel))  # get_toplevel
    wl.send(toplevel, 2, string("backdrop"))  # set_title
    wl.send(toplevel, 3, string("dorvel-test-backdrop"))  # set_app_id
    wl.send(surface, 6)  # commit: asks for the first configure

    pointer = None
    width = height = 0
    wanted = (0, 0)
    x = y = 0.0
    shown = False
    for obj, opcode, payload in events:
        if obj == wm_base and opcode == 0:  # ping
            wl.send(wm_base, 3, payload[:4])
        elif obj == seat and opcode == 0:  # capabilities
            (caps,) = struct.unpack_from("<I", payload)
            if caps & 1 and pointer is None:
                pointer = wl.new_id()
                wl.send(seat, 0, struct.pack("<I", pointer))  # get_pointer
        elif obj == toplevel and opcode == 0:  # configure: the size comes first
            wanted = struct.unpack_from("<ii", payload)
        elif obj == toplevel and opcode == 1:  # close
            return 0
        elif obj == xdg_surface and opcode == 0:  # configure: ack, then draw at that size
            wl.send(xdg_surface, 4, payload[:4])  # ack_configure
            size = (wanted[0] or 640, wanted[1] or 480)
            if size != (width, height):
                width, height = size
                draw(wl, shm, surface, width, height, colour)
            wl.send(surface, 6)
            if not shown:
                shown = True
                print(f"shown {width} {height}", flush=True)
        elif obj == pointer and opcode in (0, 2):  # enter, motion: where the pointer is
            fx, fy = struct.unpack_from("<ii", payload, 8 if opcode == 0 else 4)
            x, y = fx / 256, fy / 256
        elif obj == pointer and opcode == 3:  # button
            _, _, button, state = struct.unpack_from("<IIII", payload)
            if state == 1:
                # A virtual pointer's place comes as a fraction of the output, which may
                # land a hair off the pixel: round, as toolkits do.
                print(f"press {round(x)} {round(y)} {BUTTONS.get(button, 0)}", flush=True)
    return 0


def draw(wl: Connection, shm: int, surface: int, width: int, height: int, colour: int) -> None:
    stride = width * 4
    size = stride * height
    fd = os.memfd_create("backdrop")
    os.ftruncate(fd, size)
    with mmap.mmap(fd, size) as pixels:
        # XRGB8888, little-endian: blue, green, red, unused.
        pixels.write(struct.pack("<I", colour) * (width * height))
    pool = wl.new_id()
    wl.send(shm, 0, struct.pack("<Ii", pool, size), fds=(fd,))  # create_pool
    os.close(fd)
    buffer = wl.new_id()
    wl.send(pool, 0, struct.pack("<IiiiiI", buffer, 0, width, height, stride, 1))  # XRGB8888
    wl.send(pool, 1)  # the pool may go; the buffer keeps its memory
    wl.send(surface, 1, struct.pack("<Iii", buffer, 0, 0))  # attach
    wl.send(surface, 2, struct.pack("<iiii", 0, 0, width, height))  # damage


if __name__ == "__main__":
    sys.exit(main())
