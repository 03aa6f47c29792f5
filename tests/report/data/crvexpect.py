#!/usr/bin/env python3
"""Expected curve files of the curve-file fixtures, computed by hand rules.

Writes crv3d_si.crv.txt and crv2d_en.crv.txt from the fixture inputs
crv3d_si.inp and crv2d_en.inp (whose values are repeated below), following
the engine's documented rules for the curve file, with no code of the
engine: the record layouts (3I10, I10,F10.4, 1P,10X,6(1X,G15.8),
1P,I10,2(1X,G15.8)), the section-property block, the p-y block built from
the soft-clay (Matlock, static; codes 1, 13, 14) and elastic-subgrade
(code 12) curves at the middle of every increment (below the first layer
from the equivalent depth of the layer top that the analysis settles for
the static loading, also when no case is analysed), the t-z and torsional
blocks from the unit t-z shapes, and the half-increment sums.

Single-precision constants of the curves are widened here with struct, so
that 0.72 becomes 0.7200000286102295 as the engine's documents state.

Run: python3 crvexpect.py  (in this directory); with --example FILE it
writes the curve file of examples/group3x3crv to FILE instead.
"""
import math
import struct


def f32(x):
    """A decimal constant held in single precision, widened to double."""
    return struct.unpack('f', struct.pack('f', x))[0]


# ---------------------------------------------------------------------------
# Text layouts (Fortran edit rules).

def i10(v):
    return '%10d' % v


def f10_4(x):
    return '%10.4f' % x


def g15_8(x):
    """1P,G15.8: fixed form with 8 significant digits in 11 columns and 4
    blanks when |x| rounded to 8 digits lies in [0.1, 1e8); otherwise
    d.ddddddddE+ee. Zero takes the exponent form (the engine's rule)."""
    a = abs(x)
    r = float('%.7e' % a)
    if x != 0 and 0.1 <= r < 1e8:
        s = 0 if r < 1 else int(math.floor(math.log10(r))) + 1
        # guard the log10 of an exact power of ten
        while s < 8 and r >= 10 ** s:
            s += 1
        return '%#11.*f    ' % (8 - s, x)  # F11.0 keeps its point
    return '%15.8E' % x


def rec_ints(*v):
    return ''.join(i10(x) for x in v)


def rec_pos(k, x):
    return i10(k) + f10_4(x)


def rec_vals(*v):
    return ' ' * 10 + ''.join(' ' + g15_8(x) for x in v)


def rec_point(j, d, f):
    return i10(j) + ' ' + g15_8(d) + ' ' + g15_8(f)


# ---------------------------------------------------------------------------
# Soil profile: two points per layer, lookups by their rules.

