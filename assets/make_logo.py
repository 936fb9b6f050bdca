#!/usr/bin/python3
"""Draws assets/logo.png, the brand wordmark the window shows in its header.

Run by a developer after changing the design, not by the build; the PNG is committed.
Needs Debian's python3-pil and fonts-dejavu-core. Afterwards run
tests/ui/fixtures/make_fixtures.py, since its references are made from this logo.

The image is 480 x 136, 8-bit RGBA, every pixel opaque on a white ground, and carries an
sRGB ICC profile made by LittleCMS: libpng accepts it without warnings (some sRGB profiles
that circulate are on libpng's list of known incorrect ones and make it warn on every load).
"""

from pathlib import Path

from PIL import Image, ImageCms, ImageDraw, ImageFont

# The header's 240 x 68 at 2x, pixel for pixel: a 2x screen shows the image as drawn, as crisp
# as its text, and every lower density is drawn by scaling down, never up.
SIZE = (480, 136)
WHITE = (255, 255, 255, 255)
TNW_GREEN = "#279E0C"
TNW_BLUE = "#4153E8"
WORDS = (("tarnwell", TNW_GREEN), ("radudo", TNW_BLUE))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TEXT_WIDTH = 432  # pixels: the wordmark fills nine tenths of the width
OUT = Path(__file__).resolve().parent / "logo.png"


def font_for_width(width):
    """The largest font size at which the whole wordmark is at most `width` pixels wide."""
    size = 8
    while True:
        font = ImageFont.truetype(FONT, size + 1)
        if font.getlength("".join(word for word, _ in WORDS)) > width:
            return ImageFont.truetype(FONT, size)
        size += 1


def main():
    font = font_for_width(TEXT_WIDTH)
    text = "".join(word for word, _ in WORDS)
    left, top, right, bottom = font.getbbox(text)  # the ink, relative to the text origin
    x = (SIZE[0] - (right - left)) / 2 - left
    y = (SIZE[1] - (bottom - top)) / 2 - top

    image = Image.new("RGBA", SIZE, WHITE)
    draw = ImageDraw.Draw(image)
    for word, colour in WORDS:
        draw.text((x, y), word, font=font, fill=colour)
        x += font.getlength(word)

    srgb = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB"))
    image.save(OUT, icc_profile=srgb.tobytes(), optimize=True)


if __name__ == "__main__":
    main()
