"""Writes an .ico of bitmap images with masks (no PNG images) from raw pixels.

Images in file order: 48 4-bit, 48 8-bit, 32 8-bit, 16 8-bit, then 128, 48,
32 and 16 in 32 bits. Pixels with alpha below 128 are masked.
"""
import struct
import sys

work, out = sys.argv[1], sys.argv[2]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def rows_bottom_up(size, row_bytes):
    return [row_bytes(y) for y in range(size - 1, -1, -1)]


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def mask_rows(size, alpha):
    rows = []
    for y in range(size - 1, -1, -1):
        bits = bytearray((size + 7) // 8)
        for x in range(size):
            if alpha[y * size + x] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(pad4(bytes(bits)))
    return b"".join(rows)


def header(size, bpp, colours, image_bytes):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, image_bytes, 0, 0, colours, 0)


def palette_image(size, bpp, rgb, alpha):
    pixels = [rgb[i * 3:i * 3 + 3] for i in range(size * size)]
    colours = [b"\0\0\0"]
    for p in pixels:
        if p not in colours:
            colours.append(p)
    limit = 1 << bpp
    assert len(colours) <= limit, (size, bpp, len(colours))
    index = {c: i for i, c in enumerate(colours)}
    idx = [0 if alpha[i] < 128 else index[pixels[i]] for i in range(size * size)]

    def row(y):
        line = idx[y * size:(y + 1) * size]
        if bpp == 8:
            return pad4(bytes(line))
        packed = bytes((line[x] << 4) | (line[x + 1] if x + 1 < size else 0) for x in range(0, size, 2))
        return pad4(packed)

    xor = b"".join(rows_bottom_up(size, row))
    and_mask = mask_rows(size, alpha)
    pal = b"".join(bytes((c[2], c[1], c[0], 0)) for c in colours) + b"\0\0\0\0" * (limit - len(colours))
    return header(size, bpp, limit, len(xor) + len(and_mask)) + pal + xor + and_mask


def true_colour_image(size, rgba):
    def row(y):
        line = rgba[y * size * 4:(y + 1) * size * 4]
        return b"".join(bytes((line[x + 2], line[x + 1], line[x], line[x + 3])) for x in range(0, len(line), 4))

    xor = b"".join(rows_bottom_up(size, row))
    alpha = rgba[3::4]
    and_mask = mask_rows(size, alpha)
    return header(size, 32, 0, len(xor) + len(and_mask)) + xor + and_mask


def alpha_of(size):
    return read(f"{work}/icon{size}.rgba")[3::4]


images = [
    (48, 4, palette_image(48, 4, read(f"{work}/icon48-4.rgb"), alpha_of(48))),
    (48, 8, palette_image(48, 8, read(f"{work}/icon48-8.rgb"), alpha_of(48))),
    (32, 8, palette_image(32, 8, read(f"{work}/icon32-8.rgb"), alpha_of(32))),
    (16, 8, palette_image(16, 8, read(f"{work}/icon16-8.rgb"), alpha_of(16))),
]
for s in (128, 48, 32, 16):
    images.append((s, 32, true_colour_image(s, read(f"{work}/icon{s}.rgba"))))

data = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, bpp, blob in images:
    data += struct.pack("<BBBBHHII", size % 256, size % 256, 16 if bpp == 4 else 0, 0, 1, bpp, len(blob), offset)
    offset += len(blob)
for _, _, blob in images:
    data += blob
with open(out, "wb") as f:
    f.write(data)
