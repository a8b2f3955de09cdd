"""Places the controls of a dialog in rows, groups and columns."""

from model import (CELL_GAP, FIXED_WIDTHS, FOOTER_BUTTON, GROUP_BOTTOM, GROUP_SIDE, GROUP_TOP,
                   HEIGHTS, ROW_GAP)
from model import DataError, Group, all_cells


def row_height(row):
    return max(c.layout_height() for c in row)


def block_height(block):
    if isinstance(block, Group):
        inner = sum(row_height(r) for r in block.rows) + ROW_GAP * (len(block.rows) - 1)
        return GROUP_TOP + inner + GROUP_BOTTOM
    return row_height(block)


def column_height(blocks):
    return sum(block_height(b) for b in blocks) + ROW_GAP * max(len(blocks) - 1, 0)


def place_row(row, x, y, width, height):
    fixed = [c.width or FIXED_WIDTHS.get(c.kind) for c in row]
    free = width - CELL_GAP * (len(row) - 1) - sum(w for w in fixed if w)
    flexible = sum(1 for w in fixed if not w)
    share = free // flexible if flexible else 0
    for c, w in zip(row, fixed):
        w = w or share
        h = height if c.height == "fill" else c.layout_height()
        # Small controls line up with the first line of a tall neighbour.
        c.rect = (x, y + max(0, (min(height, HEIGHTS["edit"]) - h) // 2), w, h)
        x += w + CELL_GAP


def place_block(block, x, y, width, height):
    if not isinstance(block, Group):
        place_row(block, x, y, width, height)
        return
    block.box.rect = (x, y, width, height)
    inner_y = y + GROUP_TOP
    for row in block.rows:
        h = row_height(row)
        place_row(row, x + GROUP_SIDE, inner_y, width - 2 * GROUP_SIDE, h)
        inner_y += h + ROW_GAP


def fill_rows(blocks):
    return [b for b in blocks if not isinstance(b, Group) and any(c.height == "fill" for c in b)]


def place_column(blocks, x, y, width, available, dialog):
    spare = available - column_height(blocks)
    fills = fill_rows(blocks)
    if spare < 0:
        raise DataError(f"dialog {dialog.id}: a column is {-spare} units too tall")
    for block in blocks:
        h = block_height(block)
        if block in fills:
            h += spare // len(fills)
        place_block(block, x, y, width, h)
        y += h + ROW_GAP


def flow_columns(blocks, available):
    """Blocks in order, a new column whenever the next one would not fit."""
    columns, current = [], []
    for block in blocks:
        if current and column_height(current + [block]) > available:
            columns.append(current)
            current = []
        current.append(block)
    columns.append(current)
    return columns


def layout(dialog):
    m = dialog.margin
    footer_height = FOOTER_BUTTON[1] + ROW_GAP + 2 if dialog.footer else 0
    available = dialog.height - 2 * m - footer_height
    inner_width = dialog.width - 2 * m
    if dialog.explicit_columns:
        columns = dialog.columns
        widths = dialog.explicit_columns
    else:
        columns = flow_columns(dialog.columns[0], available)
        widths = [None] * len(columns)
    given = sum(w for w in widths if w)
    shared = sum(1 for w in widths if not w)
    share = (inner_width - given - CELL_GAP * 2 * (len(columns) - 1)) // max(shared, 1)
    x = m
    for blocks, w in zip(columns, widths):
        w = w or share
        place_column(blocks, x, m, w, available, dialog)
        x += w + CELL_GAP * 2
    bw, bh = FOOTER_BUTTON
    x = dialog.width - m - len(dialog.footer) * (bw + CELL_GAP) + CELL_GAP
    for c in dialog.footer:
        w = c.width or bw
        c.rect = (x, dialog.height - m - bh, w, bh)
        x += w + CELL_GAP
    for c in all_cells(dialog):
        cx, cy, cw, ch = c.rect
        if cx < 0 or cy < 0 or cw <= 0 or ch <= 0 or cx + cw > dialog.width or cy + ch > dialog.height:
            raise DataError(f"dialog {dialog.id}: control on line {c.line} does not fit: {c.rect}")
