"""The case tables of the criterion tests, printed as C++ rows from the
reference curves of pyref.py (run pyref.py with the table names)."""
from pyref import *


def row(*vals, why=""):
    out = []
    for v in vals:
        out.append(repr(float(v)) if isinstance(v, float) else str(v))
    return "{" + ", ".join(out) + ', "' + why + '"},'


def around(bp, name):
    """Deflections below, at and above a breakpoint."""
    return [(bp * (1 - 1e-6), "just below " + name), (bp, "at " + name),
            (bp * (1 + 1e-6), "just above " + name)]


def secant(s, y, small_es):
    p = s.p(y)
    return (small_es if y < EPS14 else p / y), p


def sand():
    print("// sand: units, istat, b, gam, phi, k, x, y, p, es")
    nodes = [
        (1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, True, "English static, z/b 0.25"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, False, "English static, z/b 8"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, False, "English static above the switch: pst"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, False, "English static below the switch: psd"),
        (1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, False, "English cyclic, z/b 0.25"),
        (1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, False, "English cyclic below water"),
        (2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, False, "SI static"),
        (2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, False, "SI cyclic above water"),
        (3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, True, "generic k 25: yk beyond ym"),
        (3, 1, 24.0, 0.06, 35.0, 0.0, 60.0, False, "generic k 0: no resistance"),
    ]
    for units, istat, b, gam, phi, k, x, full, tag in nodes:
        s = Sand(units, istat == 1, b, gam, deg(phi), k, x, x)
        print("  // %s: pu %r pm %r yk %r ym %r yu %r A %r B %r pst %r psd %r" %
              (tag, s.pu, s.pm, s.yk, s.ym, s.yu, s.A, s.B, s.pst, s.psd))
        ys = [(0.0, "y = 0"), (1e-15, "below 1e-14")]
        yk = s.yk if s.yk < s.ym else s.ym
        if not full:
            ys += [(yk / 2, "initial line")]
            if s.yk < s.ym:
                ys += [((s.yk + s.ym) / 2, "parabola")]
            ys += [((s.ym + s.yu) / 2, "straight line"), (3 * s.yu, "beyond yu")]
        else:
            if s.yk < s.ym:
                ys += [(s.yk / 2, "initial line")] + around(s.yk, "yk") + [((s.yk + s.ym) / 2, "parabola")]
            else:
                ys += [(s.ym / 2, "initial line, no parabola")]
            ys += around(s.ym, "ym") + [((s.ym + s.yu) / 2, "straight line")] + around(s.yu, "yu")
            if s.yk >= s.ym:
                cross = (s.pm - s.m * s.ym) / (s.es - s.m)
                ys += [((s.ym + cross) / 2, "below the line's crossing"), ((cross + s.yu) / 2, "above it")]
            ys += [(3 * s.yu, "beyond yu")]
        for y, what in ys:
            es, p = secant(s, y, s.es) if s.es > 0 else (0.0, 0.0)
            print(row(units, istat, b, gam, phi, k, x, y, p, es, why=tag + ", " + what))


TABLES = {"sand": sand}


def main(names):
    for n in names or TABLES:
        TABLES[n]()


# ------------------------------------------------------------ report text

def write(name, lines):
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")


def plotpair(y, p, lead=" "):
    return lead + fmt_g(15, 8, y, 1) + lead + fmt_g(15, 8, p, 1)


def sand_report():
    """Print mode of two sand nodes (English, 24 in pile): at 10 ft with the
    default k (yk below ym) and at 5 ft with k 25 pci (yk beyond ym)."""
    echo, plot = [], []
    for x, k in ((120.0, 0.0), (60.0, 25.0)):
        s = Sand(1, True, 24.0, 0.06, deg(35), k, x, x)
        echo += ["",
                 " " * 11 + "DEPTH BELOW GS" + " " * 6 + "DIAM" + " " * 6 + "PHI" + " " * 5 + "GAMMA"
                 + " " * 10 + "A" + " " * 9 + "B" + " " * 15 + "PCT" + " " * 7 + "PCD",
                 " " * 17 + "FT" + " " * 13 + "IN" + " " * 13 + "LBS/FT**3",
                 " " * 10 + fmt_f(10, 2, x / 12) + " " * 5 + fmt_f(10, 2, 24.0) + fmt_f(10, 2, 35.0)
                 + fmt_e(10, 2, 0.06 * 1728) + fmt_f(10, 2, s.A) + fmt_f(10, 2, s.B) + " " * 10
                 + fmt_e(10, 2, s.pst) + fmt_e(10, 2, s.psd),
                 " " * 13 + "EQ. DEPTH =" + fmt_f(8, 2, x / 12) + " FT",
                 "",
                 " " * 38 + "Y" + " " * 19 + "P",
                 " " * 38 + "IN" + " " * 15 + "LBS/IN"]
        plot.append(free(x))
        for y in s.builtin():
            p = s.p(y)
            echo.append(pointline(y, p))
            plot.append(plotpair(y, p))
    write("py_sand_en.echo.txt", echo)
    write("py_sand_en.plot.txt", plot)


TABLES["sand_report"] = sand_report


