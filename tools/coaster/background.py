#!/usr/bin/env python3
"""Paints the fair behind the tent and the ground before it, with the coaster's
rail drawn from the ride of track.py, so the cars run on it.

    background.py   (rewrites art/theme_park/myImages/background.svg)
"""
import math, os, random, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import track
random.seed(11)
ride = track.ride()

def under(entries, off):
    pts = []
    for x, y, r in entries:
        a = math.radians(r)
        pts.append((x - math.sin(a) * off, y + math.cos(a) * off))
    return pts

def path(pts):
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)

# The rail: under the wheels of the cars.
rail = under(ride, 3.5)
rail2 = under(ride, 8.5)
out = []
W, H = 800, 404
out.append(f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -10 {W+20} {H+230}" stroke-linecap="round" stroke-linejoin="round">
  <!-- The fair at night behind the tent, and the ground in front of it. The roller coaster's rail runs
       under the wheels of the cars: it is drawn from the same ride that the level's track table holds
       (tools/coaster/track.py), 3.5 pixels under each frame's point along the car's own down. -->
  <style>.cut{{filter:url(../../paper.svg#cut)}}</style>
  <defs>
    <linearGradient id="nightSky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#23325e"/><stop offset=".6" stop-color="#3a4c85"/><stop offset="1" stop-color="#6a6aa8"/></linearGradient>
    <radialGradient id="lampGlow"><stop offset="0" stop-color="#ffe9a0" stop-opacity=".9"/><stop offset="1" stop-color="#ffe9a0" stop-opacity="0"/></radialGradient>
  </defs>
  <g id="park_background.jpg" data-box="0 0 {W} {H}" data-tile="true">
    <rect x="-10" y="-10" width="{W+20}" height="{H+20}" fill="url(#nightSky)"/>''')
# stars
for i in range(70):
    x = random.uniform(0, W); y = random.uniform(4, 250)
    r = random.choice([0.9, 1.1, 1.4, 1.8])
    op = random.uniform(0.5, 0.95)
    out.append(f'    <circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#fff8ea" opacity="{op:.2f}"/>')
for x, y in [(90, 40), (640, 60), (520, 28), (300, 90), (760, 150), (180, 130)]:
    out.append(f'    <path d="M{x} {y-6}L{x+1.6} {y-1.6}L{x+6} {y}L{x+1.6} {y+1.6}L{x} {y+6}L{x-1.6} {y+1.6}L{x-6} {y}L{x-1.6} {y-1.6}Z" fill="#fff3c4"/>')
# far hills and trees
out.append('    <path class="cut" d="M-10 300Q60 262 140 286Q220 250 320 280Q420 246 520 276Q620 240 720 272Q770 258 810 266V414H-10Z" fill="#2d4a78"/>')
out.append('    <path class="cut" d="M-10 330Q80 300 170 322Q260 296 360 318Q460 292 560 316Q660 292 740 314Q780 304 810 308V414H-10Z" fill="#27606a"/>')
# a Ferris wheel far off on the right
cx, cy, R = 690, 236, 70
spokes = "".join(f'M{cx} {cy}L{cx+R*math.cos(a):.1f} {cy+R*math.sin(a):.1f}' for a in [i*math.pi/6 for i in range(12)])
out.append(f'    <g opacity=".85"><path d="M{cx-40} 330L{cx} {cy}L{cx+40} 330" fill="none" stroke="#8a5fb0" stroke-width="7"/>')
out.append(f'      <circle cx="{cx}" cy="{cy}" r="{R}" fill="none" stroke="#b48ad6" stroke-width="5"/><path d="{spokes}" stroke="#b48ad6" stroke-width="2.5"/>')
for i in range(12):
    a = i * math.pi / 6
    gx, gy = cx + R * math.cos(a), cy + R * math.sin(a)
    col = ["#e2503f", "#f7c433", "#3bb3a6", "#f08f80"][i % 4]
    out.append(f'      <path d="M{gx-8:.1f} {gy+2:.1f}h16v9q0 5-5 5h-6q-5 0-5-5z" fill="{col}"/><circle cx="{gx:.1f}" cy="{gy:.1f}" r="2.6" fill="#fff3c4"/>')
out.append(f'      <circle cx="{cx}" cy="{cy}" r="7" fill="#f7c433"/></g>')
# little tents far off
for x, col in [(40, "#e2503f"), (470, "#3bb3a6"), (560, "#f59b30")]:
    out.append(f'    <path class="cut" d="M{x-30} 352L{x} 318L{x+30} 352Z" fill="{col}"/><path class="cut" d="M{x-26} 352h52v22h-52z" fill="#fff8ea"/><path d="M{x} 318v-10l9 4-9 4" fill="#f7c433"/>')
# supports of the coaster: posts from the rail to the ground, with braces
posts = []
for i in range(0, len(rail2), 6):
    x, y = rail2[i]
    r = ride[i][2]
    if abs(r) > 80 or x < 2 or x > 798:
        continue
    posts.append((x, y))
braces = []
for (x1, y1), (x2, y2) in zip(posts, posts[1:]):
    if abs(x2 - x1) < 60:
        ym = max(y1, y2) + 20
        braces.append(f'M{x1:.1f} {ym:.1f}L{x2:.1f} {H+4}M{x2:.1f} {ym:.1f}L{x1:.1f} {H+4}')
out.append(f'    <path d="{"".join(braces)}" fill="none" stroke="#7b4a2a" stroke-width="2.2" opacity=".8"/>')
out.append('    <path d="' + "".join(f'M{x:.1f} {y:.1f}V{H+4}' for x, y in posts) + '" fill="none" stroke="#8f5a32" stroke-width="5"/>')
# loop supports: the loop stands on two legs
out.append('    <path d="M300 404L330 300M390 404L360 300" fill="none" stroke="#8f5a32" stroke-width="6"/>')
# rails
out.append(f'    <path d="{path(rail2)}" fill="none" stroke="#6d2d26" stroke-width="5"/>')
out.append(f'    <path d="{path(rail)}" fill="none" stroke="#c8463a" stroke-width="6"/>')
out.append(f'    <path d="{path(under(ride, 1.6))}" fill="none" stroke="#f59384" stroke-width="1.8"/>')
# lamp posts with glows
for x in [120, 250, 430, 600, 760]:
    out.append(f'    <circle cx="{x}" cy="352" r="20" fill="url(#lampGlow)"/><path d="M{x-2} 356h4v48h-4z" fill="#35507a"/><circle cx="{x}" cy="352" r="6" fill="#ffe9a0"/>')
out.append('  </g>')
# ground: grass verge on top, then the sandy plaza, drawn in picture pixels 435 x 177
gw, gh, gy0 = 435, 177, H + 30
out.append(f'  <g id="park_ground.jpg" data-box="0 {gy0} {gw} {gh}" data-tile="true">')
out.append(f'    <rect x="-10" y="{gy0-10}" width="{gw+20}" height="{gh+20}" fill="#d7b877"/>')
# grass verge with scalloped edge
sc = "".join(f'Q{x+12} {gy0-4} {x+24} {gy0+4}' for x in range(-12, gw+12, 24))
out.append(f'    <path class="cut" d="M-12 {gy0+4}{sc}V{gy0+24}H-12Z" fill="#3f8a55"/>')
out.append(f'    <path d="M-12 {gy0+22}H{gw+12}V{gy0+30}H-12Z" fill="#2f7d4f"/>')
# plaza: soft bands and pebbles
out.append(f'    <path d="M-10 {gy0+60}Q200 {gy0+52} {gw+10} {gy0+62}V{gy0+gh+10}H-10Z" fill="#e4c78a"/>')
out.append(f'    <path d="M-10 {gy0+110}Q220 {gy0+102} {gw+10} {gy0+112}V{gy0+gh+10}H-10Z" fill="#ecd49c"/>')
for i in range(60):
    x = random.uniform(0, gw); y = random.uniform(gy0 + 36, gy0 + gh - 4)
    out.append(f'    <ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{random.uniform(1.2,2.6):.1f}" ry="{random.uniform(0.8,1.6):.1f}" fill="#b8955a" opacity=".55"/>')
# confetti of the fair on the ground
for i in range(16):
    x = random.uniform(10, gw - 10); y = random.uniform(gy0 + 44, gy0 + gh - 10)
    col = random.choice(["#e2503f", "#f7c433", "#3bb3a6", "#8a5fb0", "#f08f80"])
    out.append(f'    <rect x="{x:.1f}" y="{y:.1f}" width="4" height="2.4" rx="1" fill="{col}" transform="rotate({random.uniform(0,180):.0f} {x:.1f} {y:.1f})"/>')
out.append('  </g>')
out.append('</svg>')
open(os.path.join(HERE, '..', '..', 'art', 'theme_park', 'myImages', 'background.svg'), 'w').write("\n".join(out) + "\n")
