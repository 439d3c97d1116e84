#!/usr/bin/env python3
"""Reading of a large native-format mesh through LIRE_MAILLAGE: a structured
box of n x n x n hexahedra, each cut into six TETRA10 (Kuhn cut, conforming),
with a node group (the bottom face) and a cell group (every cell). For each
size the study prints the reading time, the peak resident memory of the
process (getrusage maxrss) before and after the reading, and the bytes the
mesh holds (the sum of its objects' sizes), so that the growth can be compared
between sizes: the reading must stay linear in the mesh size.

Usage: python3 bench/mesh_reading.py [build directory] [--nodes 1e5 1e6]

The study calls assign_model(mesh) after the reading: a hook that assigns a
3D mechanical model with AFFE_MODELE when the stand-in offers the command.
"""

import argparse
import itertools
import os
import subprocess
import sys
import tempfile
import time

STUDY = r'''
import resource, time
import vimbo
from code_vimbo import commands
from code_vimbo.commands import DEBUT, FIN, LIRE_MAILLAGE


def assign_model(mesh):
    """Model assignment on the mesh read, when the command exists."""
    affe_modele = getattr(commands, "AFFE_MODELE", None)
    if affe_modele is None:
        print("BENCH model assignment: not available")
        return
    t0 = time.perf_counter()
    affe_modele(MAILLAGE=mesh, AFFE={"TOUT": "OUI", "PHENOMENE": "MECANIQUE", "MODELISATION": "3D"})
    print("BENCH model assignment %.3f s" % (time.perf_counter() - t0))


def mesh_bytes(name):
    """Bytes of the values of the mesh's objects: simple objects from their
    lengths, the connectivity from its total length and cumulated lengths,
    the groups from their members."""
    m = name.ljust(8)
    total = 0
    for obj in vimbo.jeveux_getobjects("G"):
        if obj.startswith(m):
            total += vimbo.jeveux_getattr(obj, "LONO")[0] * vimbo.jeveux_getattr(obj, "LTYP")[0]
    nbcells = vimbo.getvectjev(m + ".DIME")[2]
    total += 8 * (vimbo.jeveux_getattr(m + ".CONNEX", "LONT")[0] + nbcells + 1)
    for coll in (".GROUPENO", ".GROUPEMA"):
        for members in vimbo.getcolljev(m + coll).values():
            total += 8 * len(members)
    return total


DEBUT()
rss0 = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
t0 = time.perf_counter()
cpu0 = time.process_time()
mesh = LIRE_MAILLAGE(UNITE=20, INFO=1)
wall = time.perf_counter() - t0
cpu = time.process_time() - cpu0
rss1 = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
dime = vimbo.getvectjev(mesh.getName().ljust(8) + ".DIME")
print("BENCH nodes %d cells %d" % (dime[0], dime[2]))
print("BENCH reading wall %.3f s cpu %.3f s" % (wall, cpu))
print("BENCH maxrss before %.1f MB after %.1f MB" % (rss0 / 1024.0, rss1 / 1024.0))
print("BENCH mesh bytes %.1f MB" % (mesh_bytes(mesh.getName()) / 1e6))
assign_model(mesh)
FIN()
'''


def write_box(path, n):
    """Native-format file of the n x n x n box cut into TETRA10; answers the
    numbers of nodes and cells."""
    m = 2 * n + 1  # points per direction of the grid of vertices and mid-side nodes

    def nid(i, j, k):
        return 1 + i + m * (j + m * k)

    # Kuhn cut: one tetrahedron per permutation of the axes, along the path
    # (0,0,0) -> ... -> (1,1,1); in doubled grid units.
    tets = []
    for perm in itertools.permutations(range(3)):
        p = [0, 0, 0]
        verts = [tuple(p)]
        for axis in perm:
            p[axis] += 2
            verts.append(tuple(p))
        a, b, c, d = verts
        # Positive orientation as the reference element: det(b-a, c-a, d-a) > 0.
        u = [b[x] - a[x] for x in range(3)]
        v = [c[x] - a[x] for x in range(3)]
        w = [d[x] - a[x] for x in range(3)]
        det = (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0])
               + u[2] * (v[0] * w[1] - v[1] * w[0]))
        if det < 0:
            a, b = b, a
        mid = lambda p, q: tuple((p[x] + q[x]) // 2 for x in range(3))
        tets.append((a, b, c, d, mid(a, b), mid(b, c), mid(a, c), mid(a, d), mid(b, d), mid(c, d)))

    h = 1.0 / (m - 1)
    with open(path, "w") as f:
        f.write("TITRE\nbox of %d^3 hexahedra cut into TETRA10\nFINSF\nCOOR_3D\n" % n)
        for k in range(m):
            z = "%.6f" % (k * h)
            for j in range(m):
                y = "%.6f" % (j * h)
                f.write("".join("N%d %.6f %s %s\n" % (nid(i, j, k), i * h, y, z) for i in range(m)))
        f.write("FINSF\nTETRA10\n")
        cell = 0
        for k, j, i in itertools.product(range(n), repeat=3):
            base = (2 * i, 2 * j, 2 * k)
            lines = []
            for t in tets:
                cell += 1
                names = ["N%d" % nid(base[0] + q[0], base[1] + q[1], base[2] + q[2]) for q in t]
                lines.append("M%d %s\n %s\n" % (cell, " ".join(names[:5]), " ".join(names[5:])))
            f.write("".join(lines))
        f.write("FINSF\nGROUP_NO NOM BOTTOM\n")
        row = []
        for j in range(m):
            row.append(" ".join("N%d" % nid(i, j, 0) for i in range(m)))
        for r in row:
            for s in range(0, len(r.split()), 8):
                f.write(" ".join(r.split()[s:s + 8]) + "\n")
        f.write("FINSF\nGROUP_MA NOM ALL\n")
        for s in range(1, cell + 1, 8):
            f.write(" ".join("M%d" % c for c in range(s, min(s + 8, cell + 1))) + "\n")
        f.write("FIN\n")
    return m ** 3, cell


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--nodes", nargs="*", type=float, default=[1e5, 1e6])
    args = parser.parse_args()
    launcher = os.path.abspath(os.path.join(args.build, "vimbo"))
    for target in args.nodes:
        # (2n + 1)^3 nodes: the smallest n reaching the target.
        n = 1
        while (2 * n + 1) ** 3 < target:
            n += 1
        with tempfile.TemporaryDirectory(prefix="vb_mesh_bench_") as work:
            t0 = time.perf_counter()
            nodes, cells = write_box(os.path.join(work, "fort.20"), n)
            size = os.path.getsize(os.path.join(work, "fort.20"))
            print("box n=%d: %d nodes, %d TETRA10, file %.1f MB written in %.1f s"
                  % (n, nodes, cells, size / 1e6, time.perf_counter() - t0))
            with open(os.path.join(work, "study.py"), "w") as f:
                f.write(STUDY)
            proc = subprocess.run([launcher, "study.py"], cwd=work, capture_output=True, text=True)
            out = proc.stdout + proc.stderr
            if proc.returncode != 0:
                sys.exit("study failed:\n" + out[-4000:])
            for line in out.splitlines():
                if line.startswith("BENCH"):
                    print("  " + line[6:])


if __name__ == "__main__":
    main()