def gavg(X, layers):
    """Average unit weight from the top of the profile down to X over
    layers [(top, bottom, gamma)], each of uniform unit weight."""
    top = layers[0][0]
    if X - top < 1e-6:
        return layers[0][2]
    s = 0.0
    for t, b, g in layers:
        if X > t:
            s += g * (min(X, b) - t)
    return s / (X - top)


def softclay_pu(c, gam, b, x, z, j=0.5):
    return min(3 + gam * x / c + j * z / b, 9) * c * b


def sand_under_clay():
    """Soft clay (c 5 psi, 0.04 pci) from X 0 to 96 over sand (35 degrees,
    0.06 pci) to 1200; a 24 in pile of 10 increments of 24 in, head and
    ground at X 0, static."""
    lay = [(0, 96, 0.04), (96, 1200, 0.06)]
    h, b = 24.0, 24.0
    puint1 = h * sum(softclay_pu(5, 0.04, b, x, x) for x in (24, 48, 72))
    S = puint1
    eq = sandlike_eqdepth(4, S, b, gavg(96, lay), deg(35), 96, True)
    integ, last = 0.0, None
    for X in (96, 120, 144, 168, 192, 216, 240):
        z = eq - 96 + X
        s = Sand(1, True, b, gavg(X, lay), deg(35), 0.0, X, z)
        if X != 96:
            integ += h * s.pu
        last = s
    integ += (1200 - 240) * last.pu
    print("PUINT1 %r EQDTOP2 %r PUINT2 %r" % (puint1, eq, integ))
    s = Sand(1, True, b, gavg(120, lay), deg(35), 0.0, 120, eq + 24)
    print("node 6 (X 120): p(0.1) %r" % s.p(0.1))


TABLES["sand_under_clay"] = sand_under_clay


def apisand():
    print("// apisand: units, istat, b, gam, phi, k, x, y, p, es")
    w = Wedge(deg(35))
    xt = (w.c3 - w.c2) * 24 / w.c1
    print("  // transition depth of 35 degrees, 24 in: %r" % xt)
    nodes = [
        (1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, "English static, z = b/2"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, "English static, z = b: A = 2.2"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, "English static, z = 2.625 b: A = 0.9"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, "English static, 10 ft"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, "English static above the transition: pct"),
        (1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, "English static below the transition: pcd"),
        (1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, "English cyclic below water, z = b"),
        (2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, "SI static, 5 m"),
        (2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, "SI cyclic above water"),
        (3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, "generic k 50"),
    ]
    for units, istat, b, gam, phi, k, x, tag in nodes:
        s = ApiSand(units, istat == 1, b, gam, deg(phi), k, x, x)
        print("  // %s: pct %r pcd %r A %r pu %r k %r yr %r" % (tag, s.pct, s.pcd, s.A, s.pu, s.k, s.yr))
        for y, what in ((0.0, "y = 0"), (1e-15, "below 1e-14"), (0.3 * s.yr, "0.3 yr"),
                        (s.yr, "yr"), (3 * s.yr, "3 yr"), (20 * s.yr, "plateau")):
            p = s.p(y)
            es = s.kz if y < EPS14 else p / y
            print(row(units, istat, b, gam, phi, k, x, y, p, es, why=tag + ", " + what))


def apisand_layers():
    """API sand (35 degrees, 0.06 pci) from X 0 to 96 over soft clay (c 5
    psi, 0.04 pci) to 1200, 24 in pile, nodes every 24 in; head and ground
    at X 0, and head 12 in below the ground (the profile then starts at the
    ground, X -12)."""
    b, h = 24.0, 24.0
    for ground in (0.0, -12.0):
        integ = 0.0
        last = None
        for X in (0, 24, 48, 72):
            x = X - ground
            if x < f32(1e-6):
                continue
            s = ApiSand(1, True, b, 0.06, deg(35), 0.0, x, x)
            apu = s.A * s.pu
            if ground <= 0 and integ <= 0:
                integ = -0.5 * ground * s.p(3 * b / 80)
            integ += h * apu
            if X == 72:
                integ += (96 - 72) * apu
            if ground < -f32(1e-5):
                integ = 0.5 * apu * (96 - ground)  # the layer starts at the ground
        # soft clay closed form below, static: gamma avg at 96 = 0.06
        S = integ
        c, g = 5.0, 0.06
        xr = 6 * c * b / (0.5 * c + g * b)
        a = 0.25 * c + 0.5 * g * b
        Bq = 3 * c * b
        I = (a * xr + Bq) * xr
        z = xr + (S - I) / (9 * c * b) if S > I else (math.sqrt(Bq * Bq + 4 * a * S) - Bq) / (2 * a)
        print("ground %r: PUINT1 %r EQDTOP2 %r" % (ground, integ, z))


TABLES["apisand"] = apisand
TABLES["apisand_layers"] = apisand_layers


