"""Command objects of the stand-in driving package: what the kernel's
keyword readers ask them and what they answer."""

import pytest

from code_vimbo.catalogue import CATALOGUE
from code_vimbo.syntax import Command, CommandDef, FactorKeyword as F, SimpleKeyword as S, SyntaxCheckError, syntax
from code_vimbo.testing import make_command


class Concept:
    def __init__(self, name, typ):
        self._name, self._typ = name, typ

    def getName(self):
        return self._name

    def getType(self):
        return self._typ


DECLARED = {
    "MAILLAGE": S("MAILLAGE"),
    "INFO": S("IS", 1),
    "NOMS": S("TX", max=None),
    "COEF": S("R8", max=3),
    "FREQ": S("C8", max=None),
    "AFFE": F({"GROUP_MA": S("TX", max=None), "VALE": S("R8", max=None), "MODE": S("TX", "AUTO")}, max=None),
}


def declared_command(**keywords):
    return make_command("AFFE_DEMO", keywords, oper=7, declared=DECLARED)


def test_count_convention_and_occurrences_from_zero():
    cmd = declared_command(NOMS=("A", "B", "C"), AFFE=[{"GROUP_MA": "G1"}, {"GROUP_MA": ("G2", "G3")}])
    assert cmd.getvtx("", "NOMS", -1, 0) == (-3, ("A", "B", "C"))
    assert cmd.getvtx("", "NOMS", -1, 3) == (3, ("A", "B", "C"))
    assert cmd.getvtx("AFFE", "GROUP_MA", 0, 1) == (1, ("G1",))
    assert cmd.getvtx("AFFE", "GROUP_MA", 1, 1) == (-2, ("G2", "G3"))
    assert cmd.getvtx("AFFE", "GROUP_MA", 2, 1) == (0, ())
    assert cmd.getvtx("", "ABSENT", -1, 1) == (0, ())
    assert cmd.getfac("AFFE") == 2
    assert cmd.getfac("ABSENT") == 0


def test_defaults_are_filled_in_and_reals_read_from_integers():
    cmd = declared_command(AFFE={"VALE": 1}, COEF=(1, 2.5))
    assert cmd.getvis("", "INFO", -1, 1) == (1, (1,))
    assert cmd.getvtx("AFFE", "MODE", 0, 1) == (1, ("AUTO",))
    assert cmd.getvr8("AFFE", "VALE", 0, 1) == (1, (1.0,))
    assert cmd.getvr8("", "COEF", -1, 2) == (2, (1.0, 2.5))
    assert all(isinstance(v, float) for v in cmd.getvr8("", "COEF", -1, 2)[1])


def test_complex_values_and_concepts():
    mesh = Concept("MA", "MAILLAGE")
    cmd = declared_command(FREQ=[1j, ("RI", 1.0, 2.0), ("MP", 2.0, 90.0), 3], MAILLAGE=mesh)
    n, values = cmd.getvc8("", "FREQ", -1, 4)
    assert n == 4 and values[1] == ("RI", 1.0, 2.0)
    assert cmd.getvid("", "MAILLAGE", -1, 1) == (1, ("MA",))


def test_keywords_of_the_wrong_type_are_refused():
    with pytest.raises(TypeError, match="INFO"):
        declared_command(INFO="two")
    with pytest.raises(TypeError, match="AFFE/VALE"):
        declared_command(AFFE={"VALE": "x"})
    with pytest.raises(TypeError, match="MAILLAGE"):
        declared_command(MAILLAGE=3)
    with pytest.raises(SyntaxCheckError, match="UNKNOWN"):
        declared_command(UNKNOWN=1)
    with pytest.raises(SyntaxCheckError, match="COEF"):
        declared_command(COEF=(1.0, 2.0, 3.0, 4.0))
    with pytest.raises(TypeError, match="AFFE"):
        declared_command(AFFE="not a factor keyword")
    # Read with a reader of another type.
    cmd = declared_command(NOMS="A")
    with pytest.raises(TypeError, match="NOMS"):
        cmd.getvis("", "NOMS", -1, 1)
    # Commands outside the catalogue check the values they hold when read.
    free = make_command("FREE", {"KW": "text", "NUM": 1.5})
    with pytest.raises(TypeError, match="KW"):
        free.getvis("", "KW", -1, 1)
    with pytest.raises(TypeError, match="NUM"):
        free.getvtx("", "NUM", -1, 1)


