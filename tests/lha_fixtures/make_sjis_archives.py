#!/usr/bin/env python3
"""Writes the Shift-JIS fixtures: archives laid out as the MS-DOS LHA 2.x of
PC-98 machines wrote them, with Japanese member names in Shift-JIS. Built
from the header layouts byte by byte (not with our own writer), members
stored as -lh0-. Run once; the archives are kept beside this script."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP_DOS = (16 << 9 | 4 << 5 | 1) << 16 | (12 << 11 | 34 << 5 | 28)  # 1996-04-01 12:34:56
STAMP_UNIX = 828362096  # 1996-04-01 12:34:56 UTC


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def sj(text):
    return text.encode("cp932")


def level0(path, data):
    # path: Shift-JIS bytes with "\" between directories
    body = b"-lh0-" + struct.pack("<IIIBB", len(data), len(data), STAMP_DOS,
                                  0x20, 0)
    body += bytes([len(path)]) + path + struct.pack("<H", crc16(data))
    return bytes([len(body), sum(body) & 0xFF]) + body + data


def ext(kind, payload):
    return bytes([kind]) + payload


def chain(exts):
    # each extended header: its bytes then the size of the next one
    out = b""
    for i, e in enumerate(exts):
        nxt = len(exts[i + 1]) + 2 if i + 1 < len(exts) else 0
        out += e + struct.pack("<H", nxt)
    return out, (len(exts[0]) + 2 if exts else 0)


def level1(directory, name, data):
    exts = [ext(2, directory)] if directory else []
    tail, first = chain(exts)
    body = b"-lh0-" + struct.pack("<IIIBB", len(data) + len(tail), len(data),
                                  STAMP_DOS, 0x20, 1)
    body += bytes([len(name)]) + name + struct.pack("<H", crc16(data))
    body += b"M" + struct.pack("<H", first)
    return bytes([len(body), sum(body) & 0xFF]) + body + tail + data


def level2(directory, name, data):
    exts = [ext(0, b"\0\0"), ext(1, name)]
    if directory:
        exts.append(ext(2, directory))
    tail, first = chain(exts)
    size = 26 + len(tail)
    head = struct.pack("<H", size) + b"-lh0-" + struct.pack(
        "<IIIBB", len(data), len(data), STAMP_UNIX, 0x20, 2)
    head += struct.pack("<H", crc16(data)) + b"M" + struct.pack("<H", first)
    header = bytearray(head + tail)
    crc_at = 26 + 1  # the CRC header comes first: its data after the type
    struct.pack_into("<H", header, crc_at, crc16(bytes(header)))
    return bytes(header) + data


MEMBERS = [
    ("表示.TXT", None, "表示のテスト\r\n"),
    ("日本語.DOC", "ﾃﾞｰﾀ", "半角カナのディレクトリ\r\n"),
    ("ソース.C", "資料\\表", "/* 二段のディレクトリ */\r\n"),
]


def write(name, members):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(b"".join(members) + b"\0")


write("sjis_level0.lzh", [
    level0(sj((d + "\\" if d else "") + n), sj(t)) for n, d, t in MEMBERS])
def ff_directory(d):
    # the directory header: each part followed by FFh
    return b"".join(sj(p) + b"\xff" for p in d.split("\\")) if d else b""


write("sjis_level1.lzh", [
    level1(ff_directory(d), sj(n), sj(t)) for n, d, t in MEMBERS])
write("sjis_level2.lzh", [
    level2(ff_directory(d), sj(n), sj(t)) for n, d, t in MEMBERS])
