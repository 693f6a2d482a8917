#!/usr/bin/env python3
"""Draws the program icon, a small terminal with a key, and writes resources/Main.ico.

One 32 x 32 image with 8 bits per pixel: header 40 + palette 1024 + pixels 1024 + mask 128 = 2216 bytes.
Run it again after changing the picture; the build uses the committed .ico.
"""
import struct
import sys

PALETTE = {
    '.': (0, 0, 0),          # transparent (masked)
    'K': (40, 44, 52),       # bezel outline
    'B': (96, 104, 120),     # bezel
    'S': (16, 32, 56),       # screen
    'G': (80, 220, 120),     # prompt text
    'Y': (255, 200, 40),     # key
    'O': (170, 120, 10),     # key outline
}

ROWS = [
    "................................",
    "................................",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..",
    "..KBSSSSSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSSSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSGSSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSGGSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSGGSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSSGGSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSGGSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSGGSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSGSSSSGGGGGGSSSSSSSSSSSBK..",
    "..KBSSSSSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSSSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSSSSSSSSSSSSSSSSSSSSSSBK..",
    "..KBSSSSSSSSSSSSSSSSSOOOOSSSBK..",
    "..KBSSSSSSSSSSSSSSSSOYYYYOSSBK..",
    "..KBSSSSSSSSSSSSSSSOYYSSYYOSBK..",
    "..KBSSSSSSSSSSSSSSSOYSSSSYOSBK..",
    "..KBSSSSSSSSSSSSSSSOYYSSYYOSBK..",
    "..KBBBBBBBBBBBBBBBBBOYYYYOBBBK..",
    "..KKKKKKKKKKKKKKKKKKKOYYOKKKKK..",
    "....................OYYO........",
    "...........KKKKKKKK.OYYOO.......",
    "...........KBBBBBBK.OYYYYO......",
    "...........KBBBBBBK.OYYOO.......",
    "........KKKKKKKKKKKKOYYYYO......",
    "........KBBBBBBBBBBBOYYOOK......",
    "........KKKKKKKKKKKKKOOKKK......",
    "................................",
    "................................",
]


def main(path):
    keys = list(PALETTE)
    assert len(ROWS) == 32 and all(len(r) == 32 for r in ROWS)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 8, 0, 1024 + 128, 0, 0, 256, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE.values())
    palette += b'\0' * (1024 - len(palette))
    pixels = b''
    mask = b''
    for row in reversed(ROWS):  # bottom-up
        pixels += bytes(keys.index(c) for c in row)
        bits = ''.join('1' if c == '.' else '0' for c in row)
        mask += int(bits, 2).to_bytes(4, 'big')
    image = header + palette + pixels + mask
    assert len(image) == 2216
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', 32, 32, 0, 0, 1, 8, len(image), 6 + 16)
    with open(path, 'wb') as out:
        out.write(directory + entry + image)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/Main.ico')