class Soil:
    def __init__(self, layers, units):
        # layers: (code, top, bot, values at top, values at bottom); values
        # are dicts of gam, c, phi (radians), k, e50, j, fmx, qmx in the
        # analysis units, zero where the code does not keep them.
        self.layers = layers
        self.units = units
        self.x = []
        self.val = {n: [] for n in ('gam', 'c', 'phi', 'k', 'e50', 'j', 'fmx', 'qmx')}
        for (code, top, bot, vt, vb) in layers:
            self.x += [top, bot]
            for n in self.val:
                self.val[n] += [vt.get(n, 0.0), vb.get(n, 0.0)]

    def _point(self, n, X, deeper):
        xs, y = self.x, self.val[n]
        N = len(xs)
        for i in range(1, N):
            if xs[i] >= X:
                break
        else:
            raise ValueError('beyond the profile')
        if X == xs[N - 1]:
            return y[i]
        if X != xs[i]:
            return y[i - 1] + (X - xs[i - 1]) * (y[i] - y[i - 1]) / (xs[i] - xs[i - 1])
        if i + 1 < N and xs[i + 1] == X:
            e, f = y[i], y[i + 1]
            if deeper:
                return f if f >= 1e-20 else e
            if f < 1e-20:
                return e
            if e < 1e-20:
                return f
            return (e + f) / 2
        return y[i]

    def mean(self, n, X):
        return self._point(n, X, False)

    def c(self, X):
        return self._point('c', X, True)

    def interval(self, n, X):
        xs, y = self.x, self.val[n]
        N = len(xs)
        i = next((i for i in range(1, N) if xs[i] > X), None)
        if i is None:
            if X != xs[N - 1]:
                raise ValueError('beyond the profile')
            i = N - 1
        w = xs[i] - xs[i - 1]
        if w < 1e-6:
            return (y[i - 1] + y[i]) / 2
        return y[i - 1] + (X - xs[i - 1]) * (y[i] - y[i - 1]) / w

    def gavg(self, X):
        xs, y = self.x, self.val['gam']
        z0 = xs[0]
        D = X - z0
        if X < z0:
            return 0.0
        if D < 1e-6:
            return next((v for v in y if v > 0), y[-1])
        s = 0.0
        for i in range(1, len(xs)):
            if xs[i] <= X:
                s += (y[i - 1] + y[i]) / 2 * (xs[i] - xs[i - 1]) / D
            else:
                w = xs[i] - xs[i - 1]
                if w >= 1e-6:
                    s += 0.5 * (X - xs[i - 1]) * (2 * y[i - 1] + (X - xs[i - 1]) * (y[i] - y[i - 1]) / w) / D
                return s
        if X > xs[-1]:
            raise ValueError('beyond the profile')
        return s

    def layer_below(self, X):
        """Index of the first layer whose bottom lies below X, or None."""
        for n, l in enumerate(self.layers):
            if l[2] > X:
                return n
        return None


# ---------------------------------------------------------------------------
# p-y criteria in curve-file mode: the points at the print deflections.

SOFTFRAC = [f32(v) for v in (0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15, 0.225,
                             0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2)]
THIRD = f32(1 / 3)
TWOTHIRDS = f32(2 / 3)
EPS14 = 1e-14


def e50clay(c, units):
    if units not in (1, 2):
        return f32(0.001)
    c0 = f32(500 / 144) if units == 1 else f32(500 * 0.0478802604675293)
    c0 = 3.472222328186035 if units == 1 else 23.94013023376465
    tab = [f32(0.02), f32(0.01), f32(0.005), f32(0.005), f32(0.004)]
    for n, lim in enumerate((c0, 2 * c0, 4 * c0, 8 * c0)):
        if c < lim:
            return tab[n]
    return tab[4]


def kclay_static(c, units):
    c0 = 6.94444465637207 if units == 1 else 47.8802604675293
    tab = [250, 500, 1000, 2000] if units == 1 else [67861.78125, 135723.5625, 271447.125, 542894.25]
    for n, lim in enumerate((c0, 2 * c0, 4 * c0)):
        if c < lim:
            return tab[n]
    return tab[3]


def softclay(code, soil, X, x, z, b, ylist):
    """Static soft-clay points at X (depth x, resistance depth z, width b)."""
    c = soil.c(X)
    gam = soil.gavg(X)
    e50 = soil.mean('e50', X)
    if e50 <= 0:
        e50 = e50clay(c, soil.units)
    J = 0.5 if code == 1 else soil.mean('j', X)
    k = 0.0
    if code == 14:
        k = soil.mean('k', X)
        if k <= 0:
            k = kclay_static(c, soil.units)
    pu = 0.0
    if c > 0 and b > 0:
        pu = min(3 + gam * x / c + J * z / b, 9) * c * b
    y50 = 2.5 * e50 * b
    k0 = k * z if code == 14 else 0.5 * pu * (y50 / EPS14) ** TWOTHIRDS / y50
    ys = ylist if ylist else [f * (8 * y50) for f in SOFTFRAC]
    pts = []
    for y in ys:
        if y < EPS14:
            p = k0 * y
        else:
            p = 0.5 * pu * (y / y50) ** THIRD if y < 8 * y50 else pu
            if code == 14:
                p = min(p, k * z * y)
        pts.append((y, p))
    return pts


