"""Reference p-y curves for the criterion tests, written apart from the
engine from the published curves and the engine's single-precision
constants (each written here as float(...) of its decimal value), with the
Fortran edit descriptors the reports use. Run it to print the expected
values and golden report lines the tests hold:

    python3 tests/soil/data/pyref.py [name ...]

Units: English (1) inches, pounds; SI (2) metres, kilonewtons; generic (3)
as English without defaults.
"""
import math
import struct
import sys


def f32(v):
    """The double nearest the single-precision value of v."""
    return struct.unpack("f", struct.pack("f", v))[0]


PI = 3.141592653589793
EPS14 = 1e-14


# ---------------------------------------------------------------- formats

def fmt_f(w, d, x):
    s = "%.*f" % (d, x)
    if s.startswith("0.") and len(s) > w:
        s = s[1:]
    elif s.startswith("-0.") and len(s) > w:
        s = "-" + s[2:]
    return "*" * w if len(s) > w else s.rjust(w)


def fmt_e(w, d, x, scale=0):
    if x == 0:
        mant = ("0." + "0" * d) if scale == 0 else ("0." + "0" * d)
        s = mant + "E+00"
        return s.rjust(w) if len(s) <= w else "*" * w
    if scale == 1:
        t = "%.*e" % (d, x)
        m, e = t.split("e")
        ex = int(e)
    else:
        t = "%.*e" % (d - 1, abs(x))
        m, e = t.split("e")
        ex = int(e) + 1
        m = ("-" if x < 0 else "") + "0." + m.replace(".", "")
    s = m + "E" + ("+" if ex >= 0 else "-") + "%02d" % abs(ex)
    if len(s) > w:
        s = s[1:] if s.startswith("0.") else s
    return "*" * w if len(s) > w else s.rjust(w)


def fmt_g(w, d, x, scale=0):
    if x == 0:
        return fmt_e(w, d, x, scale)
    r = abs(float("%.*e" % (d - 1, abs(x))))
    if 0.1 <= r < 10 ** d:
        n = math.floor(math.log10(r)) + 1
        return fmt_f(w - 4, d - n, x) + "    "
    return fmt_e(w, d, x, scale)


def outreal(w, n, x):
    """The engine's output cell: fixed or exponent form by magnitude."""
    if x == 0 or abs(x) < 1e-50:
        return fmt_f(w, n, 0.0)
    lo, hi = f32(10.0 ** (1 - n)), f32(10.0 ** n)
    if abs(x) <= lo or abs(x) >= hi:
        return fmt_e(w, n, x, 1)
    k = int(math.log10(abs(x)))
    if k < 0:
        k -= 1
    d = n - k
    if d > n + 2:
        return fmt_e(w, n, x, 1)
    return fmt_f(w, d, x)


def free(x):
    """A free-format real: the shortest of 15, 16, 17 digits that reads back."""
    for p in (15, 16, 17):
        s = "%.*G" % (p, x)
        if float(s) == x:
            break
    if "." not in s and "E" not in s:
        s += ".0"
    return " " + s


def pointline(y, p, kips=False):
    """The frame's point line: 21 blanks, two 20-column cells, a blank."""
    return " " * 21 + outreal(20, 5, y) + outreal(20, 5, p / 1000 if kips else p) + " "


# ----------------------------------------------------------------- tables

def interp(r, xs, vs):
    """Straight lines through the points, the end intervals extended."""
    i = 1
    while i < len(xs) - 1 and not xs[i] > r:
        i += 1
    return vs[i - 1] + (r - xs[i - 1]) * (vs[i] - vs[i - 1]) / (xs[i] - xs[i - 1])


XB = [0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6]
A_STAT = [f32(v) for v in (2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88)]
B_STAT = [f32(v) for v in (2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50)]
A_CYC = [f32(v) for v in (0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88)]
B_CYC = [f32(v) for v in (0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55)]
AS_TAB = ([0, 1, 2, 3, 4, 5], [f32(v) for v in (0.223, 0.46, 0.55, 0.59, 0.60, 0.60)])
AC_TAB = ([0, 1, 2, 3], [f32(v) for v in (0.20, 0.29, 0.30, 0.30)])


