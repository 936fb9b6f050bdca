#!/usr/bin/python3
"""Draws the application icon: assets/icon/pelorix.svg, the PNGs at the hicolor sizes and
pelorix.ico (every PNG size in one file, for Windows).

Run by a developer after changing the design, not by the build; the files are committed.
Needs Debian's python3-pil and librsvg2-bin (rsvg-convert).

The art: a label printer in white on a brand-blue tile, sending out two arcs (it answers on
the network), with a green status light and a label coming out. At 24 pixels and below the
arcs and the label are drawn thicker and with fewer details, so that they stay lines rather
than a grey blur; the shapes and colours are the same.
"""

import io
import subprocess
from pathlib import Path

from PIL import Image

TNW_GREEN = "#279E0C"
TNW_BLUE = "#4153E8"
WHITE = "#FFFFFF"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMALL = 24  # this size and below use the bolder drawing
HERE = Path(__file__).resolve().parent


def arc(radius, stroke, cx=128, cy=112):
    """An upward arc of a quarter turn around (cx, cy), as an SVG path."""
    d = radius * 0.7071
    return (
        f'<path d="M {cx - d:.2f} {cy - d:.2f} A {radius} {radius} 0 0 1 {cx + d:.2f} {cy - d:.2f}" '
        f'fill="none" stroke="{WHITE}" stroke-width="{stroke}" stroke-linecap="round"/>'
    )


def svg(small):
    """The icon on a 256-unit canvas; `small` is the bolder drawing for tiny sizes."""
    if small:
        waves = arc(36, 22)
        label = f'<rect x="76" y="178" width="104" height="54" rx="8" fill="{WHITE}"/>'
    else:
        waves = arc(30, 14) + arc(58, 14)
        label = (
            f'<rect x="82" y="178" width="92" height="50" rx="6" fill="{WHITE}"/>'
            f'<rect x="96" y="198" width="64" height="10" rx="5" fill="{TNW_GREEN}"/>'
        )
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        "<title>Pelorix</title>"
        f'<rect x="8" y="8" width="240" height="240" rx="52" fill="{TNW_BLUE}"/>'
        f"{waves}"
        f'<rect x="40" y="112" width="176" height="76" rx="18" fill="{WHITE}"/>'
        f'<rect x="64" y="166" width="128" height="10" rx="5" fill="{TNW_BLUE}"/>'
        f"{label}"
        f'<circle cx="186" cy="138" r="{13 if small else 10}" fill="{TNW_GREEN}"/>'
        "</svg>\n"
    )


def render(text, size):
    """The SVG text drawn at size x size pixels, as a Pillow image."""
    png = subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), "--format", "png"],
        input=text.encode(),
        capture_output=True,
        check=True,
    ).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def main():
    (HERE / "pelorix.svg").write_text(svg(small=False))
    images = []
    for size in SIZES:
        image = render(svg(small=size <= SMALL), size)
        image.save(HERE / f"pelorix-{size}.png", optimize=True)
        images.append(image)
    largest = images[-1]
    largest.save(
        HERE / "pelorix.ico",
        format="ICO",
        sizes=[(size, size) for size in SIZES],
        append_images=images[:-1],
    )


if __name__ == "__main__":
    main()