def apisand_report():
    """Print mode of API sand: English static at 10 ft (35 degrees, 0.06
    pci, 24 in, default k) and SI cyclic at 3 m (38 degrees, 19 kN/m3,
    0.6 m, default k)."""
    echo, plot = [], []
    for units, istat, b, gam, phi, x in ((1, 1, 24.0, 0.06, 35.0, 120.0),
                                         (2, 0, 0.6, 19.0, 38.0, 3.0)):
        s = ApiSand(units, istat == 1, b, gam, deg(phi), 0.0, x, x)
        en = units == 1
        dep, dim, frc, ln = ("FT", "IN", "LBS", "IN") if en else (" M", "MM", " KN", " M")
        echo += ["", "",
                 " " * 5 + "DEPTH" + " " * 6 + "DIAM" + " " * 6 + "PHI" + " " * 2 + "GAMMA AVG"
                 + " " * 8 + "A" + " " * 9 + "B" + " " * 5 + "PCT" + " " * 7 + "PCD",
                 " " * 7 + dep + " " * 8 + dim + " " * 12 + frc + "/" + dep + "**3",
                 fmt_f(10, 2, x / 12 if en else x) + fmt_f(10, 2, b if en else 1000 * b)
                 + fmt_f(10, 1, phi) + fmt_e(10, 3, gam * 1728 if en else gam)
                 + fmt_f(10, 2, s.A) + fmt_f(10, 2, 0.0) + fmt_e(10, 3, s.pct) + fmt_e(10, 3, s.pcd),
                 " " * 13 + "EQ. DEPTH =" + fmt_f(8, 2, x / 12 if en else x) + " " + dep,
                 "",
                 " " * 37 + "Y" + " " * 19 + "P",
                 " " * 37 + ln + " " * 16 + frc + "/" + ln]
        plot.append(free(x))
        for y in s.builtin():
            p = s.p(y)
            echo.append(pointline(y, p))
            plot.append(plotpair(y, p, "  "))
    write("py_apisand.echo.txt", echo)
    write("py_apisand.plot.txt", plot)


TABLES["apisand_report"] = apisand_report


def stiffwater():
    print("// stiff clay with free water: units, istat, b, gam, c, e50, k, x, y, p, es")
    nodes = [
        (1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, True, "English static, x/b 0.5"),
        (1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, False, "English static, x 72 below the transition"),
        (1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, False, "English static, x/b 5"),
        (1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, True, "English cyclic, x/b 0.5"),
        (1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, False, "English cyclic, x/b 5"),
        (2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, False, "SI static"),
        (2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, False, "SI cyclic"),
        (3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, False, "generic, k 2 caps the curve"),
    ]
    for units, istat, b, gam, c, e50, k, x, full, tag in nodes:
        r = x / b
        As, Ac = interp(r, *AS_TAB), interp(r, *AC_TAB)
        s = StiffWater(units, istat == 1, b, gam, c, c, e50, k, x, x, As, Ac)
        print("  // %s: pc %r y50 %r As %r Ac %r es %r transition x %r" %
              (tag, s.pc, s.y50, As, Ac, s.es,
               (11 * c * b - 2 * c * b) / (gam * b + f32(2.83) * c)))
        ya, yp = As * s.y50, s.yp
        ys = [(0.0, "y = 0"), (1e-15, "below 1e-14")]
        if s.static:
            bps = [(ya, "As y50"), (6 * ya, "6 As y50"), (18 * ya, "18 As y50")]
            mids = [(0.5 * ya, "first segment"), (3 * ya, "second segment"),
                    (12 * ya, "third segment"), (30 * ya, "residual")]
        else:
            bps = [(f32(0.6) * yp, "0.6 yp"), (f32(1.8) * yp, "1.8 yp")]
            mids = [(f32(0.45) * yp, "the parabola's peak"), (0.2 * yp, "rising parabola"),
                    (1.2 * yp, "falling line"), (4 * yp, "residual")]
        ys += mids
        for bp, name in bps:
            ys += around(bp, name) if full else [(bp, "at " + name)]
        for y, what in ys:
            p = s.p(y)
            es = s.es if y < EPS14 else p / y
            print(row(units, istat, b, gam, c, e50, k, x, y, p, es, why=tag + ", " + what))


def stiffdry():
    print("// stiff clay without free water: code, units, istat, ncyc, b, gam, c, e50, k, x, y, p, es")
    nodes = [
        (3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, True, "code 3 English static, N 5 read as 1"),
        (3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, False, "code 3 cyclic N 1: the static curve"),
        (3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, True, "code 3 cyclic N 100: stretched 2.2"),
        (3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, False, "code 3 cyclic N 0 counts one"),
        (3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, False, "code 3 SI static, 9 c b"),
        (3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, False, "code 3 generic cyclic N 10"),
        (10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, False, "code 10 English static, default k"),
        (10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, True, "code 10, k 1: the k z y line"),
        (10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, False, "code 10 cyclic N 100"),
        (10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, False, "code 10 SI cyclic N 1"),
    ]
    for code, units, istat, ncyc, b, gam, c, e50, k, x, full, tag in nodes:
        s = StiffDry(code, units, istat == 1, b, gam, c, c, e50, k, x, x, ncyc)
        print("  // %s: pu %r y50 %r yref %r kz %r es0 %r" % (tag, s.pu, s.y50, s.yref, s.kz, s.es0))
        ys = [(0.0, "y = 0"), (1e-15, "below 1e-14"), (s.y50, "y50"), (4 * s.y50, "4 y50")]
        ys += around(16 * s.y50, "16 y50") if full else [(16 * s.y50, "16 y50")]
        if not s.static:
            ys += around(s.yref, "the stretched 16 y50") if full else [(s.yref, "yref")]
        ys += [(60 * s.y50, "beyond")]
        if code == 10:
            ycross = s.pu / 2 / s.kz  # where k z y meets 0.5 pu near y50
            ys += [(0.02 * s.y50, "0.02 y50")]
        for y, what in ys:
            p = s.p(y)
            es = s.es0 if y < EPS14 else p / y
            print(row(code, units, istat, ncyc, b, gam, c, e50, k, x, y, p, es, why=tag + ", " + what))