def kapi(phi, gam, units):
    """Initial modulus of API sand by friction angle (O'Neill and Murchison
    fit), above the water table when the unit weight is that of dry sand."""
    if units not in (1, 2):
        return None
    d = phi * 180 / PI
    above = gam > (f32(0.045) if units == 1 else f32(12.225))
    e = f32(27.6423)
    if d < e:
        k = (f32(10.206787109375) if above else f32(10.20672607421875)) * d / e
    elif d <= 45:
        if above:
            k = (f32(0.4168) * d - f32(8.1254)) * d - f32(83.664)
        else:
            k = ((f32(0.0166) * d - f32(1.55262)) * d + f32(58.42955)) * d - f32(769.18353)
    else:
        cap = (394.7129821777344 if above else 228.76556396484375)
        if units == 2:
            return 107143.7109375 if above else 62097.7578125
        return cap
    return k * 271.4471435546875 if units == 2 else k


def kclay(c, units, static):
    c0 = f32(6.94444465637207) if units == 1 else f32(47.8802604675293)
    if units not in (1, 2):
        return None
    band = 0 if c < c0 else 1 if c < 2 * c0 else 2 if c < 4 * c0 else 3
    en = [(250, 100), (500, 200), (1000, 400), (2000, 800)][band]
    si = [(67861.78125, 27144.7109375), (135723.5625, 54289.421875),
          (271447.125, 108578.84375), (542894.25, 217157.6875)][band]
    return (en if units == 1 else si)[0 if static else 1]


def e50stiff(c, units):
    if units not in (1, 2):
        return None
    c0 = 6.94444465637207 if units == 1 else 47.8802604675293
    if c < c0:
        return f32(0.011)
    if c < 2 * c0:
        return f32(0.007)
    if c < 4 * c0:
        return f32(0.005)
    return f32(0.004)


def ksilt(gam, c, phi, units, static):
    k = kclay(c, units, static)
    if k is None:
        return None
    d = phi * 180 / PI
    above = gam > (f32(0.045) if units == 1 else f32(12.225))
    band = 0 if d <= 30 else 1 if d <= 36 else 2
    if units == 1:
        add = [(25, 20), (90, 60), (225, 125)][band]
    else:
        add = [(6786.18017578125, 5428.93994140625), (24430.240234375, 16286.830078125),
               (61075.6015625, 33930.8984375)][band]
    return k + add[0 if above else 1]


# ------------------------------------------------------------- the wedge

K0 = f32(0.4)


class Wedge:
    def __init__(self, phi, pi=PI):
        self.phi = phi
        self.a = phi / 2
        self.b = pi / 4 + phi / 2
        self.ka = math.tan(pi / 4 - phi / 2) ** 2
        self.t = math.tan(self.b) ** 2
        tb, ta, tp = math.tan(self.b), math.tan(self.a), math.tan(phi)
        self.c1 = tb * (self.t * ta + K0 * (tp * math.sin(self.b) * (1 + 1 / math.cos(self.a)) - ta))
        self.c2 = self.t - self.ka
        self.c3 = self.t ** 2 * (self.t + K0 * tp) - self.ka

    def pst(self, sigma, b, d):
        p, be, al = self.phi, self.b, self.a
        tbp = math.tan(be - p)
        return sigma * (K0 * d * math.tan(p) * math.sin(be) / (tbp * math.cos(al))
                        + math.tan(be) / tbp * (b + d * math.tan(be) * math.tan(al))
                        + K0 * d * math.tan(be) * (math.tan(p) * math.sin(be) - math.tan(al))
                        - self.ka * b)

    def psd(self, sigma, b):
        return sigma * b * (self.ka * (math.tan(self.b) ** 8 - 1)
                            + K0 * math.tan(self.phi) * math.tan(self.b) ** 4)


