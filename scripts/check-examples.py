#!/usr/bin/env python3
"""Independent checks of the pinned example reports (examples/<name>/expected/).

Reads the reports as text (nothing of the engine is used) and checks:
1. Equilibrium of every solve: the pile-head forces of TABLE M (global axes),
   carried to the cap origin with the head coordinates of TABLE D (times the
   number of piles of a row in two dimensions), against the equivalent
   concentrated load at the origin of TABLE L.
2. For group3d, pile 1 of load case 1: the lateral head force and moment for the
   printed head displacement and rotation, from a beam on nonlinear Winkler
   springs (Matlock 1970 soft clay p-y, elastic subgrade p = k b y), checked
   first against Hetenyi's closed form for a long beam on an elastic foundation;
   and the axial head force for the printed head settlement, from an elastic bar
   with side and tip load-transfer curves integrated from the tip (Runge-Kutta).
3. For group3x3crv, its curve file against tests/report/data/crvexpect.py.
4. For capflex3d, the printed cap stiffness of each level against the inverse
   of the flexibility matrix built from the printed point rows; for
   captarget2d, the computed displacement of each point against its target and
   the point's stiffness matrix times the cap displacement against the load.
5. For apisand2x2, the API sand p-y curves of TABLE N against
   tests/soil/data/pyref.py, and the lateral head force and moment of piles 1
   and 2 from the beam model of item 2 with those curves as springs.
6. For groupfactors, the group reduction factors of TABLE K (echo) from the head
   coordinates and the pile diameter, by the published side-by-side and in-line
   curves (Reese and Van Impe: 0.64 (s/b)^0.34, 0.70 (s/b)^0.26 leading,
   0.48 (s/b)^0.38 trailing; skewed pairs by the engine's rule with the full
   spacing in both curves), and the combined factors of each result pass from
   the two sets weighed by the printed cap displacement along Y and Z.
7. For pointdef3d, every load case: the loads printed at the point of definition
   are the origin loads moved there (M - r x F), and the displacement printed
   there is the origin's carried by the rigid cap (u + theta x r).
8. For embedded3d, every load case: the passive force on the embedded cap from
   the cap's own Matlock soft-clay curve at the pile heads, spread as a
   triangle over the embedded height, and the position of its resultant; the
   equilibrium of item 1 then includes that force.
9. For flexcap3d (a flexible cap), the equilibrium of the cap: the forces of
   the piles on the cap of its pile-head tables, carried to the origin, and
   the case loads of the input; the axial force and the lateral force and
   moment of a pile from its printed head displacements with the bar and beam
   models of item 2 (the same pile in the same soil).
Run: python3 scripts/check-examples.py   (exits 1 when a check fails)
"""
import math, os, re, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
failed = []


def nums(line):
    return [float(x) for x in line.split()]


def heads(ech, dim):
    """Pile-head coordinates (inches) and piles per row from TABLE D of the echo."""
    L = open(ech).read().split("\n")
    i = next(k for k, l in enumerate(L) if "* TABLE D *" in l)
    out = {}
    if dim == 3:
        k = next(k for k in range(i, len(L)) if "CorX,FT" in L[k]) + 1
        while L[k].strip():
            v = nums(L[k])
            out[int(v[0])] = (v[1] * 12, v[2] * 12, v[3] * 12, 1)
            k += 1
    else:
        k = next(k for k in range(i, len(L)) if "NO OF PILE" in L[k]) + 1
        npl = {}
        while L[k].strip():
            v = L[k].split()
            npl[int(v[0])] = int(v[2])
            k += 1
        k = next(k for k in range(i, len(L)) if "VERT,FT" in L[k]) + 1
        while L[k].strip():
            v = nums(L[k])
            out[int(v[0])] = (v[1] * 12, v[2] * 12, 0.0, npl[int(v[0])])
            k += 1
    return out


def solves(out, dim):
    """Per solve: the applied load at the origin and the global pile-head forces."""
    L = open(out).read().split("\n")
    res, cur = [], None
    number = re.compile(r"^\s*[-0-9.E+ ]+$")
    for k, l in enumerate(L):
        m = re.match(r"\s+LOAD (CASE|COMB\.) :\s+(\d+)", l)
        if m:
            cur = {"name": "load %s %s" % (m.group(1).lower().rstrip("."), m.group(2)), "piles": {}}
            res.append(cur)
        for key, head in (("load", "EQUIVALENT CONCENTRATED LOAD AT ORIGIN"),
                          ("disp", "FOUNDATION AT ORIGIN *"),
                          ("pload", "CONCENTRATED LOAD AT SPECIFIED POINT"),
                          ("pdisp", "FOUNDATION AT SPECIFIED POINT"),
                          ("point", "POINT OF DEFINITION DISPLACEMENT/LOADS"),
                          ("passive", "PASSIVE RESISTANCE IN PILE CAP")):
            if head in l and cur is not None and key not in cur:
                want = {"point": dim, "passive": 4 if dim == 3 else 3}.get(key, 6 if dim == 3 else 3)
                vals, q = [], k + 1
                while len(vals) < want:
                    if L[q].strip() and number.match(L[q]):
                        vals += nums(L[q])
                    q += 1
                cur[key] = vals
        m = re.match(r"\s+\* PILE GROUP \*\s+(\d+)", l)
        if m and cur is not None:
            q = k
            while not ("FOR" in L[q] and "KIP" in L[q]):
                q += 1
            q += 1
            while not L[q].strip():
                q += 1
            cur["piles"][int(m.group(1))] = nums(L[q])
    return res