TABLES["stiffwater"] = stiffwater
TABLES["stiffdry"] = stiffdry


def clay_layers():
    """Soft clay (c 5 psi, 0.04 pci) from X 0 to 60 over a stiff clay (code
    2 or 3) whose strength grows from 10 psi at X 60 to 48 psi at X 1200;
    24 in pile of 10 increments of 24 in, head and ground at X 0, static.
    The stiff layer's first node lies at X 72, below its top."""
    b, h = 24.0, 24.0
    cfun = lambda X: 10 + (X - 60) * 38 / 1140
    puint1 = h * sum(softclay_pu(5, 0.04, b, x, x) for x in (24, 48))
    for code in (2, 3):
        c0 = cfun(72)
        if code == 3:
            xr = (9 * c0 - 3 * c0) * b / (0.5 * c0 + 0.04 * b)
            a = 0.25 * c0 + 0.5 * 0.04 * b
            Bq = 3 * c0 * b
            I = (a * xr + Bq) * xr
            S = puint1
            z0 = xr + (S - I) / (9 * c0 * b) if S > I else (math.sqrt(Bq * Bq + 4 * a * S) - Bq) / (2 * a)
        else:
            # 40 steps of the integral down to zt (As and Ac by z / b)
            ca = c0
            zt = (11 * c0 - 2 * ca) * b / (0.04 * b + f32(2.83) * ca)
            dz = zt / 40
            I, S = 0.0, puint1
            z0 = None
            for j in range(1, 41):
                z = j * dz
                As = interp(z / b, *AS_TAB)
                F = f32(1.225) * math.sqrt(As) - f32(0.411) - 0.75 * As
                In = I + dz * F * ((0.04 * b + f32(2.83) * ca) * z + 2 * ca * b)
                if In > S:
                    z0 = z - dz * (In - S) / (In - I)
                    break
                I = In
            if z0 is None:
                z0 = zt + (S - I) / (11 * c0 * F * b)
        # the nodes of the stiff layer: running average, integral
        integ, ssum, prev = 0.0, 0.0, None
        out = {}
        for X in range(72, 241, 24):
            c = cfun(X)
            if prev is None:
                ca = c
            else:
                ssum += 0.5 * (prev[1] + c) * (X - prev[0])
                ca = ssum / (X - 72)
            prev = (X, c)
            z = z0 - 60 + X
            if code == 3:
                e50 = e50stiff(c, 1)
                s = StiffDry(3, 1, True, b, 0.04, c, ca, e50, 0, X, z, 1)
                if X != 72:
                    integ += h * s.pu
                out[X] = (ca, s.pu, s.y50)
            else:
                r = z / b
                s = StiffWater(1, True, b, 0.04, c, ca, 0, 0, X, z, interp(r, *AS_TAB), interp(r, *AC_TAB))
                if X != 72:
                    integ += h * 0.5 * (pcprev + s.pc) * s.residual()
                pcprev = s.pc
                out[X] = (ca, s.pc, s.y50)
        print("code %d: PUINT1 %r EQDTOP2 %r PUINT2 %r" % (code, puint1, z0, integ))
        ca, pu, y50 = out[120]
        if code == 3:
            print("  node X 120: ca %r pu %r p(y50) %r" % (ca, pu, 0.5 * pu))
            car = 0.5 * (cfun(60) + cfun(120))
            s = StiffDry(3, 1, True, b, 0.04, cfun(120), car, e50stiff(cfun(120), 1), 0, 120, z0 - 60 + 120, 1)
            print("  report mode at X 120: ca %r pu %r" % (car, s.pu))
        else:
            print("  node X 120: ca %r pc %r y50 %r" % (ca, pu, y50))


TABLES["clay_layers"] = clay_layers


def caps(units):
    """Report depth, dimension, force and internal length captions."""
    return ("FT", "IN", "LBS", "IN") if units == 1 else (" M", "MM", " KN", " M")