def settled_top(soil, pile):
    """Equivalent depth below the ground of the top of layer 2, a soft clay
    with J (code 13) under a soft clay (code 1, 13 or 14), as the analysis
    settles it under static loading at the pile's own nodes (pile['ninc']
    increments of length h from the head down) before any curve is printed:

    - S, the ultimate resistance pu = min(3 + g x / c + J x / b, 9) c b of
      layer 1 (Matlock 1970, J 0.5 for code 1) at its nodes at least 1e-6
      below the ground, each times h; with the head at or below the ground
      the first such node adds pu times half the head's depth below the
      ground besides;
    - at layer 2's first node (the first node at or below its top) with c,
      g and J there: the transition xr = 6 c b / (g b + J c); a node below it
      takes the layer top's true depth; otherwise the depth z at which the
      layer's own resistance, integrated from the ground, reaches S: with
      I(xr) = (a1 xr + 3 c b) xr, a1 = J b g + 0.25 c, z = xr + (S - I(xr)) /
      (9 c b) when S exceeds I(xr), else the root of a2 z^2 + 3 c b z = S,
      a2 = 0.25 c + 0.5 g b (the documented closed form of codes 13, 14)."""
    x0, g, b = pile['x0'], pile['ground'], pile['d1']
    code1, top2 = soil.layers[0][0], soil.layers[1][1]
    h = pile['len'] / pile['ninc']
    S = 0.0
    X = x0
    while X < top2:
        x = X - g - x0
        if x >= 9.999999974752427e-07:
            c, gam = soil.c(X), soil.gavg(X)
            J = 0.5 if code1 == 1 else soil.mean('j', X)
            pu = min(3 + gam * x / c + J * x / b, 9) * c * b
            if g <= 0 and S <= 0:
                S = -0.5 * pu * g
            S += h * pu
        X += h
    x = X - g - x0
    c, gam, J = soil.c(X), soil.gavg(X), soil.mean('j', X)
    xr = 6 * c * b / (gam * b + J * c)
    if xr < x:
        return top2 - x0 - g
    B = 3 * c * b
    a1, a2 = J * b * gam + 0.25 * c, 0.25 * c + 0.5 * gam * b
    I = (a1 * xr + B) * xr
    if S > I:
        return xr + (S - I) / (9 * c * b)
    return (math.sqrt(B * B + 4 * a2 * S) - B) / (2 * a2)


def elastic(soil, X, b, ylist):
    st = soil.c(X)
    es = soil.mean('k', X)
    kb = b * es
    dy = st / es / 10 if st > 0 else f32(0.003125) * b
    ys = ylist if ylist else [(m - 1) * dy for m in range(1, 18)]
    pts = []
    for y in ys:
        p = b * st if st > 0 and y >= st / es else kb * y
        pts.append((y, p))
    return pts


# ---------------------------------------------------------------------------
# Half-increment sums.

def force_at(d, f, x):
    m = len(d)
    for l in range(1, m):
        if x > d[l]:
            continue
        if d[l] == d[l - 1]:
            return f[l - 1]
        if x == d[l]:
            return f[l]
        return f[l - 1] + (x - d[l - 1]) * (f[l] - f[l - 1]) / (d[l] - d[l - 1])
    return f[m - 1]


def add_halves(prev, cur):
    """Sum on the deflections of the curve whose last deflection is smaller
    (the current one on a tie)."""
    base, other = (cur, prev) if cur[0][-1] <= prev[0][-1] else (prev, cur)
    d = list(base[0])
    f = [base[1][j] + force_at(other[0], other[1], d[j]) for j in range(len(d))]
    return (d, f)


def mirrored(d, f, start=1):
    """Points of a node curve: the negative branch (mirror of points m..2),
    then points 1..m."""
    m = len(d)
    out = []
    n = 1
    for j in range(m - 1, 0, -1):
        out.append(rec_point(n, -d[j], -f[j]))
        n += 1
    for j in range(m):
        out.append(rec_point(n, d[j], f[j]))
        n += 1
    return out