def equilibrium(name, dim):
    d = os.path.join(ROOT, name, "expected")
    H = heads(os.path.join(d, name + ".ech"), dim)
    for s in solves(os.path.join(d, name + ".out"), dim):
        n_eq = 6 if dim == 3 else 3
        F, scale = [0.0] * n_eq, [0.0] * n_eq
        # The passive force on an embedded cap carries its share of the load:
        # against the movement, at the printed position (ft) on the cap's axis.
        if "passive" in s:
            u = s["disp"]
            pos = s["passive"][-2 if dim == 3 else 1] * 12
            if dim == 3:
                cy = math.copysign(s["passive"][0], u[1])
                cz = math.copysign(s["passive"][1], u[2])
                for i, t in ((1, cy), (2, cz), (4, -pos * cz), (5, pos * cy)):
                    F[i] += t
                    scale[i] += abs(t)
            else:
                fh = s["passive"][0]
                for i, t in ((1, fh), (2, pos * fh)):
                    F[i] += t
                    scale[i] += abs(t)
        for g, f in s["piles"].items():
            x, y, z, n = H[g]
            if dim == 3:
                fx, fy, fz, mx, my, mz = f[:6]
                terms = [[fx], [fy], [fz], [mx, y * fz, -z * fy], [my, z * fx, -x * fz], [mz, x * fy, -y * fx]]
            else:
                fx, fy, bm = f[3], f[4], f[5]
                terms = [[fx], [fy], [bm, x * fy, -y * fx]]
            for i, t in enumerate(terms):
                F[i] += n * sum(t)
                scale[i] += n * sum(abs(v) for v in t)
        # the reports print 5 significant digits: allow 2e-4 of the summed magnitudes
        worst = max(abs(F[i] - s["load"][i]) / max(scale[i], 1.0) for i in range(len(F)))
        ok = worst <= 2e-4
        print("%-9s %-14s applied %s  sum of heads %s  worst %.1e %s" % (
            name, s["name"], " ".join("%.6g" % v for v in s["load"]),
            " ".join("%.6g" % v for v in F), worst, "ok" if ok else "FAIL"))
        if not ok:
            failed.append("%s %s equilibrium" % (name, s["name"]))


# ---- group3d: one 18 x 0.5 in steel pipe pile, 60 ft, soft clay to 20 ft, elastic subgrade below (kip, in)
L, D = 720.0, 18.0
EI, EA, ATIP = 29000.0 * 1053.2, 29000.0 * 27.49, 27.49


def lin(x, x0, x1, v0, v1):
    return v0 + (v1 - v0) * (x - x0) / (x1 - x0)


def interp(xs, ys, x):
    if x <= xs[0]:
        return ys[0]
    for i in range(1, len(xs)):
        if x <= xs[i]:
            return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1])
    return ys[-1]


def py_secant(x, y):
    """Secant modulus p/y (kip/in per in): Matlock (1970) soft clay to 20 ft with
    J = 0.5 and the average effective unit weight above x; elastic subgrade below."""
    y = max(abs(y), 1e-12)
    if x <= 240.0:
        c = lin(x, 0, 240, 0.6, 0.9) / 144
        e50 = lin(x, 0, 240, 0.01, 0.007)
        g = (0.05 + 0.005 * x / 480) / 1728
        pu = min(3 * c + g * x + 0.5 * c * x / D, 9 * c) * D
        y50 = 2.5 * e50 * D
        p = pu if y >= 8 * y50 else 0.5 * pu * (y / y50) ** (1 / 3)
        return p / y
    return lin(x, 240, 960, 0.09, 0.125) * D


def band_solve(A, b, bw):
    n = len(b)
    A = [r[:] for r in A]
    b = b[:]
    for i in range(n):
        for j in range(i + 1, min(n, i + bw + 1)):
            f = A[j][i - j + bw] / A[i][bw]
            if f == 0.0:
                continue
            for k in range(i, min(n, i + bw + 1)):
                A[j][k - j + bw] -= f * A[i][k - i + bw]
            b[j] -= f * b[i]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (b[i] - sum(A[i][k - i + bw] * x[k] for k in range(i + 1, min(n, i + bw + 1)))) / A[i][bw]
    return x