# --------------------------------------------------------------- criteria

class Sand:
    """Reese, Cox and Koop sand (code 4)."""

    def __init__(self, units, static, b, gam, phi, k, x, z):
        w = Wedge(phi)
        self.w, self.b, self.gam, self.x, self.z = w, b, gam, x, z
        if k <= 0 and units in (1, 2):
            k = kapi(phi, gam, units)
        self.k = k
        self.es = k * z
        sig = gam * x
        self.pst, self.psd = w.pst(sig, b, z), w.psd(sig, b)
        ps = min(self.pst, self.psd)
        self.A = interp(z / b, XB, A_STAT if static else A_CYC)
        self.B = interp(z / b, XB, B_STAT if static else B_CYC)
        self.pu, self.yu = self.A * ps, 3 * b / 80
        self.pm, self.ym = self.B * ps, b / 60
        self.m = (self.pu - self.pm) / (self.yu - self.ym)
        self.n = self.pm / (self.m * self.ym)
        self.C = self.pm / self.ym ** (1 / self.n)
        self.yk = (self.C / self.es) ** (self.n / (self.n - 1)) if self.es > 0 else math.inf

    def p(self, y):
        if y < self.ym:
            p = self.es * y if y <= self.yk else self.C * y ** (1 / self.n)
        elif y < self.yu:
            p = self.pm + self.m * (y - self.ym)
        else:
            p = self.pu
        return min(p, self.es * y)

    def builtin(self):
        y1 = self.yk if self.yk <= self.ym else self.ym / 10
        ys = [0, y1 / 2, y1] + [y1 + j * (self.ym - y1) / 10 for j in range(1, 10)]
        return ys + [self.ym, (self.yu + 2 * self.ym) / 3, (2 * self.yu + self.ym) / 3,
                     self.yu, f32(1.2) * self.yu]


class ApiSand:
    """API RP 2A sand (code 8)."""

    def __init__(self, units, static, b, gam, phi, k, x, z):
        w = Wedge(phi)
        self.w, self.b, self.gam, self.x, self.z = w, b, gam, x, z
        if k <= 0 and units in (1, 2):
            k = kapi(phi, gam, units)
        self.k = k
        self.pct = gam * x * (w.c2 * b + w.c1 * z)
        self.pcd = gam * x * w.c3 * b
        self.pu = self.pcd if z > (w.c3 - w.c2) * b / w.c1 else self.pct
        self.A = max(f32(0.9), 3 - f32(0.8) * z / b) if static else f32(0.9)
        self.kz = k * z
        self.yr = self.A * self.pu / self.kz if z >= f32(1e-10) else 0.0

    def p(self, y):
        if self.z < f32(1e-10):
            return 0.0
        return self.A * self.pu * math.tanh(y / self.yr)

    def builtin(self):
        a, b, c = 1.8317806720733643, 2.646652936935425, 4.951635837554932
        f = [j / 10 * a for j in range(0, 11)]
        f += [(a + b) / 2, b, (c + 2 * b) / 3, (2 * c + b) / 3, c, 1.2 * c]
        return [self.yr * v for v in f]


