"""Reads resources back from binaries: the resource section of a 32-bit PE
module, the records of a compiled .res file, and the fields of an extended
dialog template. Nothing here knows how resset writes a template."""

import struct


class FormatError(Exception):
    pass


def _unpack(fmt, data, offset):
    try:
        return struct.unpack_from(fmt, data, offset)
    except struct.error:
        raise FormatError(f"data ends at {len(data)}, before {offset} + {struct.calcsize(fmt)}")


def _align4(offset):
    return (offset + 3) & ~3


# ---------------------------------------------------------------------------
# Resource containers: both give {(type, name, language): bytes}, where a
# type or name is an int (an ordinal) or a str.

def pe_resources(image):
    """The resources of a PE module, read from its resource directory tree."""
    if image[:2] != b"MZ":
        raise FormatError("not a PE module")
    (pe,) = _unpack("<I", image, 0x3C)
    if image[pe:pe + 4] != b"PE\0\0":
        raise FormatError("not a PE module")
    section_count, optional_size = _unpack("<H12xH", image, pe + 6)
    optional = pe + 24
    (magic,) = _unpack("<H", image, optional)
    directories = optional + (96 if magic == 0x10B else 112)
    root_rva, _ = _unpack("<II", image, directories + 2 * 8)  # entry 2: resources
    table = optional + optional_size
    for n in range(section_count):
        virtual_size, rva, _, raw = _unpack("<8xIIII", image, table + 40 * n)
        if rva <= root_rva < rva + virtual_size:
            base = raw - rva  # file offset of an address in this section
            break
    else:
        raise FormatError("no section holds the resource directory")
    root = root_rva + base

    def entries(directory):
        named, numbered = _unpack("<12xHH", image, directory)
        for n in range(named + numbered):
            key, target = _unpack("<II", image, directory + 16 + 8 * n)
            if key & 0x80000000:
                at = root + (key & 0x7FFFFFFF)
                (length,) = _unpack("<H", image, at)
                key = image[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield key, target

    found = {}
    for rtype, types in entries(root):
        for name, names in entries(root + (types & 0x7FFFFFFF)):
            for language, leaf in entries(root + (names & 0x7FFFFFFF)):
                data_rva, size = _unpack("<II", image, root + leaf)
                found[(rtype, name, language)] = image[data_rva + base:data_rva + base + size]
    return found


def _res_id(data, offset):
    """A type or name of a .res record header: 0xFFFF and an ordinal, or a
    NUL-terminated UTF-16 name."""
    (first,) = _unpack("<H", data, offset)
    if first == 0xFFFF:
        return _unpack("<H", data, offset + 2)[0], offset + 4
    end = offset
    while _unpack("<H", data, end)[0]:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def res_resources(data):
    """The resources of a .res file: DWORD-aligned records, each a header
    (sizes, type, name, flags, language) and its data; the first is empty."""
    found = {}
    offset = 0
    while offset < len(data):
        data_size, header_size = _unpack("<II", data, offset)
        rtype, at = _res_id(data, offset + 8)
        name, at = _res_id(data, at)
        (language,) = _unpack("<2xH", data, _align4(at) + 4)
        body = offset + header_size
        if data_size:
            found[(rtype, name, language)] = data[body:body + data_size]
        offset = _align4(body + data_size)
    return found


# ---------------------------------------------------------------------------
# Extended dialog templates

DS_SETFONT = 0x40  # a font follows the caption


class Ordinal(int):
    def __repr__(self):
        return f"#{int(self)}"


class Style(int):
    def __repr__(self):
        return f"0x{int(self):08X}"


class _Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        values = _unpack("<" + fmt, self.data, self.at)
        self.at += struct.calcsize("<" + fmt)
        return values

    def name_or_ordinal(self):
        """None (a single 0), an Ordinal (0xFFFF and a number) or a text."""
        (first,) = self.take("H")
        if first == 0:
            return None
        if first == 0xFFFF:
            return Ordinal(self.take("H")[0])
        self.at -= 2
        return self.text()

    def text(self):
        start = self.at
        while self.take("H")[0]:
            pass
        return self.data[start:self.at - 2].decode("utf-16-le", "surrogatepass")


def template_fields(data):
    """The fields of a DLGTEMPLATEEX as (control index or None, name, value)
    in the order they are stored: the header, its font, then each control,
    and last whatever bytes follow the last control, or where the data ends
    too early."""
    r = _Reader(data)
    index = None
    try:
        version, signature, help_id, ex_style, style, count, x, y, cx, cy = r.take("HHIIIHhhhh")
        yield from _named(None, ("version", "signature", "help id", "extended style", "style",
                                 "control count", "x", "y", "width", "height"),
                          (version, signature, help_id, Style(ex_style), Style(style), count,
                           x, y, cx, cy))
        yield None, "menu", r.name_or_ordinal()
        yield None, "class", r.name_or_ordinal()
        yield None, "caption", r.text()
        if style & DS_SETFONT:
            yield from _named(None, ("point size", "weight", "italic", "character set"),
                              r.take("HHBB"))
            yield None, "typeface", r.text()
        for index in range(count):
            r.at = _align4(r.at)
            help_id, ex_style, item_style, x, y, cx, cy, ident = r.take("IIIhhhhi")
            yield from _named(index, ("help id", "extended style", "style", "x", "y", "width",
                                      "height", "id"),
                              (help_id, Style(ex_style), Style(item_style), x, y, cx, cy, ident))
            yield index, "class", r.name_or_ordinal()
            yield index, "text", r.name_or_ordinal()
            (extra,) = r.take("H")
            yield index, "creation data", r.take(f"{extra}s")[0]
    except FormatError:
        yield index, "end of the data", f"inside a field, at byte {r.at} of {len(data)}"
        return
    yield None, "bytes after the last control", data[r.at:]


def _named(index, names, values):
    return ((index, name, value) for name, value in zip(names, values))
