#!/usr/bin/env python3
"""Turns a WOFF font into a plain TrueType/OpenType file that Qt loads on every platform.

    woff_ke_ttf.py IN.woff OUT.ttf FAMILY STYLE

FAMILY and STYLE become the typographic family and subfamily names (name ids 16 and 17) when the
font has none, so that every weight of a family is found under the one family name (the web
subsets name their 500 and 600 weights "Poppins Medium" and "Poppins SemiBold" only).

fontTools (Debian python3-fonttools) does the work when it is installed. Without it a WOFF 1.0
file is unpacked with the standard library alone (its tables are zlib streams); WOFF 2.0 then
needs fontTools.
"""
import struct
import sys
import zlib

WINDOWS, UNICODE_BMP, EN_US = 3, 1, 0x409


def dengan_fonttools(masuk, keluar, keluarga, gaya):
    from fontTools.ttLib import TTFont

    font = TTFont(masuk)
    font.flavor = None
    nama = font["name"]
    if nama.getName(16, WINDOWS, UNICODE_BMP, EN_US) is None:
        nama.setName(keluarga, 16, WINDOWS, UNICODE_BMP, EN_US)
        nama.setName(gaya, 17, WINDOWS, UNICODE_BMP, EN_US)
    font.save(keluar)


def baca_woff(masuk):
    data = open(masuk, "rb").read()
    if data[:4] != b"wOFF":
        raise SystemExit(f"{masuk}: not a WOFF 1.0 file; install python3-fonttools to convert it")
    flavor, _panjang, jumlah = struct.unpack(">IIH", data[4:14])
    tabel = {}
    for i in range(jumlah):
        tag, off, comp, orig, _cek = struct.unpack(">4sIIII", data[44 + 20 * i:64 + 20 * i])
        isi = data[off:off + comp]
        if comp != orig:
            isi = zlib.decompress(isi)
        if len(isi) != orig:
            raise SystemExit(f"{masuk}: table {tag!r} has the wrong length")
        tabel[tag] = isi
    return flavor, tabel


def tambah_nama(isi, keluarga, gaya):
    fmt, jumlah, awal = struct.unpack(">HHH", isi[:6])
    if fmt != 0:
        return isi
    rekaman = []
    for i in range(jumlah):
        plat, enc, lang, nid, pjg, off = struct.unpack(">HHHHHH", isi[6 + 12 * i:18 + 12 * i])
        rekaman.append(((plat, enc, lang, nid), isi[awal + off:awal + off + pjg]))
    if any(k[3] == 16 and k[0] == WINDOWS for k, _ in rekaman):
        return isi
    rekaman.append(((WINDOWS, UNICODE_BMP, EN_US, 16), keluarga.encode("utf-16-be")))
    rekaman.append(((WINDOWS, UNICODE_BMP, EN_US, 17), gaya.encode("utf-16-be")))
    rekaman.sort(key=lambda r: r[0])
    kepala, teks = b"", b""
    for kunci, s in rekaman:
        kepala += struct.pack(">HHHHHH", *kunci, len(s), len(teks))
        teks += s
    return struct.pack(">HHH", 0, len(rekaman), 6 + 12 * len(rekaman)) + kepala + teks


def jumlah_cek(isi):
    isi += b"\0" * (-len(isi) % 4)
    return sum(struct.unpack(f">{len(isi) // 4}I", isi)) & 0xFFFFFFFF


def tulis_sfnt(keluar, flavor, tabel):
    if b"head" in tabel:  # checkSumAdjustment is computed over the whole file below
        head = tabel[b"head"]
        tabel[b"head"] = head[:8] + b"\0\0\0\0" + head[12:]
    jumlah = len(tabel)
    pangkat = 1
    while pangkat * 2 <= jumlah:
        pangkat *= 2
    search = pangkat * 16
    berkas = bytearray(struct.pack(">IHHHH", flavor, jumlah, search, pangkat.bit_length() - 1,
                                   jumlah * 16 - search))
    posisi = 12 + 16 * jumlah
    badan = b""
    letak = {}
    for tag in sorted(tabel):
        isi = tabel[tag]
        berkas += struct.pack(">4sIII", tag, jumlah_cek(isi), posisi, len(isi))
        letak[tag] = posisi
        isi += b"\0" * (-len(isi) % 4)
        badan += isi
        posisi += len(isi)
    berkas += badan
    if b"head" in letak:
        koreksi = (0xB1B0AFBA - jumlah_cek(bytes(berkas))) & 0xFFFFFFFF
        struct.pack_into(">I", berkas, letak[b"head"] + 8, koreksi)
    with open(keluar, "wb") as f:
        f.write(berkas)


def tanpa_fonttools(masuk, keluar, keluarga, gaya):
    flavor, tabel = baca_woff(masuk)
    if b"name" in tabel:
        tabel[b"name"] = tambah_nama(tabel[b"name"], keluarga, gaya)
    tulis_sfnt(keluar, flavor, tabel)


def main():
    if len(sys.argv) != 5:
        raise SystemExit("usage: woff_ke_ttf.py IN.woff OUT.ttf FAMILY STYLE")
    masuk, keluar, keluarga, gaya = sys.argv[1:]
    try:
        import fontTools  # noqa: F401
    except ImportError:
        tanpa_fonttools(masuk, keluar, keluarga, gaya)
    else:
        dengan_fonttools(masuk, keluar, keluarga, gaya)


if __name__ == "__main__":
    main()
