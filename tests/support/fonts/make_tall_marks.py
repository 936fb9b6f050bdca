#!/usr/bin/env python3
"""Writes tall_marks.ttf, a test font with only the two card marks (✅ U+2705, ❌ U+274C).

Its lines are ten times as high as the em and its glyphs nearly as high, the way a fallback
emoji face with one fixed 128-pixel bitmap size (Wine's Noto Color Emoji) measures at text
sizes. Run by hand (needs python3-fonttools); the tests use the committed file.
"""
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
ASCENT = 8000
DESCENT = 2000
ADVANCE = 9000


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def main():
    glyphs = {".notdef": TTGlyphPen(None).glyph(), "space": TTGlyphPen(None).glyph(),
              "check": box(500, -1500, 8500, 7500), "cross": box(500, -1500, 8500, 7500)}
    order = list(glyphs)
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({0x20: "space", 0x2705: "check", 0x274C: "cross"})
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (ADVANCE if name in ("check", "cross") else 250, 0)
                                    for name in order})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "Pelorix Tall Marks", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()
    builder.save(str(Path(__file__).with_name("tall_marks.ttf")))


if __name__ == "__main__":
    main()