# ---------------------------------------------------------------------------
# Unit t-z shapes (ten points) and the tip curve.

DPCLAY_T = [f32(v) for v in (0, .18, .38, .79, .97, 1.0, .97, .93, .93, .93)]
DPCLAY_ZIN = [f32(v) for v in (0, .01, .02, .04, .06, .08, .12, .16, .5, 10)]
DPCLAY_ZM = [f32(v) for v in (0, .000254, .000508, .001016, .001524, .002032, .003048, .004064,
                              .0127, .254)]
API_Z = [f32(v) for v in (0, .0016, .0031, .0057, .008, .01, .02, .03, .05, .1)]
API_T = [f32(v) for v in (0, .3, .5, .75, .9, 1.0, .8, .8, .8, .8)]
DS_Z = [f32(v) for v in (0, .001, .002, .003, .005, .006, .008, .012, .016, .1)]
DSCLAY_T = [f32(v) for v in (0, .51, .72, .9, .925, .945, .955, .925, .9, .835)]

PIF = f32(math.pi)  # 3.1415927410125732


def tz_shape(ptype, code, tmax, pd, d1, units):
    if ptype == 1 and code in (5, 12):
        return [d1 * v for v in API_Z], [tmax * v for v in API_T]
    if ptype == 1 and code in (1, 2, 3, 6, 9, 10, 11, 13, 14):
        z = DPCLAY_ZIN if units == 1 else DPCLAY_ZM
        return list(z), [tmax * v for v in DPCLAY_T]
    if ptype == 2 and (code in (1, 2, 3, 6, 9, 10, 11, 12, 13, 14) or (code == 5 and pd < 1)):
        return [d1 * v for v in DS_Z], [tmax * v for v in DSCLAY_T]
    raise NotImplementedError('shape not used by the fixtures')


def side_friction(pile, soil, code, Xm, x):
    tmax = soil.interval('fmx', Xm)
    if tmax >= 1e-10:
        return tmax
    c = soil.c(Xm)
    g = soil.gavg(Xm)
    units = soil.units
    if pile['ptype'] == 1 and code in (1, 2, 3, 10, 11, 13, 14):
        if c == 0:
            return 0.0
        s = max(1e-10, c / (x * g))
        a = 0.5 / math.sqrt(s) if s <= 1 else 0.5 / s ** 0.25
        if a < 0.5 and ((units == 1 and c < 3.47) or (units == 2 and c < 24.0)):
            a = 1.0
        return a * c
    if pile['ptype'] == 2 and code in (1, 2, 3, 10, 11, 13, 14):
        return 0.55 * c
    if code in (5, 12):
        return tmax
    raise NotImplementedError('default not used by the fixtures')


def tip_curve(pile, soil, code_n, pd_n):
    units = soil.units
    zt = pile['x0'] + pile['len']
    e50 = soil.mean('e50', zt)
    c = soil.c(zt)
    if e50 <= 0:
        e50 = e50clay(c, units)
    at, dt, d1 = pile['at'], pile['dt'], pile['d1']
    qt = soil.interval('qmx', zt) * at
    pt = soil.mean('phi', zt)
    code = 3 if c > 0.1 and pt < 1e-4 else code_n
    if qt < 1e-10:
        if code in (1, 2, 3, 5, 6, 9, 10, 11, 13, 14):
            qt = 9 * c * at
        else:
            raise NotImplementedError
    w = [0.0] * 10
    q = [0.0] * 10
    if pile['ptype'] == 1 and code in (4, 7, 8, 9, 11, 12):
        wi = (0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0)
        e = 0.5 if pd_n <= 31 else 0.333 if pd_n <= 38 else 0.25
        w = [v * (0.0254 if units == 2 else 1.0) for v in wi]
        q = [qt * (wj / (0.05 * d1)) ** e for wj in w]
    elif pile['ptype'] == 2 and code not in (4, 7, 8, 9, 11, 12):
        wr = (0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1)
        qr = (0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99)
        w = [d1 * v for v in wr]
        q = [qt * v for v in qr]
    elif pile['ptype'] == 1 and code in (1, 2, 3, 6, 10, 13, 14):
        assert abs(e50) >= 1e-14 and abs(qt) >= 1e-14
        for j in range(2, 10):
            w[j - 1] = (j - 1) * dt * e50
        w[9] = 80 * dt * e50
        for j in range(2, 9):
            q[j - 1] = 0.5 * qt * math.sqrt(w[j - 1] / (2 * dt * e50))
        q[8] = q[9] = qt
    else:
        raise NotImplementedError
    return w, q