def stiffwater_report():
    """Print mode of stiff clay with free water: English static at 10 ft (c
    10 psi, 0.04 pci, 24 in) and SI cyclic at 1.5 m (c 100 kPa, 9 kN/m3,
    0.6 m), defaults for E50 and k."""
    echo, plot = [], []
    for units, istat, b, gam, c, x in ((1, 1, 24.0, 0.04, 10.0, 120.0), (2, 0, 0.6, 9.0, 100.0, 1.5)):
        en = units == 1
        dep, dim, frc, ln = caps(units)
        r = x / b
        As, Ac = interp(r, *AS_TAB), interp(r, *AC_TAB)
        s = StiffWater(units, istat == 1, b, gam, c, c, 0.0, 0.0, x, x, As, Ac)
        cr = c * 144 if en else c
        gr = gam * 1728 if en else gam
        echo += ["",
                 " " * 9 + "DEPTH BELOW GS" + " " * 6 + "DIAM" + " " * 8 + "C" + " " * 9 + "CAVG"
                 + " " * 6 + "GAMMA" + " " * 8 + "E50",
                 " " * 15 + dep + " " * 13 + dim + " " * 5
                 + (frc + "/" + dep + "**2" + "  ") * 2 + frc + "/" + dep + "**3",
                 " " * 9 + fmt_f(10, 2, x / 12 if en else x) + " " * 5 + fmt_f(10, 3, b if en else 1000 * b)
                 + " " + fmt_e(10, 2, cr) + " " + fmt_e(10, 2, cr) + " " + fmt_e(10, 2, gr)
                 + fmt_e(12, 4, s.e50),
                 " " * 9 + "AS =" + fmt_f(5, 2, As) + "," + " " * 4 + "AC =" + fmt_f(5, 2, Ac) + ","
                 + " " * 4 + "EQ. DEPTH =" + fmt_f(8, 2, x / 12 if en else x) + " " + dep,
                 "",
                 " " * 37 + "Y," + ln + " " * 13 + "P," + frc + "/" + ln]
        plot.append(free(x))
        for y in s.builtin():
            p = s.p(y)
            echo.append(pointline(y, p))
            plot.append(plotpair(y, p))
    write("py_stiffwater.echo.txt", echo)
    write("py_stiffwater.plot.txt", plot)


def stiffdry_report():
    """Print mode of stiff clay without free water: code 3 English static
    at 1 ft (c 10 psi, 0.04 pci, 24 in) and code 10 SI cyclic with 100
    cycles at 1.5 m (c 30 kPa, 9 kN/m3, 0.6 m), defaults for E50 and k."""
    echo, plot = [], []
    for code, units, istat, n, b, gam, c, x in ((3, 1, 1, 1.0, 24.0, 0.04, 10.0, 12.0),
                                                (10, 2, 0, 100.0, 0.6, 9.0, 30.0, 1.5)):
        en = units == 1
        dep, dim, frc, ln = caps(units)
        s = StiffDry(code, units, istat == 1, b, gam, c, c, 0.0, 0.0, x, x, n)
        cr = c * 144 if en else c
        gr = gam * 1728 if en else gam
        plot.append(free(x))
        echo += ["",
                 " " * 10 + "DEPTH BELOW GS" + " " * 5 + "DIAM" + " " * 8 + "C" + " " * 7 + "CAVG"
                 + " " * 6 + "GAMMA" + " " * 7 + "E50",
                 " " * 16 + dep + " " * 12 + dim + " " * 5
                 + (frc + "/" + dep + "**2 ") * 2 + frc + "/" + dep + "**3 ",
                 " " * 10 + fmt_f(10, 2, x / 12 if en else x) + " " * 5 + fmt_f(10, 3, b if en else 1000 * b)
                 + fmt_e(10, 2, cr) + fmt_e(10, 2, cr) + fmt_e(10, 2, gr) + fmt_e(12, 4, s.e50),
                 " " * 13 + "EQ. DEPTH =" + fmt_f(8, 2, x / 12 if en else x) + " " + dep,
                 "",
                 " " * 38 + "Y" + " " * 19 + "P",
                 " " * 38 + ln + " " * 15 + frc + "/" + ln]
        for y in s.builtin():
            p = s.p(y)
            echo.append(pointline(y, p))
            plot.append(plotpair(y, p))
    write("py_stiffdry.echo.txt", echo)
    write("py_stiffdry.plot.txt", plot)


TABLES["stiffwater_report"] = stiffwater_report
TABLES["stiffdry_report"] = stiffdry_report


SILT_NODES = [
    # units, istat, b, gam, c, phi, k, x, full, tag
    (1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, True, "shape 1, yk <= 0.75 ym, m < 0"),
    (1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, False, "shape 1, yk > 0.75 ym"),
    (1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, False, "shape 1, c 0, m > 0"),
    (1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, True, "shape 2, m > 0"),
    (1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, False, "shape 2, m < 0"),
    (1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, True, "shape 3"),
    (1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, False, "9 c b, default k static"),
    (1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, False, "cyclic, default k below water"),
    (2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, False, "SI static, default k"),
]


def silt():
    print("// silt: units, istat, b, gam, c, phi, k, x, y, p, es")
    for units, istat, b, gam, c, phi, k, x, full, tag in SILT_NODES:
        s = Silt(units, istat == 1, b, gam, c, deg(phi), k, x, x)
        print("  // %s: shape %d pu %r pm %r m %r yk %r yk2 %r yk3 %r ym %r yu %r pc %r ps %r es %r" %
              (tag, s.shape, s.pu, s.pm, s.m, s.yk, s.yk2, s.yk3, s.ym, s.yu, s.pc, s.ps, s.es))
        ys = [(0.0, "y = 0"), (1e-15, "below 1e-14")]
        if s.shape == 1:
            bps = [(s.yk, "yk"), (s.ym, "ym"), (s.yu, "yu")]
            mids = [(s.yk / 2, "initial line"), ((s.yk + s.ym) / 2, "parabola"),
                    ((s.ym + s.yu) / 2, "straight line")]
        elif s.shape == 2:
            bps = [(s.yk2, "yk2"), (s.yu, "yu")]
            mids = [(s.yk2 / 2, "initial line"), ((s.yk2 + s.yu) / 2, "line from yk2")]
        else:
            bps = [(s.yk3, "yk3")]
            mids = [(s.yk3 / 2, "initial line")]
        ys += mids + [(3 * s.yu if s.shape != 3 else 2 * s.yk3, "ultimate")]
        for bp, name in bps:
            ys += around(bp, name) if full else [(bp, "at " + name)]
        for y, what in ys:
            p = s.p(y)
            es = s.es if y < EPS14 else p / y
            print(row(units, istat, b, gam, c, phi, k, x, y, p, es, why=tag + ", " + what))


