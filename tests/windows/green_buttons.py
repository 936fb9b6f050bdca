#!/usr/bin/env python3
"""Prints the centre of each "Copy IP" button in a screenshot of the window, one "X Y" a
line, top to bottom: the solid areas of the buttons' green (#279E0C) that have a button's
size. The card borders, the progress bar and the green text are other shapes of that green.

    green_buttons.py SHOT.png

Reads the 8-bit RGB or RGBA PNG that lab/x_window writes, with the standard library only.
"""
import struct
import sys
import zlib

GREEN = (0x27, 0x9E, 0x0C)
TOLERANCE = 6
MIN_SIZE = (40, 16)
MAX_SIZE = (200, 60)


def read_png(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))
                row[i] = (row[i] + near[2]) & 0xFF
        rows.append(row)
        previous = row
    return width, height, [[tuple(r[x * channels:x * channels + 3]) for x in range(width)]
                           for r in rows]


def green_buttons(width, height, pixels):
    def is_green(pixel):
        return all(abs(a - b) <= TOLERANCE for a, b in zip(pixel, GREEN))

    seen = [[False] * width for _ in range(height)]
    buttons = []
    for y0 in range(height):
        for x0 in range(width):
            if seen[y0][x0] or not is_green(pixels[y0][x0]):
                continue
            seen[y0][x0] = True
            stack, count = [(x0, y0)], 0
            left, top, right, bottom = x0, y0, x0, y0
            while stack:
                x, y = stack.pop()
                count += 1
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= nx < width and 0 <= ny < height and not seen[ny][nx] \
                            and is_green(pixels[ny][nx]):
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            w, h = right - left + 1, bottom - top + 1
            solid = count >= 0.6 * w * h
            if solid and MIN_SIZE[0] <= w <= MAX_SIZE[0] and MIN_SIZE[1] <= h <= MAX_SIZE[1]:
                buttons.append(((left + right) // 2, (top + bottom) // 2))
    return sorted(buttons, key=lambda centre: (centre[1], centre[0]))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: green_buttons.py SHOT.png")
    for x, y in green_buttons(*read_png(sys.argv[1])):
        print(x, y)


if __name__ == "__main__":
    main()