def lateral(y0, th0, N, nel, kfun):
    """Cubic beam elements with Winkler springs lumped at the nodes and the
    geometric stiffness of the axial compression N; head displacement y0 and
    slope th0 imposed, tip free. Returns the head shear and moment."""
    h, bw = L / nel, 3
    ndof = 2 * (nel + 1)
    ke = [[12, 6 * h, -12, 6 * h], [6 * h, 4 * h * h, -6 * h, 2 * h * h],
          [-12, -6 * h, 12, -6 * h], [6 * h, 2 * h * h, -6 * h, 4 * h * h]]
    kg = [[36, 3 * h, -36, 3 * h], [3 * h, 4 * h * h, -3 * h, -h * h],
          [-36, -3 * h, 36, -3 * h], [3 * h, -h * h, -3 * h, 4 * h * h]]
    y = [y0 * max(0.0, 1 - i * h / 200) for i in range(nel + 1)]
    for _ in range(200):
        A = [[0.0] * (2 * bw + 1) for _ in range(ndof)]
        for e in range(nel):
            dofs = [2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3]
            for a in range(4):
                for c in range(4):
                    A[dofs[a]][dofs[c] - dofs[a] + bw] += EI / h ** 3 * ke[a][c] - N / (30 * h) * kg[a][c]
        for i in range(nel + 1):
            A[2 * i][bw] += kfun(i * h, y[i]) * (h if 0 < i < nel else h / 2)
        fixed = {0: y0, 1: th0}
        Af = [[0.0] * (2 * bw + 1) for _ in range(ndof - 2)]
        rhs = [0.0] * (ndof - 2)
        for r in range(ndof - 2):
            i = r + 2
            for j in range(max(0, i - bw), min(ndof, i + bw + 1)):
                if j in fixed:
                    rhs[r] -= A[i][j - i + bw] * fixed[j]
                else:
                    Af[r][(j - 2) - r + bw] = A[i][j - i + bw]
        u = [y0, th0] + band_solve(Af, rhs, bw)
        ynew = [u[2 * i] for i in range(nel + 1)]
        change = max(abs(a - b) for a, b in zip(ynew, y))
        y = ynew
        if change < 1e-10:
            break
    V = sum(A[0][j + bw] * u[j] for j in range(bw + 1))
    M = sum(A[1][j - 1 + bw] * u[j] for j in range(bw + 2))
    return V, M


CLZ = [0, .01, .02, .04, .06, .08, .12, .16, .5, 10]  # driven pile in clay: movement (in)
CLT = [0, .18, .38, .79, .97, 1.0, .97, .93, .93, .93]
APZ = [r * D for r in (0, .0016, .0031, .0057, .008, .01, .02, .03, .05, .1)]  # API RP 2A clay t-z
APT = [0, .3, .5, .75, .9, 1.0, .8, .8, .8, .8]
QTIP = lin(720, 240, 960, 80, 120) / 144 * ATIP  # unplugged steel annulus
QW = [0, 1e-4, .005, .01, .05, .1, .2, .4, .8, 5.0]
QQ = [0] + [QTIP * (w / (0.05 * D)) ** 0.5 for w in QW[1:]]  # sand-type tip, exponent 1/2


def side(x, w):
    if x <= 240:
        return lin(x, 0, 240, 0.5, 0.7) / 144 * interp(CLZ, CLT, w)
    return lin(x, 240, 960, 1.2, 2.0) / 144 * interp(APZ, APT, w)


def axial_head(wt, n=4000):
    """Head movement and force for tip movement wt: dw/ds = N/EA, dN/ds = pi D t."""
    h, w, x = L / n, wt, L
    N = interp(QW, QQ, wt)
    f = lambda x, w, N: (N / EA, math.pi * D * side(x, w))
    for _ in range(n):
        k1 = f(x, w, N)
        k2 = f(x - h / 2, w + h / 2 * k1[0], N + h / 2 * k1[1])
        k3 = f(x - h / 2, w + h / 2 * k2[0], N + h / 2 * k2[1])
        k4 = f(x - h, w + h * k3[0], N + h * k3[1])
        w += h / 6 * (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0])
        N += h / 6 * (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1])
        x -= h
    return w, N


def near(what, got, want, tol, against="report", example="group3d"):
    ok = abs(got - want) <= tol * abs(want)
    print("  %-58s hand %10.4f  %s %10.4f  %+.2f%% %s" % (
        what, got, against, want, 100 * (got / want - 1), "ok" if ok else "FAIL"))
    if not ok:
        failed.append(example + " " + what)


