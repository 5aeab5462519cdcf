#!/usr/bin/env python3
"""Writes the example job examples/two-rows/VELDAT.

The job describes a four-lane single carriageway with two opposite rows. Its R-table
block comes from an R-table CSV file (20 rows of 29 values r x 10000, one row per beta)
and its intensity block from an IES LM-63 file of a luminaire that is symmetric about
its 90-270 degree plane, resampled bilinearly onto the engine's 36 gamma angles and
27 planes.

    tools/make_two_rows_example.py TX033306.ies R3.csv > examples/two-rows/VELDAT

The IES file used for the shipped example (TRILUX 9701SG/60HIT-CE/OD, 6850 lm) has its
street side at H = 270 and the road axis at H = 180, so the engine plane A (0 = house
side, 90 = along the road, 180 = street side) is H = A + 90.
"""
import sys

GAMMAS = [0, 10, 20, 30, 35, 40, 45] + [45 + 2.5 * n for n in range(1, 25)] + [120, 135, 150, 165, 180]
PLANES = [0, 15, 30, 40] + [40 + 5 * n for n in range(1, 21)] + [150, 165, 180]


def read_ies(path):
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("TILT="))
    numbers = " ".join(lines[start + 1:]).split()
    values = [float(x) for x in numbers]
    n_vert, n_horiz = int(values[3]), int(values[4])
    pos = 13  # ten fields of the lamp line, three of the ballast line
    vert = values[pos:pos + n_vert]
    pos += n_vert
    horiz = values[pos:pos + n_horiz]
    pos += n_horiz
    table = [values[pos + h * n_vert: pos + (h + 1) * n_vert] for h in range(n_horiz)]
    return vert, horiz, table  # candela per 1000 lamp lumens (multiplier not applied)


def bracket(grid, x):
    for k in range(len(grid) - 1):
        if grid[k] <= x <= grid[k + 1]:
            return k, (x - grid[k]) / (grid[k + 1] - grid[k])
    raise ValueError(f"{x} outside {grid[0]}..{grid[-1]}")


def intensity(vert, horiz, table, h, v):
    i, s = bracket(horiz, h)
    j, t = bracket(vert, v)
    a = table[i][j] * (1 - t) + table[i][j + 1] * t
    b = table[i + 1][j] * (1 - t) + table[i + 1][j + 1] * t
    return a * (1 - s) + b * s


def records_of(values, per_record=17, width=4):
    out = []
    for k in range(0, len(values), per_record):
        out.append("".join(f"{v:{width}d}" for v in values[k:k + per_record]))
    return out


def field(value):
    return f"{value:7.2f}"


def main():
    ies_path, rtable_path = sys.argv[1], sys.argv[2]
    vert, horiz, table = read_ies(ies_path)
    lines = [" 3" + "TWO ROWS OPPOSITE - 4 LANES OF 3.5 M, 12 M MOUNTING, 40 M SPACING"]
    lines += [
        " 1" + field(3) + field(4) + field(3.5) + field(0) + field(0),
        " 2" + field(12) + field(40) + field(1) + field(13) + field(0),
        " 3" + field(1) + field(5) + field(6.85) + field(0.8),
        " 5" + field(0) + field(0.1),
        " 0",
    ]
    # R-table block: number, name, then per beta a count record and its values.
    lines.append(f"{3.0:7.3f}" + " " * 13 + "CIE R3 (PUBLISHED)")
    with open(rtable_path) as f:
        rows = [[int(x) for x in l.split(",")] for l in f.read().split()]
    for row in rows:
        count = len(row)
        while count > 0 and row[count - 1] == 0:
            count -= 1
        lines.append(f"{count:2d}")
        lines += records_of(row[:count]) or [""]
    # Intensity block: symmetric table of 27 planes, gamma by gamma.
    lines.append(f"{1:4d}{1:4d}{0:4d}" + " " * 8 + "TRILUX 9701SG/60HIT")
    values = []
    for g in GAMMAS:
        for a in PLANES:
            values.append(round(intensity(vert, horiz, table, a + 90, g)))
    lines += records_of(values)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