# ---------------------------------------------------------------------------
# The blocks.

def crvsec(out, i, pile, n, ndim, pi):
    L, x0 = pile['len'], pile['x0']
    dl = L / n
    out.append(rec_ints(i, n, 0))
    out.append(rec_vals(L))
    if ndim == 3:
        a, b = pile['alpha'], pile['beta']
        out.append(rec_vals(pile['x0'], pile['y0'], pile['z0']))
        out.append(rec_vals(math.sin(b), math.cos(b) * math.cos(a), math.cos(b) * math.sin(a)))
        out.append(rec_vals(-math.cos(b), math.sin(b) * math.cos(a), math.sin(b) * math.sin(a)))
        out.append(rec_vals(0.0, -math.sin(a), math.cos(a)))
    else:
        t = pi / 2 - pile['slope']
        out.append(rec_vals(pile['x0'], pile['y0']))
        out.append(rec_vals(math.cos(t), math.sin(t)))
        out.append(rec_vals(-math.sin(t), math.cos(t)))
    x = x0 + dl / 2
    for k in range(1, n + 1):
        out.append(rec_pos(k, x))
        s = pile['section'](x - x0)
        if ndim == 3:
            out.append(rec_vals(s['d'], s['a'], s['iz'], s['iy'], s['e'], s['gj']))
        else:
            out.append(rec_vals(s['d'], s['a'], s['iz'], s['e']))
        x += dl


def crvpy(out, i, pile, soil, n, ylist, state):
    m = len(ylist) if ylist else 17
    x0, dl = pile['x0'], pile['len'] / n
    out.append(rec_ints(i, n + 1, 1))
    saved = None
    flag = 0
    for k in range(1, n + 2):
        node = saved
        saved = None
        prevflag, flag = flag, 0
        zk = x0 + (k - 1) * dl
        out.append(rec_pos(k, zk))
        test = zk
        if k <= n:
            Xm = zk + dl / 2
            x = Xm - pile['ground'] - x0
            lay = soil.layer_below(Xm)
            code = soil.layers[lay][0]
            state['kind'] = {12: 6, 13: 1, 14: 1}.get(code, code)
            test = x
            cur = ([0.0] * m, [0.0] * m)
            if x >= 9.999999974752427e-07:
                flag = 1
                b = pile['section'](Xm - x0)['d']
                if lay == 0 or code == 12:  # the elastic subgrade has no z
                    z = x
                elif getattr(soil, 'eqdepth_true', False):
                    z = soil.layers[lay][1] - x0 - pile['ground'] - soil.layers[lay][1] + Xm
                else:
                    z = settled_top(soil, pile) - soil.layers[lay][1] + Xm
                if code == 12:
                    pts = elastic(soil, Xm, b, ylist)
                else:
                    pts = softclay(code, soil, Xm, x, z, b, ylist)
                cur = ([p[0] for p in pts], [p[1] * (dl / 2) for p in pts])
            saved = cur
            node = cur if prevflag == 0 else add_halves(node, cur)
        has = 1 if test >= 9.999999974752427e-07 else 0
        out.append(rec_ints(has, 2 * m - 1 if has else 0, state['kind']))
        if has:
            out += mirrored(*node)