def group3d_stiffness():
    print("group3d, pile 1 of load case 1 (report: head y 0.066635 in, rotation -2.1567E-04, axial 87.110 kip at 0.046395 in):")
    k = 1.5
    beta = (k / (4 * EI)) ** 0.25
    V, M = lateral(1.0, 0.0, 0.0, 600, lambda x, y: k)
    near("beam model vs Hetenyi fixed-head K = 4 EI beta^3 (kip/in)", V, 4 * EI * beta ** 3, 1e-3, "closed")
    near("beam model vs Hetenyi fixed-head M = 2 EI beta^2 (kip-in)", M, 2 * EI * beta ** 2, 1e-3, "closed")
    no_head = lambda x, y: 0.0 if x < 1e-9 else py_secant(x, y)
    V, M = lateral(0.066635, -2.1567e-4, 87.11, 50, no_head)
    near("lateral head force, 50 increments (kip)", V, 10.005, 0.02)
    near("lateral stiffness V/y, 50 increments (kip/in)", V / 0.066635, 10.005 / 0.066635, 0.02)
    near("head moment, 50 increments (kip-in)", M, 464.01, 0.02)
    V, M = lateral(0.066635, -2.1567e-4, 87.11, 600, py_secant)
    print("  mesh-converged (600 elements, soil reaction at the head): V %.3f kip, M %.1f kip-in" % (V, M))
    for es in (0.9, 2.5):
        b = (es / (4 * EI)) ** 0.25
        print("  Hetenyi fixed-head K with a uniform Es of %.1f kip/in2 (soft-clay secant range): %.0f kip/in" % (es, 4 * EI * b ** 3))
    lo, hi = 0.0, 0.046395
    for _ in range(50):
        m = (lo + hi) / 2
        if axial_head(m, 1000)[0] > 0.046395:
            hi = m
        else:
            lo = m
    w, N = axial_head((lo + hi) / 2)
    near("axial head force at 0.046395 in (kip)", N, 87.110, 0.01)
    near("axial secant stiffness (kip/in)", N / w, 87.110 / 0.046395, 0.01)
    print("  axial bounds EA/L = %.0f and 2EA/L = %.0f kip/in" % (EA / L, 2 * EA / L))
    for wt, want in ((1e-3, 7.79437), (1e-2, 74.5894), (5e-2, 209.802)):
        near("TABLE H load at tip movement %g in (kip)" % wt, axial_head(wt)[1], want, 0.03)


def curvefile_example():
    """The curve file of group3x3crv against the curve rules computed by
    tests/report/data/crvexpect.py (soft clay and elastic subgrade p-y
    curves, t-z and tip curves, half-increment sums), byte for byte."""
    import importlib.util, tempfile
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location(
        "crvexpect", os.path.join(here, "..", "tests", "report", "data", "crvexpect.py"))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    want = mod.fixture_example()
    got = open(os.path.join(ROOT, "group3x3crv", "expected", "group3x3crv.crv")).read()
    if got != want:
        failed.append("group3x3crv.crv differs from crvexpect.py")
    print("  group3x3crv.crv: %d lines, %s" % (got.count("\n"), "equal" if got == want else "DIFFERENT"))


def inverse(A):
    """Gauss-Jordan inverse with partial pivoting of a small dense matrix."""
    n = len(A)
    M = [list(map(float, r)) + [1.0 if i == j else 0.0 for j in range(n)] for i, r in enumerate(A)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(M[r][c]))
        M[c], M[p] = M[p], M[c]
        piv = M[c][c]
        M[c] = [v / piv for v in M[c]]
        for r in range(n):
            if r != c and M[r][c] != 0.0:
                f = M[r][c]
                M[r] = [a - f * b for a, b in zip(M[r], M[c])]
    return [r[n:] for r in M]


def stiffness_blocks(lines, n, start):
    """The n x n matrices printed from line start on in the compact results
    file: a line of the n diagonal terms, then rows 1..n (row number first)."""
    out = []
    k = start
    while k + n < len(lines):
        t = lines[k].split()
        rows = [lines[k + r].split() for r in range(1, n + 1)]
        if len(t) == n and all(len(r) == n + 1 and r[0] == str(i + 1) for i, r in enumerate(rows)):
            out.append([[float(v) for v in r[1:]] for r in rows])
            k += n + 1
        else:
            k += 1
    return out


def scaled(K, M):
    """Largest |K - M| over sqrt|K_ii K_jj|: a difference on the scale of the terms."""
    n = len(K)
    return max(abs(K[i][j] - M[i][j]) / math.sqrt(abs(K[i][i] * K[j][j])) for i in range(n) for j in range(n))