def test_keywords_of_an_occurrence_and_existence():
    cmd = declared_command(AFFE={"GROUP_MA": "G", "VALE": 1.0}, MAILLAGE=Concept("MA", "MAILLAGE"))
    assert cmd.getmjm("AFFE", 0, 10) == (["GROUP_MA", "VALE", "MODE"], ["TX", "R8", "TX"])
    assert cmd.getmjm("", -1, 10) == (["MAILLAGE", "INFO"], ["MAILLAGE", "IS"])
    assert cmd.getexm("AFFE", "VALE") == 1
    assert cmd.getexm("AFFE", "OTHER") == 0
    assert cmd.getexm("", "NOMS") == 1
    free = make_command("FREE", {"A": [{"X": 1}, {"Y": 2}]})
    assert free.getexm("A", "Y") == 1
    assert free.getexm("A", "Z") == 0
    assert free.getmjm("A", 1, 10) == (["Y"], ["IS"])


def test_result_operator_and_lengths():
    cmd = declared_command(NOMS=("AB", "CDEFGH"))
    assert cmd.getres() == ("", "", "AFFE_DEMO")
    cmd.setResult("RES", "EVOL_ELAS")
    assert cmd.getres() == ("RES", "EVOL_ELAS", "AFFE_DEMO")
    assert cmd.getoper() == 7
    assert cmd.getltx("", "NOMS", -1, 2, 4) == (2, (2, 4))
    cmd.setres(3.5)
    assert cmd.result_value == 3.5
    assert "NOMS" in repr(cmd)
    with pytest.raises(ValueError):
        Command("NO_NUMBER").getoper()


def test_catalogue_commands_from_the_factory():
    cmd = syntax("DEBUT")
    cmd.define({"MEMOIRE": {"TAILLE_BLOC": 100.0}}, check_syntax=True)
    assert cmd.getoper() == CATALOGUE["DEBUT"].oper == 0
    assert cmd.getvis("MEMOIRE", "TAILLE_GROUP_ELEM", 0, 1)[1][0] > 0
    # A factor keyword always present holds its defaults when not given.
    assert cmd.getfac("MESURE_TEMPS") == 1
    assert cmd.getvtx("MESURE_TEMPS", "MOYENNE", 0, 1) == (1, ("NON",))
    with pytest.raises(SyntaxCheckError):
        syntax("DEBUT").define({"BASE": [{"FICHIER": "GLOBALE"}] * 3}, check_syntax=True)
    other = syntax("NOT_IN_CATALOGUE")
    other.define({"A": 1})
    assert other.getvis("", "A", -1, 1) == (1, (1,))


def test_user_commands_hand_their_command_objects_to_the_core(registered, monkeypatch):
    import libvimbo
    from code_vimbo.commands import DEBUT, FIN

    calls = []
    monkeypatch.setattr(libvimbo, "jeveux_init", lambda comm: calls.append(("init", comm)), raising=False)
    monkeypatch.setattr(libvimbo, "jeveux_status", lambda: 0, raising=False)
    monkeypatch.setattr(libvimbo, "call_oper", lambda cmd, jxveri: calls.append(("oper", cmd, jxveri)), raising=False)
    monkeypatch.setattr(libvimbo, "jeveux_finalize", lambda bits: calls.append(("fin", bits)), raising=False)
    cmd = DEBUT(RESERVE_CPU={"VALE": 10})
    assert calls[0] == ("init", 0)
    assert calls[1] == ("oper", cmd, 0)
    assert cmd.getvis("RESERVE_CPU", "VALE", 0, 1) == (1, (10,))
    with pytest.raises(TypeError):
        DEBUT(RESERVE_CPU={"VALE": "ten"})
    FIN(RETASSAGE="OUI")
    assert calls[-1] == ("fin", 5)
    FIN()
    assert calls[-1] == ("fin", 1)
