"""An independent PNG reader for the tests (8-bit RGBA or RGB, no interlace),
so that checks never trust the encoder that wrote the file."""
import struct
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG signature")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad CRC in {kind!r}")
        yield kind, body
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def decode(data):
    """Returns (width, height, channels, pixel bytes top row first)."""
    width = height = channels = None
    packed = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {6: 4, 2: 3}.get(colour)
            if depth != 8 or channels is None or interlace != 0:
                raise ValueError(f"unsupported PNG: depth {depth} colour {colour}")
        elif kind == b"IDAT":
            packed += body
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, b"".join(rows)


def read(path):
    with open(path, "rb") as png:
        return decode(png.read())


def dimensions(data):
    """(width, height) of a PNG whose pixel data inflates to exactly its rows,
    else None; quicker than decoding it."""
    width = height = channels = None
    packed = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
            channels = {6: 4, 2: 3}.get(colour)
        elif kind == b"IDAT":
            packed += body
    if channels is None or len(zlib.decompress(packed)) != height * (1 + width * channels):
        return None
    return width, height


# The filtered alpha bytes of a row of opaque pixels beneath another such row
# (or at the top): for the first pixel, and for every other pixel, by filter.
_OPAQUE_TOP_ROW = {0: (255, 255), 1: (255, 0), 2: (255, 255), 3: (255, 128), 4: (255, 0)}
_OPAQUE_ROW = {0: (255, 255), 1: (255, 0), 2: (0, 0), 3: (128, 0), 4: (0, 0)}


def fully_opaque(data):
    """Whether every pixel of an 8-bit RGBA PNG has alpha 255. Checked on the
    filtered rows without decoding them: above and beside opaque pixels each
    filter leaves a fixed alpha byte, so the rows match that pattern exactly
    when the image is opaque."""
    width = height = None
    packed = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(f"not 8-bit RGBA: depth {depth} colour {colour}")
        elif kind == b"IDAT":
            packed += body
    raw = zlib.decompress(packed)
    stride = 1 + width * 4
    for row in range(height):
        at = row * stride
        patterns = _OPAQUE_TOP_ROW if row == 0 else _OPAQUE_ROW
        first, rest = patterns[raw[at]]
        if raw[at + 4] != first or raw[at + 8:at + stride:4] != bytes([rest]) * (width - 1):
            return False
    return True


def alike(path_a, path_b, close=2, outliers=1e-4):
    """Whether two PNG files show the same image: equal bytes, or pixels of
    the same size whose channels differ by at most `close`, apart from at most
    `outliers` of them (edge pixels a rasteriser may round either way)."""
    with open(path_a, "rb") as a, open(path_b, "rb") as b:
        data_a, data_b = a.read(), b.read()
    if data_a == data_b:
        return True
    width, height, channels, pixels_a = decode(data_a)
    *shape_b, pixels_b = decode(data_b)
    if tuple(shape_b) != (width, height, channels):
        return False
    far = sum(1 for at in range(0, len(pixels_a), channels)
              if max(abs(pixels_a[at + c] - pixels_b[at + c]) for c in range(channels)) > close)
    return far <= outliers * width * height