def capflex3d_stiffness():
    """capflex3d: the stiffness of each level (compact results file, 8 digits,
    pounds and inches) against the inverse of the flexibility matrix built
    here from the load-displacement rows of the six points (column j = the
    cap displacements of point j at that level divided by its load)."""
    L = open(os.path.join(ROOT, "capflex3d", "expected", "capflex3d.cmp")).read().split("\n")
    cols = {}
    for k, l in enumerate(L):
        m = re.match(r"\s+CAP FLEX\., (\d),", l)
        if m:
            j = int(m.group(1))
            for lev in (1, 2):
                v = nums(L[k + lev])
                cols[(j, lev)] = [u / v[1] for u in v[3:9]]
    start = next(k for k, l in enumerate(L) if "* PILE CAP STIFFNESS ESTIMATION *" in l)
    blocks = stiffness_blocks(L, 6, start)
    if len(blocks) != 2:
        failed.append("capflex3d: %d stiffness matrices printed, 2 expected" % len(blocks))
        return
    for lev, K in zip((1, 2), blocks):
        D = [[cols[(j, lev)][i] for j in range(1, 7)] for i in range(6)]
        d = scaled(K, inverse(D))
        ok = d <= 1e-5
        print("  capflex3d level %d: printed stiffness against the inverse of the flexibilities %.1e %s" % (
            lev, d, "ok" if ok else "FAIL"))
        if not ok:
            failed.append("capflex3d level %d stiffness" % lev)


def captarget2d_points():
    """captarget2d: at each point the computed horizontal displacement lies
    within the 1 % tolerance of its target (0.05 and 0.1 in), the vertical
    load is kept at 900 kip with no moment, and the point's stiffness matrix
    times the cap displacement gives the load at the origin in its force rows
    (the secant springs of the solved state reproduce it) within 2 % of the
    row's terms."""
    out = open(os.path.join(ROOT, "captarget2d", "expected", "captarget2d.out")).read()
    targets = re.findall(r"TARGET =\s*(\S+) IN , COMPUTED =\s*(\S+) IN", out)
    for t, c in targets:
        near("target %s in, computed" % t, float(c), float(t), 0.01, "target")
    if len(targets) != 2:
        failed.append("captarget2d: %d target lines, 2 expected" % len(targets))
    L = open(os.path.join(ROOT, "captarget2d", "expected", "captarget2d.cmp")).read().split("\n")
    points = [k for k, l in enumerate(L) if re.match(r"\s+1\s+N:", l)]
    for k in points:
        A, U = nums(L[k + 2]), nums(L[k + 4])
        K = stiffness_blocks(L, 3, k + 5)[0]
        if abs(A[0] - 900000.0) > 0.5 or A[2] != 0.0:
            failed.append("captarget2d: the vertical load is not kept")
        for i in (0, 1):
            terms = [K[i][j] * U[j] for j in range(3)]
            err = abs(sum(terms) - A[i]) / sum(abs(x) for x in terms)
            ok = err <= 0.02
            print("  captarget2d %s: row %d of K U against the load %.2e %s" % (L[k].strip(), i + 1, err, "ok" if ok else "FAIL"))
            if not ok:
                failed.append("captarget2d K U row %d" % (i + 1))



def apisand_curves():
    """TABLE N of apisand2x2: the API sand curves printed at 5 ft (dry sand,
    34 degrees) and 20 ft (36 degrees, average unit weight over the dry and
    the submerged sand), default k by the API fit, against the API RP 2A
    curve of tests/soil/data/pyref.py; deflections and reactions (kip/in) to
    the five printed digits."""
    import importlib.util
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location(
        "pyref", os.path.join(here, "..", "tests", "soil", "data", "pyref.py"))
    ref = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(ref)
    L = open(os.path.join(ROOT, "apisand2x2", "expected", "apisand2x2.ech")).read().split("\n")
    heads = [k for k, l in enumerate(L) if "P-Y CURVE COMPUTED USING API SAND CRITERIA" in l]
    nodes = ((60.0, 115.0 / 1728, 34.0), (240.0, (115.0 * 15 + 62.0 * 5) / 20 / 1728, 36.0))
    if len(heads) != 2:
        failed.append("apisand2x2 TABLE N: %d API sand curves" % len(heads))
        return
    for k, (x, gam, phi) in zip(heads, nodes):
        s = ref.ApiSand(1, True, 24.0, gam, ref.deg(phi), 0.0, x, x)
        q = next(j for j in range(k, len(L)) if "KIP/IN" in L[j]) + 1
        worst = 0.0
        for y in s.builtin():
            py, pp = nums(L[q])
            q += 1
            for got, want in ((py, y), (pp, s.p(y) / 1000)):
                worst = max(worst, abs(got - want) / max(abs(want), 1e-12) if want else abs(got))
        ok = worst <= 1e-4
        print("  apisand2x2 TABLE N at %4.0f ft: 17 points, largest relative difference %.1e %s"
              % (x / 12, worst, "ok" if ok else "FAIL"))
        if not ok:
            failed.append("apisand2x2 TABLE N at %g ft" % (x / 12))


