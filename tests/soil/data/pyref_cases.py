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