class StiffWater:
    """Reese, Cox and Koop stiff clay with free water (code 2)."""

    def __init__(self, units, static, b, gam, c, ca, e50, k, x, z, As, Ac):
        self.static, self.b, self.c, self.ca, self.gam = static, b, c, ca, gam
        if e50 <= 0:
            e50 = e50stiff(c, units)
        if k <= 0 and units in (1, 2):
            k = kclay(c, units, static)
        self.e50, self.k, self.x, self.z, self.As, self.Ac = e50, k, x, z, As, Ac
        self.es = k * z
        self.pc = min(2 * ca * b + gam * b * x + f32(2.83) * ca * z, 11 * c * b)
        self.y50 = e50 * b
        self.yp = f32(4.1) * Ac * self.y50

    def p(self, y):
        pc, y50, As, Ac, yp = self.pc, self.y50, self.As, self.Ac, self.yp
        if y < EPS14:
            return self.es * y
        if self.static:
            if y <= As * y50:
                p = 0.5 * pc * (y / y50) ** 0.5
            elif y <= 6 * As * y50:
                p = 0.5 * pc * (y / y50) ** 0.5 - f32(0.055) * pc * (y / (As * y50) - 1) ** 1.25
            elif y <= 18 * As * y50:
                p = 0.5 * pc * (6 * As) ** 0.5 - f32(0.411) * pc - 0.0625 * pc * (y - 6 * As * y50) / y50
            else:
                p = 0.5 * pc * (6 * As) ** 0.5 - f32(0.411) * pc - 0.75 * As * pc
        else:
            if y <= f32(0.6) * yp:
                p = Ac * pc * (1 - abs((y - f32(0.45) * yp) / (f32(0.45) * yp)) ** 2.5)
            elif y <= f32(1.8) * yp:
                p = f32(0.936) * Ac * pc - f32(0.085) * pc * (y - f32(0.6) * yp) / y50
            else:
                p = f32(0.936) * Ac * pc - f32(0.102) * pc * yp / y50
        return min(p, self.es * y)

    def residual(self):
        if self.static:
            return f32(1.225) * math.sqrt(self.As) - f32(0.411) - 0.75 * self.As
        return f32(0.936) * self.Ac - f32(0.418) * self.As

    def builtin(self):
        if self.static:
            ya = self.As * self.y50
            return [j * 0.5 * ya for j in range(13)] + [10 * ya, 14 * ya, 18 * ya, 26 * ya]
        ys, y = [0.0], 0.0
        for _ in range(12):
            y += f32(0.05) * self.yp
            ys.append(y)
        for _ in range(3):
            y += f32(0.4) * self.yp
            ys.append(y)
        return ys + [10 * self.yp]


FRAC = [f32(v) for v in (0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15, 0.225,
                         0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2)]


class StiffDry:
    """Welch and Reese stiff clay without free water (code 3), and with an
    initial modulus k (code 10)."""

    def __init__(self, code, units, static, b, gam, c, ca, e50, k, x, z, ncyc):
        self.code, self.static = code, static
        if e50 <= 0:
            e50 = e50stiff(c, units)
        if code == 10 and k <= 0 and units in (1, 2):
            k = kclay(c, units, static)
        self.b, self.gam, self.c, self.ca, self.e50, self.k, self.x, self.z = \
            b, gam, c, ca, e50, k, x, z
        self.pu = min((gam * x + 3 * ca) * b + 0.5 * ca * z, 9 * c * b)
        self.y50 = 2.5 * e50 * b
        n = ncyc if ncyc > 0 else 1.0
        self.stretch = 1 + f32(0.6) * math.log10(n)
        self.yref = 16 * self.y50 if static else (f32(9.6) * math.log10(n) + 16) * self.y50
        self.kz = k * z
        self.es0 = self.kz if code == 10 else 0.5 * self.pu * (self.y50 / EPS14) ** 0.75 / self.y50

    def p(self, y):
        if self.static:
            p = 0.5 * self.pu * (y / self.y50) ** 0.25 if y <= 16 * self.y50 else self.pu
        else:
            p = min(self.pu, 0.5 * self.pu * (y / (self.stretch * self.y50)) ** 0.25)
        if self.code == 10:
            p = min(p, self.kz * y)
        return p

    def builtin(self):
        return [f * self.yref for f in FRAC]


