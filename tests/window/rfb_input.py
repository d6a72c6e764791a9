#!/usr/bin/env python3
"""Pointer and keyboard input for the Wayland window tests, through a VNC server.

    python3 rfb_input.py PORT        connects to 127.0.0.1:PORT, then reads commands
    python3 rfb_input.py --free-port prints a TCP port of the loopback address that is free now

A VNC server on a wlroots compositor turns what its clients send into a virtual pointer
and keyboard of the compositor's seat. This client speaks just enough of RFB 3.8 for
that: the handshake, the security type None, a shared ClientInit, and PointerEvent and
KeyEvent messages. It asks for no picture (screenshots are taken by other means), so the
server sends it nothing after the handshake.

Commands, one a line on standard input; each is answered "ok" on standard output once
its messages have gone out, or "error: ..." (and the client ends):
    move X Y        the pointer to (X, Y) on the output, the buttons held as they are
    down BUTTON     presses button 1 (left), 2 (middle) or 3 (right) where the pointer is
    up BUTTON       releases it
    key NAME        presses and releases a key: BackSpace, Tab, Return, Escape, Delete,
                    Home, End, or a single character
    type TEXT       presses and releases a key for each character of TEXT
"""

import socket
import struct
import sys

KEYSYMS = {
    "BackSpace": 0xFF08, "Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B,
    "Delete": 0xFFFF, "Home": 0xFF50, "End": 0xFF57,
}


def keysym(character):
    code = ord(character)
    # Latin-1 keysyms are the code points themselves; other characters have keysyms
    # of their own, 0x01000000 above theirs.
    return code if 0x20 <= code <= 0xFF else 0x01000000 | code


def receive(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise ConnectionError("the VNC server closed the connection")
        data += chunk
    return data


def handshake(sock):
    version = receive(sock, 12)
    if not version.startswith(b"RFB 003."):
        raise ConnectionError(f"not a VNC server: {version!r}")
    sock.sendall(b"RFB 003.008\n")
    (count,) = struct.unpack("!B", receive(sock, 1))
    if count == 0:
        (length,) = struct.unpack("!I", receive(sock, 4))
        raise ConnectionError("refused: " + receive(sock, length).decode(errors="replace"))
    types = receive(sock, count)
    if 1 not in types:
        raise ConnectionError(f"the server asks for authentication (security types {list(types)})")
    sock.sendall(struct.pack("!B", 1))
    (result,) = struct.unpack("!I", receive(sock, 4))
    if result != 0:
        raise ConnectionError("the server refused the security type None")
    sock.sendall(struct.pack("!B", 1))  # ClientInit: shared
    width, height = struct.unpack("!HH", receive(sock, 4))
    receive(sock, 16)  # the pixel format
    (name_length,) = struct.unpack("!I", receive(sock, 4))
    receive(sock, name_length)
    return width, height


def main():
    if sys.argv[1:] == ["--free-port"]:
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            print(probe.getsockname()[1])
        return 0
    sock = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=20)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    handshake(sock)
    x = y = buttons = 0

    def pointer():
        sock.sendall(struct.pack("!BBHH", 5, buttons, x, y))

    def key(sym):
        sock.sendall(struct.pack("!BBxxI", 4, 1, sym) + struct.pack("!BBxxI", 4, 0, sym))

    print("ok", flush=True)
    for line in sys.stdin:
        command, _, argument = line.rstrip("\n").partition(" ")
        try:
            if command == "move":
                x, y = (int(v) for v in argument.split())
                pointer()
            elif command in ("down", "up"):
                bit = 1 << (int(argument) - 1)
                buttons = buttons | bit if command == "down" else buttons & ~bit
                pointer()
            elif command == "key":
                key(KEYSYMS[argument] if argument in KEYSYMS else keysym(argument))
            elif command == "type":
                for character in argument:
                    key(keysym(character))
            else:
                raise ValueError(f"unknown command {command!r}")
        except (ValueError, KeyError, OSError) as error:
            print(f"error: {error}", flush=True)
            return 1
        print("ok", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
