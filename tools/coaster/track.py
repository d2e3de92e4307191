#!/usr/bin/env python3
"""The roller coaster's ride, one curve for the cars and the rail.

The ride is a Hermite curve through the course's landmarks (place and
heading), sampled once a frame with the spacing a car would have: slow at
the tops, fast in the dips. The same samples give the level's track table
and the rail painted on the fair's background, so the cars sit on the rail.

    track.py table   > src/levels/theme_park/coaster_track.inc
    track.py rail    (prints the SVG paths of the rail and its posts)
"""
import math
import sys

# (entry, x, y, heading in degrees clockwise) in pixels of the 800 x 404 picture.
LANDMARKS = [
    (1, -70, 222, -16),
    (36, 44, 199, 0),
    (60, 159, 279, 53),
    (73, 294, 339, 0),
    (91, 414, 262, -90),
    (114, 342, 205, -180),
    (115, 339, 205, 179),
    (131, 267, 273, 92),
    (139, 359, 369, 1),
    (150, 503, 312, -52),
    (154, 521, 284, -57),
    (175, 599, 244, 0),
    (190, 687, 294, 45),
    (202, 848, 349, 0),
]
RIDE = 202


def hermite(p0, p1, t0, t1, s):
    h00 = 2 * s**3 - 3 * s**2 + 1
    h10 = s**3 - 2 * s**2 + s
    h01 = -2 * s**3 + 3 * s**2
    h11 = s**3 - s**2
    return (h00 * p0[0] + h10 * t0[0] + h01 * p1[0] + h11 * t1[0],
            h00 * p0[1] + h10 * t0[1] + h01 * p1[1] + h11 * t1[1])


def segment(a, b, samples=400):
    """Dense points of the curve from landmark a to landmark b."""
    (_, x0, y0, r0), (_, x1, y1, r1) = a, b
    chord = math.hypot(x1 - x0, y1 - y0)
    # Tangents a little longer than the chord where the course turns, so a
    # quarter turn comes out as a round arc.
    turn = abs(((r1 - r0) + 180) % 360 - 180)
    k = chord * (1 + 0.12 * turn / 90)
    t0 = (k * math.cos(math.radians(r0)), k * math.sin(math.radians(r0)))
    t1 = (k * math.cos(math.radians(r1)), k * math.sin(math.radians(r1)))
    return [hermite((x0, y0), (x1, y1), t0, t1, i / samples) for i in range(samples + 1)]


def speed(y):
    # Faster the lower the car runs, as if it rolled; never quite still.
    return (max(y - 196, 0) + 1.5) ** 0.8


def ride():
    """The 202 entries (x, y, rotation)."""
    out = []
    for a, b in zip(LANDMARKS, LANDMARKS[1:]):
        pts = segment(a, b)
        # Arc length weighted by the time the car spends on each bit.
        times = [0.0]
        for p, q in zip(pts, pts[1:]):
            d = math.hypot(q[0] - p[0], q[1] - p[1])
            times.append(times[-1] + d / speed((p[1] + q[1]) / 2))
        steps = b[0] - a[0]
        j = 0
        for i in range(steps):
            target = times[-1] * i / steps
            while times[j + 1] < target:
                j += 1
            p, q = pts[j], pts[j + 1]
            f = 0 if times[j + 1] == times[j] else (target - times[j]) / (times[j + 1] - times[j])
            x, y = p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f
            if i == 0:
                out.append((a[1], a[2], a[3]))
            else:
                rot = math.degrees(math.atan2(q[1] - p[1], q[0] - p[0]))
                out.append((round(x), round(y), round(rot)))
    last = LANDMARKS[-1]
    out.append((last[1], last[2], last[3]))
    assert len(out) == RIDE
    return out


def check(entries):
    gaps = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(entries, entries[1:])]
    for i, (x, y, r) in enumerate(entries, 1):
        assert -70 <= x <= 848 and 199 <= y <= 369, (i, x, y)
        assert -180 <= r <= 179, (i, r)
        if abs(r) > 90:
            assert 92 <= i <= 131, (i, r)
    return min(gaps), max(gaps)


def table(entries):
    print("// Made by tools/coaster/track.py: the ride, one entry a frame, in pixels")
    print("// of the background picture (x, y, rotation).")
    for n, (x, y, r) in enumerate(entries, 1):
        print(f"{{{x}, {y}, {r}}},  // {n}" if n % 10 == 0 or n == 1 else f"{{{x}, {y}, {r}}},")


def rail(entries, offset=3.5):
    """The rail runs under the wheels: each point moved down the car's own y."""
    under = []
    for x, y, r in entries:
        a = math.radians(r)
        under.append((x - math.sin(a) * offset, y + math.cos(a) * offset))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in under)
    print(d)


if __name__ == "__main__":
    entries = ride()
    lo, hi = check(entries)
    what = sys.argv[1] if len(sys.argv) > 1 else "check"
    if what == "table":
        table(entries)
    elif what == "rail":
        rail(entries)
    else:
        print(f"steps {lo:.1f} .. {hi:.1f} pixels")