def crvtz(out, i, pile, soil, n, kind, state):
    x0, L, g = pile['x0'], pile['len'], pile['ground']
    dl = L / n
    out.append(rec_ints(i, n + 1, kind))
    zero = ([0.0] * 10, [0.0] * 10)
    saved = zero
    tip = zero
    flag = 0
    for k in range(1, n + 2):
        node = saved
        saved = zero
        prevflag, flag = flag, 0
        out.append(rec_pos(k, x0 + (k - 1) * dl))
        Xm = x0 + (k - 0.5) * dl
        x = Xm - g - x0
        has = x >= 9.999999974752427e-07
        out.append(rec_ints(1 if has else 0, 19 if has else 0))
        if not has:
            continue
        flag = 1
        state['pi'] = PIF
        if k <= n:
            lay = soil.layer_below(Xm)
            code = soil.layers[0 if lay is None else lay][0]
            tmax = side_friction(pile, soil, code, Xm, x)
            pd = soil.interval('phi', Xm) * 180 / f32(3.1416)
            z, t = tz_shape(pile['ptype'], code, tmax, pd, pile['d1'], soil.units)
            if kind == 2 and k == n:
                tip = tip_curve(pile, soil, code, pd)
            dm = pile['section'](Xm - x0)['d']
            if kind == 2:
                cur = (z, [tj * 0.5 * PIF * dm * dl for tj in t])
            else:
                cur = ([zj / (dm / 2) for zj in z], [tj * 0.5 * PIF * dm * dl * (dm / 2) for tj in t])
            saved = cur
            node = cur if prevflag == 0 else add_halves(node, cur)
        d, f = node
        lines = mirrored(d, f)
        if kind == 2 and k == n + 1:
            F = [f[j] + force_at(tip[0], tip[1], d[j]) for j in range(10)]
            lines = lines[:9] + [rec_point(10 + j, d[j], F[j]) for j in range(10)]
        out += lines


def curve_file(ndim, units, piles, soil, n, ylist, pi):
    out = [rec_ints(len(piles), ndim, units)]
    state = {'kind': 0, 'pi': pi}
    for i, pile in enumerate(piles, start=1):
        crvsec(out, i, pile, n, ndim, state['pi'])
        crvpy(out, i, pile, soil, n, ylist, state)
        crvtz(out, i, pile, soil, n, 2, state)
        if ndim == 3:
            crvtz(out, i, pile, soil, n, 3, state)
    return '\n'.join(out) + '\n'


# ---------------------------------------------------------------------------
# Fixture crv3d_si.inp: SI units (metres, kN), two piles of one property.

def fixture_3d():
    secA = dict(d=0.6, a=0.1, iz=0.005, iy=0.004, e=2e8, gj=250000.0)
    secB = dict(d=0.6, a=0.12, iz=0.006, iy=0.0055, e=2.1e8, gj=300000.0)

    def section(dist):  # sections 0-4 m (A) and 4-9 m (B), uniform
        return secA if dist <= 4 else secB

    deg = math.pi / 180  # the echo converts the angles with the full pi
    base = dict(len=9.0, x0=0.0, ptype=1, d1=0.6, dt=0.6, at=0.12, section=section)
    p1 = dict(base, y0=-1.0, z0=-1.0, alpha=0 * deg, beta=90 * deg, ground=1.0)
    p2 = dict(base, y0=1.5, z0=0.5, alpha=30 * deg, beta=80 * deg, ground=2.0)
    clay = dict(gam=8.0, c=20.0, e50=0.01)
    elas = dict(gam=8.0, c=100.0, k=20000.0, e50=0.005, fmx=50.0, qmx=2000.0)
    soil = Soil([(1, 0.0, 6.0, clay, clay), (12, 6.0, 12.0, elas, elas)], 2)
    return curve_file(3, 2, [p1, p2], soil, 3, None, math.pi)


# Fixture crv2d_en.inp: English units (inches, pounds), two rows of drilled
# shafts, a user list of six deflections from 0.