def apisand_lateral():
    """apisand2x2, piles 1 and 2 of load case 1 (24 x 0.75 in pipe, 80 ft):
    the lateral head force and moment for the printed head deflection and
    rotation from the beam model above with API RP 2A sand springs (the
    secant of pyref.py's curve at each node; 34 degrees dry to 15 ft, the
    mean 35 at 15 ft, 36 below; no reaction at the head node on the ground)."""
    global L, EI
    import importlib.util
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location(
        "pyref", os.path.join(here, "..", "tests", "soil", "data", "pyref.py"))
    ref = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(ref)
    curves = {}

    def secant(x, y):
        if x < 1e-9:
            return 0.0
        if x not in curves:
            gam = (115.0 if x <= 180 else (115.0 * 180 + 62.0 * (x - 180)) / x) / 1728
            phi = 34.0 if x < 180 else 35.0 if x == 180 else 36.0
            curves[x] = ref.ApiSand(1, True, 24.0, gam, ref.deg(phi), 0.0, x, x)
        s, y = curves[x], abs(y)
        return (s.kz if y < 1e-14 else s.p(y) / y) / 1000

    saved = L, EI
    L, EI = 960.0, 29000.0 * 3705.5
    print("apisand2x2, load case 1 (report: head y 0.056284 in, rotation -2.6553E-04):")
    for pile, N, V, M in ((1, 183.65, 20.005, 888.38), (2, 216.35, 19.995, 888.51)):
        v, m = lateral(0.056284, -2.6553e-4, N, 80, secant)
        near("pile %d lateral head force, 80 increments (kip)" % pile, v, V, 0.02,
             example="apisand2x2")
        near("pile %d head moment, 80 increments (kip-in)" % pile, m, M, 0.02, example="apisand2x2")
    L, EI = saved



# ---- groupfactors: a 3 x 3 group of 18 in piles 3 diameters apart
def f32(x):
    import struct
    return struct.unpack("f", struct.pack("f", x))[0]


def pair(sa, st, sign):
    """Factor of a pile from one neighbour: sa, st its offsets along and across
    the movement in diameters, sign the direction of movement."""
    a, t = abs(sa), abs(st)
    side = lambda r: min(1.0, f32(0.64) * r ** f32(0.34))
    lead = lambda r: min(1.0, f32(0.70) * r ** f32(0.26))
    trail = lambda r: min(1.0, f32(0.48) * r ** f32(0.38))
    if a < f32(1e-5):
        return 1.0 if t > 5 else side(t)
    if t < f32(1e-6):
        return 1.0 if a > 8 else (lead(a) if sa * sign > 0 else trail(a))
    r = math.hypot(sa, st)
    if r > 8:
        return 1.0
    th = math.atan(t / a)
    fl = lead(r) if sa * sign >= 0 else trail(r)
    return min(1.0, math.hypot(math.sin(th) * side(r), math.cos(th) * fl))


def group_factors(H, D, along, sign):
    out = {}
    for g, h in H.items():
        f = 1.0
        for q, o in H.items():
            if q != g:
                f *= pair((h[along] - o[along]) / D, (h[3 - along] - o[3 - along]) / D, sign)
        out[g] = f
    return out


def table_rows(L, k):
    """The (P-FACTOR) column of the factor rows that follow line k."""
    rows = {}
    while "GROUP NO" not in L[k]:
        k += 1
    k += 2
    while L[k].strip():
        v = L[k].split()
        rows[int(v[0])] = float(v[1])
        k += 1
    return rows


