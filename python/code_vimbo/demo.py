"""The bundled example: starts the system and shows what it can do so far."""


def main():
    import vimbo

    from . import registration
    from .syntax import syntax

    options, log = registration.register()
    import vimbo_core

    print("memory limit (MB):", vimbo_core.get_option("memory"))

    # A command object as the first command of a run builds it; the kernel's
    # keyword readers ask it exactly these questions (occurrences from 0, -1
    # for a simple keyword, and the room they have).
    cmd = syntax("DEBUT")
    cmd.define({"BASE": [{"FICHIER": "GLOBALE", "CAS": "GROS"}], "MEMOIRE": {"TAILLE_GROUP_ELEM": 500}},
               check_syntax=True)
    print(cmd)
    print("operator:", cmd.getoper())
    print("BASE occurrences:", cmd.getfac("BASE"))
    print("BASE/CAS of occurrence 1:", cmd.getvtx("BASE", "CAS", 0, 1))
    print("MEMOIRE/TAILLE_GROUP_ELEM:", cmd.getvis("MEMOIRE", "TAILLE_GROUP_ELEM", 0, 1))
    print("MESURE_TEMPS/MOYENNE (default):", cmd.getvtx("MESURE_TEMPS", "MOYENNE", 0, 1))
    try:
        cmd.getvis("BASE", "CAS", 0, 1)
    except TypeError as exc:
        print("wrong type:", exc)
    print("unique concept name before the store starts: %r" % vimbo.get_nom_concept_unique("."))
