"""Builds the catalogue base file elem.1 from the element catalogue text:
a run reads the text (DEBUT with CATALOGUE FICHIER="CATAELEM") and operator 20
writes the catalogue base.

    vimbo -m code_vimbo.make_elements <output directory> [<catalogue text>]

The run works in a temporary directory (its own bases are not kept); the text
is copied there as the file of logical unit 4 ("fort.4")."""

import os
import shutil
import sys
import tempfile

UNIT = 4


def main(argv):
    if len(argv) < 2 or len(argv) > 3:
        sys.stderr.write(__doc__)
        return 2
    outdir = os.path.abspath(argv[1])
    text = os.path.abspath(argv[2]) if len(argv) == 3 else None
    os.makedirs(outdir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="make_elements_")
    try:
        os.chdir(work)
        if text is not None:
            shutil.copyfile(text, "fort.%d" % UNIT)
        os.environ["VIMBO_ELEMENTSDIR"] = outdir
        from code_vimbo.commands import DEBUT, ECRIRE_CATA, FIN

        DEBUT(CATALOGUE={"FICHIER": "CATAELEM", "UNITE": UNIT})
        ECRIRE_CATA(ELEMENT={})
        FIN()
    finally:
        os.chdir(outdir)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