def fixture_2d():
    sec = dict(d=24.0, a=452.39, iz=16286.0, e=3.6e6)

    def section(dist):
        return sec

    ft = 12.0
    base = dict(len=30 * ft, x0=0.0, ptype=2, d1=24.0, dt=24.0, at=452.39, section=section, ninc=10)
    p1 = dict(base, y0=-3 * ft, slope=0.0, ground=0.0)
    p2 = dict(base, y0=3 * ft, slope=10 * math.pi / 180, ground=-1 * ft)
    def psf(v):  # per square foot to per square inch, one factor after the other
        return v / 12 / 12

    def pcf(v):
        return v / 12 / 12 / 12

    top = dict(gam=pcf(110), c=psf(600), e50=0.01, j=0.5, k=100.0)
    bot = dict(gam=pcf(110), c=psf(600), e50=0.01, j=0.5, k=100.0)
    low = dict(gam=pcf(120), c=psf(1200), e50=0.007, j=0.25)
    soil = Soil([(14, 0.0, 15 * ft, top, bot), (13, 15 * ft, 50 * ft, low, low)], 1)
    ylist = [0.0, 0.02, 0.1, 0.3, 0.6, 1.5]
    return curve_file(2, 1, [p1, p2], soil, 2, ylist, math.pi)


# The example examples/group3x3crv (group3x3crv.inp): English units, nine
# 60 ft driven pipe piles, 18 in, soft clay to 12 ft and to 25 ft (values
# varying linearly in each layer), elastic subgrade to 90 ft; curve file in
# 12 increments. Its load cases run first: the combination is static, and
# the equivalent depth of layer 2's top, settled by the analysis, is its
# true depth (the layer above has the same soil code), so z = x there.

def fixture_example():
    sec = dict(d=18.0, a=27.49, iz=1053.2, iy=1053.2, e=29e6, gj=2.36e10)

    def section(dist):
        return sec

    ft = 12.0

    def psf(v):
        return v / 12 / 12

    def pcf(v):
        return v / 12 / 12 / 12

    deg = math.pi / 180
    piles = []
    for (y, z, a, b) in ((-4, -4, 225, 80), (0, -4, 0, 90), (4, -4, 315, 80), (-4, 0, 0, 90), (0, 0, 0, 90),
                         (4, 0, 0, 90), (-4, 4, 135, 80), (0, 4, 0, 90), (4, 4, 45, 80)):
        piles.append(dict(len=60 * ft, x0=0.0, y0=y * ft, z0=z * ft, alpha=a * deg, beta=b * deg, ground=0.0,
                          ptype=1, d1=18.0, dt=18.0, at=27.49, section=section))

    def clay(g, c, e50, fmx, qmx):
        return dict(gam=pcf(g), c=psf(c), e50=e50, fmx=psf(fmx), qmx=psf(qmx))

    def elastic(g, k, fmx, qmx):
        return dict(gam=pcf(g), k=k, fmx=psf(fmx), qmx=psf(qmx))

    soil = Soil([(1, 0.0, 12 * ft, clay(50, 500, 0.02, 450, 4500), clay(52, 700, 0.01, 600, 6300)),
                 (1, 12 * ft, 25 * ft, clay(55, 900, 0.007, 800, 8100), clay(57, 1400, 0.005, 1100, 12600)),
                 (12, 25 * ft, 90 * ft, elastic(60, 150, 1500, 90000), elastic(62, 250, 2200, 120000))], 1)
    soil.eqdepth_true = True
    return curve_file(3, 1, piles, soil, 12, None, math.pi)


if __name__ == '__main__':
    import sys
    if len(sys.argv) == 3 and sys.argv[1] == '--example':
        with open(sys.argv[2], 'w') as fh:
            fh.write(fixture_example())
        sys.exit(0)
    with open('crv3d_si.crv.txt', 'w') as fh:
        fh.write(fixture_3d())
    with open('crv2d_en.crv.txt', 'w') as fh:
        fh.write(fixture_2d())