def groupfactors_check():
    name = "groupfactors"
    d = os.path.join(ROOT, name, "expected")
    H = heads(os.path.join(d, name + ".ech"), 3)
    E = open(os.path.join(d, name + ".ech")).read().split("\n")
    D = 18.0
    k = next(k for k, l in enumerate(E) if "* TABLE K *" in l)
    ky = next(q for q in range(k, len(E)) if "ALONG Y-DIRECTION" in E[q])
    kz = next(q for q in range(k, len(E)) if "ALONG Z-DIRECTION" in E[q])
    sy = -1.0 if "(-)" in E[ky + 1] else 1.0
    sz = -1.0 if "(-)" in E[kz + 1] else 1.0
    worst = 0.0
    for rows, want in ((table_rows(E, ky), group_factors(H, D, 1, sy)),
                       (table_rows(E, kz), group_factors(H, D, 2, sz))):
        worst = max(worst, max(abs(rows[g] - want[g]) for g in want))
    ok = worst <= 6e-5
    print("%-9s TABLE K factors from the spacing: worst %.1e %s" % (name, worst, "ok" if ok else "FAIL"))
    if not ok:
        failed.append(name + " TABLE K")
    # Each result pass: the sets for the directions of the cap displacement,
    # combined with the weights |U(2)|, |U(3)| of the converged displacement
    # (the solver combines them at the start of its last iteration).
    O = open(os.path.join(d, name + ".out")).read().split("\n")
    for k, l in enumerate(O):
        if "COMBINED Y AND Z DIRECTIONS" not in l:
            continue
        rows = table_rows(O, k)
        q = next(q for q in range(k, len(O)) if "HORIZONTAL Y" in O[q] and "VERTICAL" in O[q])
        u = nums(O[q + 1])
        fy = group_factors(H, D, 1, -1.0 if u[1] < 0 else 1.0)
        fz = group_factors(H, D, 2, -1.0 if u[2] < 0 else 1.0)
        c = math.hypot(u[1], u[2])
        want = {g: math.hypot(fy[g] * u[1] / c, fz[g] * u[2] / c) for g in fy}
        worst = max(abs(rows[g] - want[g]) for g in want)
        ok = worst <= 2e-4
        print("%-9s combined factors, cap at Y %.5g Z %.5g in: worst %.1e %s" % (
            name, u[1], u[2], worst, "ok" if ok else "FAIL"))
        if not ok:
            failed.append(name + " combined factors")


def flexcap3d_checks():
    """The pile heads of the flexible cap: equilibrium with the input's loads,
    then pile 2's axial force and pile 3's lateral force and moment (load
    case 1) from the bar and beam models of group3d (same pile, same soil)."""
    d = os.path.join(ROOT, "flexcap3d", "expected")
    H = heads(os.path.join(d, "flexcap3d.ech"), 3)
    # The case loads of flexcap3d.inp (record order X, Y, moment Z, Z, moment Y, moment X;
    # the names of the fields follow the nine values of the record).
    cl = [nums(" ".join(l.split()[:6])) for l in open(os.path.join(ROOT, "flexcap3d", "flexcap3d.inp"))
          if re.match(r"^1200000 ", l)]
    loads = [[c[0], c[1], c[3], c[5], c[4], c[2]] for c in cl]
    L_ = open(os.path.join(d, "flexcap3d.out")).read().split("\n")
    tables = []
    for k, l in enumerate(L_):
        if l.startswith(" PILE HEADS UNDER THE FLEXIBLE CAP"):
            rows, q = {}, k + 3
            while L_[q].strip():
                v = nums(L_[q])
                rows[int(v[0])] = v[1:]
                q += 1
            tables.append(rows)
    if len(tables) != len(loads):
        failed.append("flexcap3d: %d pile-head tables for %d cases" % (len(tables), len(loads)))
        return
    for c, (rows, P) in enumerate(zip(tables, loads)):
        F, scale = [0.0] * 6, [0.0] * 6
        for g, v in rows.items():
            x, y, z, _ = H[g]
            fx, fy, fz, mx, my, mz = v[6:12]
            terms = [[fx], [fy], [fz], [mx, y * fz, -z * fy], [my, z * fx, -x * fz], [mz, x * fy, -y * fx]]
            for i, t in enumerate(terms):
                F[i] += sum(t)
                scale[i] += sum(abs(w) for w in t)
        # the forces act on the cap: with the applied load they sum to zero
        worst = max(abs(F[i] + P[i]) / max(scale[i], 1.0) for i in range(6))
        ok = worst <= 2e-5
        print("flexcap3d load case %d  applied %s  piles on the cap %s  worst %.1e %s" % (
            c + 1, " ".join("%.6g" % v for v in P), " ".join("%.6g" % v for v in F), worst,
            "ok" if ok else "FAIL"))
        if not ok:
            failed.append("flexcap3d load case %d equilibrium" % (c + 1))
    p2, p3 = tables[0][2], tables[0][3]
    print("flexcap3d, load case 1 (report: pile 2 settles %.6f in under %.3f kip; pile 3 moves %.6f in, "
          "rotates %.5E, %.3f kip and %.2f kip-in on the cap):" % (
              p2[0], -p2[6] / 1000, p3[1], p3[5], p3[7] / 1000, p3[11] / 1000))
    lo, hi = 0.0, p2[0]
    for _ in range(50):
        m = (lo + hi) / 2
        if axial_head(m, 1000)[0] > p2[0]:
            hi = m
        else:
            lo = m
    near("pile 2 axial head force (kip)", axial_head((lo + hi) / 2)[1], -p2[6] / 1000, 0.03,
         example="flexcap3d")
    no_head = lambda x, y: 0.0 if x < 1e-9 else py_secant(x, y)
    V, M = lateral(p3[1], p3[5], -p3[6] / 1000, 50, no_head)
    near("pile 3 lateral head force, 50 increments (kip)", V, -p3[7] / 1000, 0.02, example="flexcap3d")
    near("pile 3 head moment, 50 increments (kip-in)", M, -p3[11] / 1000, 0.02, example="flexcap3d")