def silt_report():
    """Print mode of silt, one node of each list: shape 1 with yk <= 0.75 ym
    and with yk > 0.75 ym, shape 2 and shape 3 (English, 30 degrees, 0.06
    pci, 24 in, given k)."""
    echo, plot = [], []
    for units, istat, b, gam, c, phi, k, x, full, tag in (SILT_NODES[0], SILT_NODES[1],
                                                         SILT_NODES[3], SILT_NODES[5]):
        s = Silt(units, istat == 1, b, gam, c, deg(phi), k, x, x)
        dep, dim, frc, ln = caps(units)
        echo += ["", "",
                 " " * 5 + "DEPTH" + " " * 6 + "DIAM" + " " * 6 + "PHI" + " " * 2 + "GAMMA AVG" + " " * 8
                 + "A" + " " * 9 + "B" + " " * 5 + "Puc" + " " * 7 + "Puf",
                 " " * 7 + dep + " " * 8 + dim + " " * 12 + frc + "/" + dep + "**3" + " " * 22
                 + frc + "/" + ln + " " * 4 + frc + "/" + ln,
                 fmt_f(10, 2, x / 12) + fmt_f(10, 2, b) + fmt_f(10, 1, phi) + fmt_e(10, 3, gam * 1728)
                 + fmt_f(10, 2, s.A) + fmt_f(10, 2, s.B) + fmt_e(10, 3, s.pc) + fmt_e(10, 3, s.ps),
                 " " * 13 + "EQ. DEPTH =" + fmt_f(8, 2, x / 12) + " " + dep,
                 "",
                 " " * 37 + "Y" + " " * 19 + "P",
                 " " * 37 + ln + " " * 16 + frc + "/" + ln]
        plot.append(free(x))
        for y in s.builtin():
            p = s.p(y)
            echo.append(pointline(y, p))
            plot.append(plotpair(y, p, "  "))
    write("py_silt.echo.txt", echo)
    write("py_silt.plot.txt", plot)


TABLES["silt"] = silt
TABLES["silt_report"] = silt_report


def rock():
    print("// weak rock: units, b, qu, rqd, er, krm, x, y, p, es")
    nodes = [
        (1, 24.0, 1000.0, 50.0, 1e5, 0.0005, 36.0, True, "anchor, x 36"),
        (1, 24.0, 1000.0, 50.0, 1e5, 0.0005, 71.9, False, "x' below 3b"),
        (1, 24.0, 1000.0, 50.0, 1e5, 0.0005, 72.0, False, "x' just above 3b: deep"),
        (1, 24.0, 1000.0, 0.0, 1e5, 0.0005, 120.0, True, "RQD 0, deep"),
        (1, 24.0, 1000.0, 100.0, 1e5, 0.0005, 120.0, False, "RQD 100"),
        (1, 24.0, 1000.0, 150.0, 1e5, 0.0005, 120.0, False, "RQD 150: no resistance beyond the line"),
        (1, 24.0, 1000.0, 200.0, 1e5, 0.0005, 120.0, False, "RQD 200 clamped as 150"),
        (2, 0.6, 5000.0, 70.0, 5e5, 0.0001, 1.0, False, "SI, x 1 m"),
    ]
    for units, b, qu, rqd, er, krm, x, full, tag in nodes:
        s = WeakRock(b, qu, rqd, qu / 2, krm, er, x)
        print("  // %s: pu %r kir %r yrm %r ya %r" % (tag, s.pu, s.kir, s.yrm, s.ya))
        ys = [(0.0, "y = 0"), (1e-15, "below 1e-14"), (s.ya / 2, "straight branch"),
              (8 * s.yrm, "8 yrm"), (30 * s.yrm, "beyond 16 yrm")]
        ys += around(s.ya, "yA") if full else [(s.ya * 1.01, "above yA")]
        ys += around(16 * s.yrm, "16 yrm") if full else [(16 * s.yrm, "16 yrm")]
        for y, what in ys:
            p = s.p(y)
            es = s.kir if (y < s.ya or y == 0) else p / y  # y = 0 stays on the line
            print(row(units, b, qu, rqd, er, krm, x, y, p, es, why=tag + ", " + what))


