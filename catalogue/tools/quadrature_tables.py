#!/usr/bin/python3
"""Turns the output of quadrature_search.py into a C++ table of orbit rows.

Usage: quadrature_tables.py NAME RESULT_FILE
Each row: the orbit representative (barycentric coordinates for the triangle and the
tetrahedron, (x, y, z) with 0 <= x <= y for the pyramid), then the weight.
"""
import sys


def main():
    name, path = sys.argv[1], sys.argv[2]
    rows = []
    for line in open(path):
        if not line.strip() or line.startswith("#"):
            continue
        f = line.split()
        vals = f[1:]
        if f[0] in ("axis", "ax", "dg", "e8"):
            x, y, z, w = (float(v) for v in vals)
            x, y = sorted((abs(x), abs(y)))
            vals = [repr(x), repr(y), repr(z), repr(w)]
            vals = [f"{float(v):.17g}" for v in vals]
        rows.append(vals)
    n = len(rows[0])
    print(f"constexpr std::array<double, {n}> {name}[] = {{")
    for v in rows:
        print("    {" + ", ".join(v) + "},")
    print("};")


if __name__ == "__main__":
    main()