class Silt:
    """Cohesive-frictional soil (code 7)."""

    def __init__(self, units, static, b, gam, c, phi, k, x, z, prev=None):
        w = Wedge(phi)
        self.w, self.b, self.gam, self.c, self.x, self.z = w, b, gam, c, x, z
        if k <= 0 and units in (1, 2):
            k = ksilt(gam, c, phi, units, static)
        self.es = k * z
        sig = gam * x
        self.pst, self.psd = w.pst(sig, b, z), w.psd(sig, b)
        self.ps = min(self.pst, self.psd)
        if c > 0:
            np_ = 3 + gam * x / c + 0.5 * z / b
            self.pc = np_ * c * b if np_ < 9 else 9 * c * b
        else:
            self.pc = 0.0
        self.A = interp(z / b, XB, A_STAT if static else A_CYC)
        self.B = interp(z / b, XB, B_STAT if static else B_CYC)
        self.pu, self.yu = self.A * self.ps, 3 * b / 80
        self.pm, self.ym = 1.5 * self.ps + self.pc, b / 60
        m = (self.pu - self.pm) / (self.yu - self.ym)
        n = self.pm / (abs(m) * self.ym)
        self.m, self.n = m, n
        self.C = self.pm / self.ym ** (1 / n)
        self.yk = (self.C / self.es) ** (n / (n - 1))
        self.yk2 = self.yk3 = None
        if 0 <= self.yk < self.ym:
            self.shape = 1
        else:
            self.yk2 = (self.pm - m * self.ym) / (self.es - m)
            if self.ym <= self.yk2 < self.yu:
                self.shape = 2
            else:
                self.yk3 = self.pu / self.es
                self.shape = 3 if self.yk3 >= self.yu else 1

    def p(self, y):
        s = self.shape
        if s == 1:
            if y <= self.yk:
                p = self.es * y
            elif y <= self.ym:
                p = self.C * y ** (1 / self.n)
            elif y <= self.yu:
                p = self.pm + self.m * (y - self.ym)
            else:
                p = self.pu
        elif s == 2:
            if y <= self.yk2:
                p = self.es * y
            elif y <= self.yu:
                p = self.es * self.yk2 + self.m * (y - self.yk2)
            else:
                p = self.pu
        else:
            p = self.es * y if y <= self.yk3 else self.pu
        return min(p, self.es * y)

    def builtin(self):
        yk, ym, yu = self.yk, self.ym, self.yu
        tail = [ym, (yu + 2 * ym) / 3, (2 * yu + ym) / 3, yu, f32(1.2) * yu]
        if self.shape == 2:
            k2 = self.yk2
            ys = [f * k2 for f in (0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.875, 1, 1)]
            ys += [k2 + j * (yu - k2) / 6 for j in range(1, 6)]
            return ys + [yu, f32(1.1) * yu, f32(1.2) * yu]
        if self.shape == 3:
            k3 = self.yk3
            return [j * k3 / 12 for j in range(12)] + [k3] + \
                [f * k3 for f in (f32(1.05), f32(1.1), f32(1.15), f32(1.2))]
        if yk > 0.75 * ym:
            return [j * yk / 6 for j in range(7)] + [yk + j * (ym - yk) / 6 for j in range(1, 6)] + tail
        return [0, yk / 2, yk] + [yk + j * (ym - yk) / 10 for j in range(1, 10)] + tail


class WeakRock:
    """Reese (1997) weak rock (code 9)."""

    def __init__(self, b, qu, rqd, qa, krm, er, x):
        self.b, self.qh, self.krm, self.x = b, qu / 2, krm, x
        ar = max(0.0, 1 - rqd * f32(1 / 150))
        xs = x + f32(1e-8)
        if xs <= 3 * b:
            self.pu = ar * 2 * (f32(1.4) * xs + b) * qa
            self.kir = ((400 * xs / 3) / b + 100) * er
        else:
            self.pu = ar * f32(10.4) * qa * b
            self.kir = 500 * er
        self.yrm = b * krm
        self.ya = ((0.5 * self.pu / self.yrm ** 0.25) / self.kir) ** 1.3333333333333333

    def p(self, y):
        if y < self.ya:
            return self.kir * y
        return min(self.pu, 0.5 * self.pu * (y / self.yrm) ** 0.25)

    def builtin(self):
        f = [f32(v) for v in (0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                              0.1, 0.25, 0.5, 0.75, 1, 4, 8, 12)]
        return [v * self.yrm for v in f]