def sand_under_rock():
    """Weak rock (qu 1000 psi, RQD 50, Er 1e5 psi, krm 0.0005) from X 0 to
    96 over sand (35 degrees, 0.06 pci) to 1200; 24 in pile, nodes every 24
    in, head and ground at X 0, static; unit weight 0.08 pci in the rock."""
    lay = [(0, 96, 0.08), (96, 1200, 0.06)]
    b, h = 24.0, 24.0
    integ = 0.0
    xs = [24, 48, 72]
    for X in xs:
        s = WeakRock(b, 1000, 50, 500, 0.0005, 1e5, X)
        if X != 24:  # not the layer's first evaluated node? the first node of the layer is X 0
            pass
    # node X 0 is the layer's first (skipped at the ground); every later node adds h pu
    integ = sum(h * WeakRock(b, 1000, 50, 500, 0.0005, 1e5, X).pu for X in xs)
    integ += (96 - 72) * WeakRock(b, 1000, 50, 500, 0.0005, 1e5, 72).pu
    eq = sandlike_eqdepth(4, integ, b, gavg(96, lay), deg(35), 96, True)
    print("PUINT1 %r EQDTOP2 %r" % (integ, eq))


def vuggy():
    print("// vuggy: units, b, qu, x, y, p, es")
    for units, b, qu, x, tag in ((1, 24.0, 200.0, 60.0, "English"), (2, 0.6, 2000.0, 2.0, "SI")):
        s = Vuggy(b, qu)
        print("  // %s: su %r y1 %r p1 %r y2 %r b su %r" % (tag, s.su, s.y1, s.p1, s.y2, b * s.su))
        ys = [(0.0, "y = 0"), (1e-15, "below 1e-14"), (s.y1 / 2, "first line")]
        ys += around(s.y1, "y1") + [((s.y1 + s.y2) / 2, "second line")] + around(s.y2, "y2")
        ys += [(3 * s.y2, "beyond y2: b su")]
        for y, what in ys:
            p = s.p(y)
            es = 2000 * s.su if y < EPS14 else p / y
            print(row(units, b, qu, x, y, p, es, why=tag + ", " + what))


def liqsand():
    print("// liquefied sand: units, b, gam, x, y, p, es")
    nodes = [(2, 0.6, 9.0, 3.0, "SI 0.6 m at 3 m"), (2, 0.3, 9.0, 10.0, "SI 0.3 m at 10 m"),
             (2, 0.29, 9.0, 10.0, "SI 0.29 m: Pd = b / 0.3"), (2, 2.0, 9.0, 1.0, "SI 2 m at 1 m"),
             (1, 24.0, 0.04, 120.0, "English 24 in at 10 ft"), (3, 0.6, 9.0, 3.0, "generic as SI")]
    for units, b, gam, x, tag in nodes:
        s = LiqSand(units, b, gam, x, True)
        print("  // %s: A %r B %r C %r Pd %r pu %r ymax %r" % (tag, s.A, s.B, s.C, s.pd, s.pu, s.ymax))
        mm = 1 / f32(25.4) if units == 1 else 0.001
        ys = [(s.builtin()[0], "y = 0: the first print deflection"), (5 * mm, "5 mm"),
              (s.ymax / 2 / (mm * 1000), "ymax / 2"), (150 * mm, "150 mm"), (400 * mm, "400 mm")]
        for y, what in ys:
            p = s.p(y)
            es = p / y
            yin = 0.0 if what.startswith("y = 0") else y
            print(row(units, b, gam, x, yin, p, es, why=tag + ", " + what))


TABLES.update(rock=rock, sand_under_rock=sand_under_rock, vuggy=vuggy, liqsand=liqsand)


def rock_report():
    """Print mode: weak rock (English anchor at 3 ft: qu 1000 psi, RQD 50,
    Er 1e5 psi, krm 0.0005, 24 in, 0.08 pci) and vuggy limestone (English,
    qu 200 psi, 24 in at 5 ft; SI, qu 2000 kPa, 0.6 m at 2 m)."""
    echo, plot = [], []
    s = WeakRock(24.0, 1000, 50, 500, 0.0005, 1e5, 36.0)
    dep, dim, frc, ln = caps(1)
    plot.append(free(36.0))
    echo += ["", "",
             " " * 14 + "DEPTH" + " " * 5 + "DIAM" + " " * 7 + "C" + " " * 8 + " PU " + " " * 3
             + "GAMMA AVG" + " " * 6 + "KRM",
             " " * 16 + dep + " " * 7 + dim + " " * 4 + frc + "/" + ln + "**2 " + frc + "/" + ln
             + "    " + frc + "/" + dep + "**3 ",
             " " * 10 + fmt_f(10, 2, 3.0) + fmt_f(10, 3, 24.0) + fmt_e(10, 2, s.qh) + fmt_e(10, 2, s.pu)
             + fmt_e(10, 2, 0.08 * 1728) + fmt_e(12, 3, 0.0005),
             "",
             " " * 37 + "Y" + " " * 19 + "P",
             " " * 37 + ln + " " * 16 + frc + "/" + ln]
    for y in s.builtin():
        p = s.p(y)
        echo.append(" " * 21 + fmt_e(20, 3, y) + fmt_e(20, 3, p))
        plot.append(plotpair(y, p, "  "))
    for units, b, qu, x in ((1, 24.0, 200.0, 60.0), (2, 0.6, 2000.0, 2.0)):
        v = Vuggy(b, qu)
        en = units == 1
        dep, dim, frc, ln = caps(units)
        echo += ["",
                 " " * 10 + "DEPTH BELOW GS" + " " * 5 + "DIAM" + " " * 8 + "C" + " " * 7,
                 " " * 16 + dep + " " * 12 + dim + " " * 5 + frc + "/" + ln + "**2 ",
                 " " * 10 + fmt_f(10, 2, x / 12 if en else x) + " " * 5
                 + fmt_f(10, 3, b if en else 1000 * b) + fmt_e(10, 1, v.su),
                 " " * 38 + "Y" + " " * 19 + "P",
                 " " * 38 + ln + " " * 15 + frc + "/" + ln]
        plot.append(free(x))
        for y in v.builtin():
            p = v.p(y)
            echo.append(pointline(y, p))
            plot.append(" " + fmt_g(15, 8, y, 1) + "  " + fmt_g(15, 8, p, 1) + "  ")
    write("py_rock.echo.txt", echo)
    write("py_rock.plot.txt", plot)


