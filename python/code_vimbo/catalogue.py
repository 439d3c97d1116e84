"""The catalogue of commands: operator number and keywords of each command
run through the kernel's operators."""

from .syntax import CommandDef, FactorKeyword as F, SimpleKeyword as S

_FIRST_COMMAND_KEYWORDS = {
    "DEBUG": F(
        {
            "JXVERI": S("TX"),
            "SDVERI": S("TX"),
            "JEVEUX": S("TX"),
            "ENVIMA": S("TX"),
            "VERI_BASE": S("TX"),
            "VERI_BASE_NB": S("IS"),
        }
    ),
    "MESURE_TEMPS": F({"NIVE_DETAIL": S("IS", 1), "MOYENNE": S("TX", "NON")}, always=True),
    "MEMOIRE": F({"TAILLE_BLOC": S("R8", 800.0), "TAILLE_GROUP_ELEM": S("IS", 1000)}, always=True),
    "RESERVE_CPU": F({"VALE": S("IS"), "POURCENTAGE": S("R8")}),
    "BASE": F(
        {
            "FICHIER": S("TX"),
            "CAS": S("TX"),
            "NMAX_ENRE": S("IS"),
            "LONG_ENRE": S("IS"),
            "LONG_REPE": S("IS"),
            "TAILLE": S("IS"),
            "TITRE": S("TX"),
        },
        max=2,
    ),
    "CATALOGUE": F({"FICHIER": S("TX"), "UNITE": S("IS")}, max=None),
}

CATALOGUE = {
    "DEBUT": CommandDef("DEBUT", 0, _FIRST_COMMAND_KEYWORDS),
    "POURSUITE": CommandDef("POURSUITE", 0, _FIRST_COMMAND_KEYWORDS),
    "FIN": CommandDef("FIN", 9999, {"RETASSAGE": S("TX", "NON")}),
    # Mesh reading: the native text format on a logical unit (fort.20 when
    # UNITE is not given); the mesh check of VERI_MAIL runs when VERIF is "OUI".
    "LIRE_MAILLAGE": CommandDef(
        "LIRE_MAILLAGE",
        1,
        {
            "UNITE": S("IS", 20),
            "FORMAT": S("TX", "VIMBO"),
            "INFO": S("IS", 1),
            "VERI_MAIL": F({"VERIF": S("TX", "OUI"), "APLAT": S("R8", 1.0e-3)}),
        },
        result_type="MAILLAGE",
    ),
    "ECRIRE_CATA": CommandDef(
        "ECRIRE_CATA", 20, {"UNITE": S("IS", 8), "ELEMENT": F({}), "TYPE_ELEM": F({})}
    ),
}


def declare(definition):
    """Adds a command to the catalogue (or replaces it)."""
    CATALOGUE[definition.name] = definition


_CELLS = {"TOUT": S("TX"), "GROUP_MA": S("TX", max=None), "MAILLE": S("TX", max=None)}

# Model assignment (operator 18). The Jacobian check runs an elementary
# computation that this build does not have yet: it is off unless asked.
CATALOGUE["AFFE_MODELE"] = CommandDef(
    "AFFE_MODELE",
    18,
    {
        "MAILLAGE": S("MAILLAGE"),
        "AFFE": F(
            dict(
                {"PHENOMENE": S("TX"), "MODELISATION": S("TX", max=10), "FORMULATION": S("TX")},
                **_CELLS,
            ),
            max=None,
        ),
        "AFFE_SOUS_STRUC": F({"PHENOMENE": S("TX"), "TOUT": S("TX"), "SUPER_MAILLE": S("TX", max=None)}),
        "GRANDEUR_CARA": F({"LONGUEUR": S("R8"), "PRESSION": S("R8"), "TEMPERATURE": S("R8")}),
        "VERI_JACOBIEN": S("TX", "NON"),
        "VERI_NORM_IFS": S("TX", "OUI"),
        "VERI_PLAN": S("TX", "OUI"),
        "VERI_FORMULATION_IFS": S("TX", "OUI"),
        "DISTRIBUTION": F(
            {
                "METHODE": S("TX", "CENTRALISE"),
                "PARTITIONNEUR": S("TX"),
                "NB_SOUS_DOMAINE": S("IS"),
                "CHARGE_PROC0_MA": S("IS"),
            },
            always=True,
        ),
        "INFO": S("IS", 1),
    },
    result_type="MODELE",
)

# Distribution of the cells of an existing model (operator 103); the model is
# the command's result.
CATALOGUE["MODI_MODELE"] = CommandDef(
    "MODI_MODELE",
    103,
    {
        "MODELE": S("MODELE"),
        "DISTRIBUTION": F({"METHODE": S("TX", "CENTRALISE"), "CHARGE_PROC0_MA": S("IS")}, always=True),
    },
    result_type="MODELE",
)