class Vuggy:
    """Vuggy limestone (code 6), b su beyond y2."""

    def __init__(self, b, qu):
        self.b, self.su = b, qu / 2
        self.y1 = f32(0.0004) * b
        self.p1 = 2000 * self.su * self.y1
        self.y2 = self.y1 + (b * self.su - self.p1) / (100 * self.su)

    def p(self, y):
        if y < self.y1:
            return 2000 * self.su * y
        if y < self.y2:
            return self.p1 + 100 * self.su * (y - self.y1)
        return self.b * self.su

    def builtin(self):
        return [j * self.y2 / 15 for j in range(17)]


class LiqSand:
    """Rollins et al. liquefied sand (code 11)."""

    def __init__(self, units, b, gam, x, first_layer):
        en = units == 1
        if en:
            zp = f32(0.0254) * x if first_layer else f32(0.6894) * gam * x
        else:
            zp = x if first_layer else gam * x / 10
        z1 = zp + 1
        self.A = f32(3e-7) * z1 ** f32(6.05)
        self.B = f32(2.8) * z1 ** f32(0.11)
        self.C = f32(2.85) * z1 ** f32(-0.41)
        bm = f32(0.0254) * b if en else b
        self.pd = f32(3.81) * math.log(bm) + f32(5.6) if bm >= f32(0.3) else bm / f32(0.3)
        self.en = en
        q150 = self.q(150)
        if en:
            self.pu = min(15, self.q(f32(12.7) * b), q150) * f32(5.7143) * self.pd
        else:
            self.pu = min(15, self.q(500 * b), q150) * self.pd
        self.ymax = min(150, (15 / self.A) ** (1 / self.C) / self.B) / 1000

    def q(self, ymm):
        return self.A * (self.B * ymm) ** self.C

    def p(self, y):
        ymm = f32(25.4) * y if self.en else 1000 * y
        p = min(15, self.q(ymm), self.q(150)) * self.pd
        if self.en:
            p *= f32(5.7143)
        return min(p, self.pu)

    def builtin(self):
        f = [f32(v) for v in (0.0001, 0.02, 0.04, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5,
                              0.6, 0.7, 0.8, 0.9, 1.0, 1.1)]
        ys = [v * self.ymax for v in f]
        return [y * 1000 / f32(25.4) for y in ys] if self.en else ys


def sandlike_eqdepth(code, S, b, gam, phi, x, static, c=0.0):
    """The equivalent depth of a sand, silt or API sand layer top under the
    integrated resistance S of the layers above (50 steps)."""
    w = Wedge(phi)
    zt = (w.c3 - w.c2) * b / w.c1
    dz = zt / 50
    I = 0.0
    for j in range(1, 51):
        z = j * dz
        if code == 8:
            A = max(f32(0.9), 3 - f32(0.8) * z / b) if static else f32(0.9)
            q = gam * (w.c1 * z * z + w.c2 * b * z)
            step = A * q * dz
        else:
            A = interp(z / b, XB, A_STAT if static else A_CYC)
            tb, ta, tp, sb = math.tan(w.b), math.tan(w.a), math.tan(phi), math.sin(w.b)
            tbp = math.tan(w.b - phi)
            q = gam * z * (K0 * z * tp * sb / (tbp * math.cos(w.a)) + tb / tbp * (b + z * tb * ta)
                           + K0 * z * tb * (tp * sb - ta) - w.ka * b)
            step = A * q * dz
        In = I + step
        if In > S:
            return z - dz * (In - S) / (In - I)
        I = In
    return zt + (S - I) / (f32(0.88) * w.c3 * gam * b * x)


def deg(d):
    return d * PI / 180


if __name__ == "__main__":
    import pyref_cases  # noqa: F401  (the case tables, printed by name)
    pyref_cases.main(sys.argv[1:])