def liqsand_report():
    """Print mode of liquefied sand: SI 0.6 m at 3 m (9 kN/m3) and English
    24 in at 10 ft (0.04 pci), the built-in lists (in inches in English)."""
    echo, plot = [], []
    for units, b, gam, x in ((2, 0.6, 9.0, 3.0), (1, 24.0, 0.04, 120.0)):
        s = LiqSand(units, b, gam, x, True)
        en = units == 1
        dep, dim, frc, ln = caps(units)
        echo += ["",
                 " " * 9 + "Depth below ground surface       = " + fmt_f(12, 3, x / 12 if en else x) + " " + dep,
                 " " * 9 + "Diameter                         = " + fmt_f(12, 3, b if en else 1000 * b) + " " + dim,
                 " " * 9 + "Gamma Avg                        = " + fmt_f(12, 5, gam * 1728 if en else gam)
                 + " " + frc + "/" + dep + "**3",
                 " " * 9 + "Pu                               = " + fmt_f(12, 3, s.pu) + " " + frc + "/" + ln,
                 " " * 26 + "         y, " + ln + "            p, " + frc + "/" + ln,
                 " " * 30 + "------------       -------------"]
        plot.append(free(x))
        for y in s.builtin():
            p = s.p(y)
            echo.append(" " * 27 + outreal(14, 5, y) + outreal(20, 5, p) + " ")
            plot.append(" " * 7 + fmt_g(20, 8, y, 1) + fmt_g(20, 8, p, 1))
    write("py_liqsand.echo.txt", echo)
    write("py_liqsand.plot.txt", plot)


TABLES.update(rock_report=rock_report, liqsand_report=liqsand_report)


def silt_layers():
    """Silt (c 1 psi, 30 degrees, 0.06 pci, k 100 pci) to X 96 over soft
    clay (c 5 psi, 0.04 pci) to 1200, 24 in pile, nodes every 24 in: head at
    the ground, and head 12 in below it (profile from X -12). Then soft clay
    to X 96 over the same silt."""
    b, h = 24.0, 24.0
    c, gam, phi = 1.0, 0.06, deg(30)
    for ground in (0.0, -12.0):
        integ, prev = 0.0, 0.0
        for X in (0, 24, 48, 72):
            x = X - ground
            if x < f32(1e-6):
                continue
            s = Silt(1, True, b, gam, c, phi, 100.0, x, x)
            if ground <= 0 and integ <= 0:
                integ = -0.5 * s.pu * ground
            integ += h * 0.5 * (prev + s.pu)
            if X == 72:
                integ += (96 - 72) * s.pu
            if ground < -f32(1e-5):
                integ = 0.5 * (3 * c * b + s.pu) * (96 - ground)
            prev = s.pu
        S, cc, g = integ, 5.0, 0.06
        xr = 6 * cc * b / (0.5 * cc + g * b)
        a = 0.25 * cc + 0.5 * g * b
        Bq = 3 * cc * b
        I = (a * xr + Bq) * xr
        z = xr + (S - I) / (9 * cc * b) if S > I else (math.sqrt(Bq * Bq + 4 * a * S) - Bq) / (2 * a)
        print("silt over clay, ground %r: PUINT1 %r EQDTOP2 %r" % (ground, integ, z))
    # soft clay over silt: the silt's 50-step equivalent depth
    lay = [(0, 96, 0.04), (96, 1200, 0.06)]
    S = h * sum(softclay_pu(5, 0.04, b, x, x) for x in (24, 48, 72))
    w = Wedge(phi)
    g = gavg(96, lay)
    zt = (w.c3 - w.c2) * b / w.c1
    dz = zt / 50
    I, res = 0.0, None
    for j in range(1, 51):
        z = j * dz
        A = interp(z / b, XB, A_STAT)
        q = A * g * (w.c1 * z * z + w.c2 * b * z) + g * b * z + c * (3 * b + 0.5 * z)
        In = I + q * dz
        if In > S:
            res = z - dz * (In - S) / (In - I)
            break
        I = In
    if res is None:
        res = zt + (S - I) / (f32(0.88) * w.c3 * g * b * 96 + 9 * c * b)
    print("clay over silt: PUINT1 %r EQDTOP2 %r" % (S, res))


TABLES["silt_layers"] = silt_layers
