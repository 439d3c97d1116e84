"""The texts of the kernel's messages: every key the kernel emits has its
arguments listed and a text that those arguments fill completely."""

import io
import pathlib
import re

import pytest

from code_vimbo.message_texts import ARGUMENTS, TEXTS
from code_vimbo.messages import MessageLog, fill_text, format_message

ROOT = pathlib.Path(__file__).resolve().parents[2]

KEY = re.compile(r'"([A-Z][A-Z0-9]*_[0-9]+)"')
PLACEHOLDER = re.compile(r"\{([kir])(\d+|\*)(?::[^{}]*)?\}")
SIGNATURE = re.compile(r"([kir])(\d+|\*)$")


def emitted_keys():
    """Message keys written as literals in the kernel's C++ sources."""
    keys = set()
    for folder in ("kernum", "kersys", "kerobj"):
        for path in pathlib.Path(ROOT, folder).rglob("*"):
            if path.suffix in (".cpp", ".h"):
                keys.update(KEY.findall(path.read_text(errors="replace")))
    return keys


def counts(signature):
    """{"k": n, "i": n, "r": n} of an ARGUMENTS entry; -1 for a varying count."""
    out = {"k": 0, "i": 0, "r": 0}
    for part in signature.split():
        m = SIGNATURE.match(part)
        assert m, f"bad argument signature {signature!r}"
        out[m.group(1)] = -1 if m.group(2) == "*" else int(m.group(2))
    return out


def sample_arguments(signature, varying=3):
    """Arguments of the kinds a signature names, distinct from each other."""
    n = counts(signature)
    size = {kind: (varying if c < 0 else c) for kind, c in n.items()}
    texts = tuple(f"TXT{j}" for j in range(1, size["k"] + 1))
    ints = tuple(100 + j for j in range(1, size["i"] + 1))
    reals = tuple(0.5 + j for j in range(1, size["r"] + 1))
    return texts, ints, reals


def test_the_argument_list_covers_exactly_the_keys_of_the_sources():
    keys = emitted_keys()
    assert len(keys) > 250
    assert sorted(keys - set(ARGUMENTS)) == []
    assert sorted(set(ARGUMENTS) - keys) == []


def test_every_emitted_key_has_a_text():
    assert sorted(set(ARGUMENTS) - set(TEXTS)) == []
    assert sorted(set(TEXTS) - set(ARGUMENTS)) == []


@pytest.mark.parametrize("key", sorted(ARGUMENTS))
def test_text_is_filled_by_the_arguments_of_its_calls(key):
    signature = ARGUMENTS[key]
    n = counts(signature)
    fmt = TEXTS[key]
    # Every placeholder names an argument the calls pass.
    for kind, pos in PLACEHOLDER.findall(fmt):
        if pos == "*":
            assert n[kind] < 0, f"{key}: {{{kind}*}} for a fixed count"
        else:
            assert 1 <= int(pos) <= n[kind] or n[kind] < 0, f"{key}: {{{kind}{pos}}} not passed"
    texts, ints, reals = sample_arguments(signature)
    out = fill_text(fmt, texts, ints, reals)
    assert "{" not in out and "}" not in out, out
    assert format_message(key, texts, ints, reals) == out


def test_continued_messages_read_as_one():
    log = MessageLog(io.StringIO())
    log("F+", "FONCT0_9", ("FOO",), (), ())
    log("F+", "FONCT0_54", ("X", "Y"), (2,), ())
    log("F", "FONCT0_10", ("M12",), (), ())
    lines = log.stream.getvalue().splitlines()
    assert [line.split()[1] for line in lines] == ["<FONCT0_9>", "<FONCT0_54>", "<FONCT0_10>"]
    assert "FOO" in lines[0] and "X, Y" in lines[1] and "2" in lines[1] and "M12" in lines[2]
    # One fatal message, not three.
    assert log.counts["F"] == 1


@pytest.mark.parametrize(
    "key, texts, ints, reals, shown",
    [
        ("NOSUCH_12", ("ABC",), (3, 4), (1.5,), "ABC 3 4 1.5"),
        ("NOSUCH_1", (), (), (), ""),
        # Fewer arguments than the text names: the arguments as they arrive.
        ("JEVEUX_40", ("fich",), (7,), (), "fich 7"),
        ("VIDE_1", (), (), (), ""),
    ],
)
def test_arguments_as_they_arrive_when_no_text_fits(key, texts, ints, reals, shown):
    stream = io.StringIO()
    log = MessageLog(stream)
    log("I ", key.ljust(24), texts, ints, reals)
    assert stream.getvalue() == f"<INFO> <{key}> {shown}\n"
    assert log.history[-1] == ("I", key, texts, ints, reals, 0)


def test_placeholders_by_kind_position_and_format():
    assert fill_text("{k2}/{k1} {i1} {r1:.2f} {r2}", ("a", "b"), (7,), (1.0, 2.5)) == "b/a 7 1.00 2.5"
    assert fill_text("[{k*}] [{i*}]", ("a", "b", "c"), (), ()) == "[a, b, c] []"
    with pytest.raises(IndexError):
        fill_text("{i2}", (), (1,), ())
    # Braces that are not placeholders stay as they are.
    assert fill_text("{x} {k0x}", ("a",), (), ()) == "{x} {k0x}"


def test_known_key_prints_its_text_with_the_arguments():
    stream = io.StringIO()
    log = MessageLog(stream)
    log("I ", "SUPERVIS2_14", (), (1, 10, 8), ())
    line = stream.getvalue()
    assert line.startswith("<INFO> <SUPERVIS2_14> ")
    assert "1.10.8" in line