def pointdef(name):
    """The point blocks of TABLE L: the loads there are the origin loads moved to
    the point (M - r x F) and the displacement there is the origin's carried by
    the rigid cap (u + theta x r)."""
    d = os.path.join(ROOT, name, "expected")
    for s in solves(os.path.join(d, name + ".out"), 3):
        if "point" not in s:
            continue
        x, y, z = (12 * v for v in s["point"])
        P, U = s["load"], s["disp"]
        want_l = P[:3] + [P[3] - y * P[2] + z * P[1], P[4] - z * P[0] + x * P[2], P[5] - x * P[1] + y * P[0]]
        want_d = [U[0] - y * U[5] + z * U[4], U[1] - z * U[3] + x * U[5], U[2] - x * U[4] + y * U[3]] + U[3:]
        scale_l = max(abs(v) for v in P) * max(abs(x), abs(y), abs(z), 1.0)
        scale_d = max(abs(v) for v in want_d)
        worst = max(max(abs(a - b) / scale_l for a, b in zip(s["pload"], want_l)),
                    max(abs(a - b) / scale_d for a, b in zip(s["pdisp"], want_d)))
        ok = worst <= 2e-4
        print("%-9s %-14s point loads %s  point displacement %s  worst %.1e %s" % (
            name, s["name"], " ".join("%.6g" % v for v in s["pload"]),
            " ".join("%.6g" % v for v in s["pdisp"]), worst, "ok" if ok else "FAIL"))
        if not ok:
            failed.append("%s %s point of definition" % (name, s["name"]))


def embedded3d_passive():
    """The passive force on the cap of embedded3d, every load case: the soil
    reaction p of the cap's own Matlock (1970) soft-clay curve (width b = the
    equivalent diameter, 144 in; J = 0.5; c, e50 and the unit weight linear over
    the layer from the ground surface at X = -36 in to X = 240 in) at the pile
    heads (X = 0, depth 36 in) for the horizontal cap displacement, spread as a
    triangle over the embedded 36 in (the cap is 48 in thick): F = p h / 2,
    acting h/3 = 12 in above the cap bottom, split between Y and Z in proportion
    to |UY| : |UZ|. The printed values are those of the last iteration, so the
    comparison with the converged displacement allows 1 %."""
    d = os.path.join(ROOT, "embedded3d", "expected")
    b, h, top, bot = 144.0, 36.0, -36.0, 240.0
    c = lin(0, top, bot, 600, 900) / 144
    e50 = lin(0, top, bot, 0.01, 0.007)
    gavg = (50 + lin(0, top, bot, 50, 55)) / 2 / 1728
    pu = min(3 * c + gavg * h + 0.5 * c * h / b, 9 * c) * b
    y50 = 2.5 * e50 * b
    for s in solves(os.path.join(d, "embedded3d.out"), 3):
        uy, uz = s["disp"][1], s["disp"][2]
        y = math.hypot(uy, uz)
        p = pu if y >= 8 * y50 else 0.5 * pu * (y / y50) ** (1 / 3)
        F = 0.5 * p * h / 1000
        sy = abs(uy) / (abs(uy) + abs(uz))
        for what, hand, rep, tol in (("force along Y (kip)", F * sy, s["passive"][0], 0.01 * F),
                                     ("force along Z (kip)", F * (1 - sy), s["passive"][1], 0.01 * F),
                                     ("position of the resultant (ft)", -h / 3 / 12, s["passive"][2],
                                      1e-5)):
            ok = abs(hand - rep) <= tol
            print("  embedded3d %-14s passive %-31s hand %10.4f  report %10.4f %s" % (
                s["name"], what, hand, rep, "ok" if ok else "FAIL"))
            if not ok:
                failed.append("embedded3d %s passive %s" % (s["name"], what))


for name, dim in (("group3d", 3), ("group3x3", 3), ("group2d", 2), ("group3x3crv", 3),
                  ("capflex3d", 3), ("captarget2d", 2), ("apisand2x2", 3), ("groupfactors", 3),
                  ("pointdef3d", 3), ("embedded3d", 3)):
    equilibrium(name, dim)
pointdef("pointdef3d")
embedded3d_passive()
group3d_stiffness()
curvefile_example()
capflex3d_stiffness()
captarget2d_points()
apisand_curves()
apisand_lateral()
groupfactors_check()
flexcap3d_checks()
print("all checks pass" if not failed else "FAILED: " + "; ".join(failed))
sys.exit(1 if failed else 0)
