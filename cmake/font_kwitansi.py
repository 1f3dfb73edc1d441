#!/usr/bin/env python3
"""Makes one receipt face: a Latin-1 TrueType copy of an OpenType (CFF) font under a family name of
its own.

    font_kwitansi.py IN.otf OUT.ttf FAMILY STYLE

The receipts print Latin-1 only (every other character becomes "?"), so the font keeps the glyphs
of U+0020..U+00FF and no layout tables. Its cubic outlines are turned into quadratic TrueType
outlines (fontTools' cu2qu, at most 1 unit away), because a PDF writer embeds TrueType glyph data
as it is. FAMILY and STYLE become the names (ids 1, 2, 4, 6, 16 and 17), so that no font of the
system is ever taken for it.

Needs fontTools (Debian python3-fonttools).
"""
import sys


def keluar(pesan):
    sys.stderr.write(f"font_kwitansi.py: {pesan}\n")
    raise SystemExit(1)


try:
    from fontTools import subset
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont, newTable
except ImportError:
    keluar("fontTools is missing: install python3-fonttools (scripts/setup-deps)")

WINDOWS, UNICODE_BMP, EN_US = 3, 1, 0x409
MAC, ROMAN, ENGLISH = 1, 0, 0


def perkecil(font):
    opsi = subset.Options()
    opsi.layout_features = []
    opsi.name_IDs = ["*"]
    opsi.name_languages = ["*"]
    opsi.notdef_outline = True
    opsi.glyph_names = True
    opsi.hinting = False
    opsi.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "kern"]
    pemotong = subset.Subsetter(opsi)
    pemotong.populate(unicodes=range(0x20, 0x100))
    pemotong.subset(font)


def ke_truetype(font):
    if font.sfntVersion != "OTTO" or "CFF " not in font:
        return
    urutan = font.getGlyphOrder()
    set_glyph = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = urutan
    glyf.glyphs = {}
    for nama in urutan:
        pena = TTGlyphPen(set_glyph)
        set_glyph[nama].draw(Cu2QuPen(pena, 1.0, reverse_direction=True))
        glyf.glyphs[nama] = pena.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf.compile(font)
    hmtx = font["hmtx"]
    for nama, g in glyf.glyphs.items():
        if hasattr(g, "xMin"):
            hmtx[nama] = (hmtx[nama][0], g.xMin)
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for medan in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions"):
        setattr(maxp, medan, 0)
    maxp.maxComponentElements = 0
    font["maxp"] = maxp
    maxp.compile(font)
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = urutan
    font.sfntVersion = "\000\001\000\000"


def beri_nama(font, keluarga, gaya):
    nama = font["name"]
    lengkap = keluarga if gaya == "Regular" else f"{keluarga} {gaya}"
    ps = keluarga.replace(" ", "") + "-" + gaya.replace(" ", "")
    nama.names = []
    for nid, teks in ((1, keluarga), (2, gaya), (3, ps), (4, lengkap), (6, ps), (16, keluarga), (17, gaya)):
        nama.setName(teks, nid, WINDOWS, UNICODE_BMP, EN_US)
        if nid <= 6:
            nama.setName(teks, nid, MAC, ROMAN, ENGLISH)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [ps]


def main():
    if len(sys.argv) != 5:
        keluar("usage: font_kwitansi.py IN.otf OUT.ttf FAMILY STYLE")
    masuk, hasil, keluarga, gaya = sys.argv[1:]
    try:
        font = TTFont(masuk)
    except Exception as e:  # noqa: BLE001 - any unreadable input ends the build with its reason
        keluar(f"{masuk}: {e}")
    perkecil(font)
    ke_truetype(font)
    beri_nama(font, keluarga, gaya)
    font.save(hasil)


if __name__ == "__main__":
    main()
