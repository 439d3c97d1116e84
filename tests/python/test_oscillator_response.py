"""Oscillator response spectrum SPEC_OSCI of vimbo_fonctions against the
analytic response of a damped oscillator starting from rest."""
import math

import numpy as np
import pytest


def spec_osci(*args):
    import vimbo_fonctions

    return vimbo_fonctions.SPEC_OSCI(*args)


def ramp_response(t, a, f, xi):
    """u'' + 2 xi w u' + w^2 u = a t from rest."""
    w = 2 * math.pi * f
    wd = w * math.sqrt(1 - xi * xi)
    e = np.exp(-xi * w * t)
    return a / w**2 * (t - 2 * xi / w + e * (2 * xi / w * np.cos(wd * t) + (2 * xi * xi - 1) / wd * np.sin(wd * t)))


def harmonic_response(t, amp, om, f, xi):
    """u'' + 2 xi w u' + w^2 u = amp sin(om t) from rest."""
    w = 2 * math.pi * f
    wd = w * math.sqrt(1 - xi * xi)
    den = (w * w - om * om) ** 2 + (2 * xi * w * om) ** 2
    cs, cc = amp * (w * w - om * om) / den, -amp * 2 * xi * w * om / den
    up = cs * np.sin(om * t) + cc * np.cos(om * t)
    c1 = -cc
    c2 = (-cs * om + xi * w * c1) / wd
    return up + np.exp(-xi * w * t) * (c1 * np.cos(wd * t) + c2 * np.sin(wd * t))


FREQS = [0.5, 2.0, 7.0]
DAMPINGS = [0.0, 0.02, 0.1]


@pytest.mark.parametrize("uniform", [True, False])
def test_ramp_is_integrated_exactly(uniform):
    if uniform:
        t = np.linspace(0.0, 3.0, 301)
    else:
        t = np.cumsum(np.r_[0.0, np.random.default_rng(3).uniform(0.002, 0.02, 250)])
    res = spec_osci(list(t), list(2.5 * t), FREQS, DAMPINGS)
    assert res.shape == (len(DAMPINGS), 3, len(FREQS))
    assert res.flags["C_CONTIGUOUS"]
    for j, xi in enumerate(DAMPINGS):
        for k, f in enumerate(FREQS):
            sd = np.max(np.abs(ramp_response(t[1:], 2.5, f, xi)))
            w = 2 * math.pi * f
            assert res[j, 0, k] == pytest.approx(sd, rel=1e-10)
            assert res[j, 1, k] == pytest.approx(w * sd, rel=1e-10)
            assert res[j, 2, k] == pytest.approx(w * w * sd, rel=1e-10)


@pytest.mark.parametrize("f,xi", [(2.0, 0.05), (1.4, 0.02), (0.5, 0.0), (6.0, 0.3)])
def test_harmonic_signal_matches_analytic_response(f, xi):
    om = 2 * math.pi * 1.5
    t = np.arange(0.0, 8.0 + 1e-9, 1e-3)
    res = spec_osci(t, 3.0 * np.sin(om * t), np.array([f]), np.array([xi]))
    sd = np.max(np.abs(harmonic_response(t, 3.0, om, f, xi)))
    assert res[0, 0, 0] == pytest.approx(sd, rel=1e-5)
    # The sign of the signal does not matter.
    neg = spec_osci(t, -3.0 * np.sin(om * t), [f], [xi])
    assert neg[0, 0, 0] == pytest.approx(res[0, 0, 0], rel=1e-14)


def test_two_samples_constant_signal():
    a, f, xi, dt = 4.0, 3.0, 0.05, 0.01
    w = 2 * math.pi * f
    wd = w * math.sqrt(1 - xi * xi)
    e, c, s = math.exp(-xi * w * dt), math.cos(wd * dt), math.sin(wd * dt)
    g = xi * w / wd * s + c
    res = spec_osci([0.0, dt], [a, a], [f], [xi])
    assert res[0, 0, 0] == pytest.approx(abs(a / w**2 * (1 - e * g)), rel=1e-12)


def test_empty_frequency_or_damping_lists():
    assert spec_osci([0, 1], [0, 1], [], [0.05]).shape == (1, 3, 0)
    assert spec_osci([0, 1], [0, 1], [1.0, 2.0], []).shape == (0, 3, 2)


@pytest.mark.parametrize(
    "args,text",
    [
        (([[0, 1], [2, 3]], [0, 1, 2], [1.0], [0.05]), "On attend des objets de dimension 1"),
        (([0, 1, 2], [0, 1], [1.0], [[0.05]]), "On attend des objets de dimension 1"),
        (([0, 1, 2], [0, 1], [1.0], [0.05]), "Vx et Vy n'ont pas le meme cardinal"),
        (([0], [1], [1.0], [0.05]), "Vx et Vy n'ont pas assez de valeurs"),
    ],
)
def test_argument_errors(args, text):
    with pytest.raises(TypeError) as err:
        spec_osci(*args)
    assert str(err.value) == text


def test_conversion_errors_come_from_numpy():
    with pytest.raises((TypeError, ValueError)):
        spec_osci(["a", "b"], [0, 1], [1.0], [0.05])
    with pytest.raises(TypeError):
        spec_osci([0, 1], [0, 1], [1.0])
