# Writes the opening video's drawings into dir: one SVG per picture of the two
# children's sheets (cut at its box, as the app shows them), one per letter of the
# title, and the 90 frames (3 s at 30 fps) that lay those pictures out.
# Inputs: the paper filters, the girl's sheet, the boy's sheet, then the stage; the stage
# is written as bg.svg. The filters are copied into every drawing, since librsvg does not
# follow a filter into another file. Pictures are rendered once and frames only move them,
# which keeps the build quick.

function clamp(v) { return v < 0 ? 0 : (v > 1 ? 1 : v) }
function prog(f, a, b) { return clamp((f - a) / (b - a)) }
function back(p,  c) { c = 1.70158; p -= 1; return 1 + (c + 1) * p * p * p + c * p * p }
function smooth(p) { return p * p * (3 - 2 * p) }
function write(name, text,  file) { file = dir "/" name; printf "%s", text > file; close(file) }

BEGIN {
  head = "<svg xmlns=\"http://www.w3.org/2000/svg\" stroke-linecap=\"round\" stroke-linejoin=\"round\""
  style = "<style>.cut{filter:url(#cut)} text{font-family:Andika;font-weight:bold;paint-order:stroke}</style>\n"
  # The title: letter, centre x, font size, colour. "and" is smaller and quieter.
  n = split("T 167.7 88 #e2503f|a 218.7 88 #f59b30|v 270.2 88 #6db84e|o 319.9 88 #2f8fc4|a 387.4 58 #35507a|n 423.4 58 #35507a|d 459.7 58 #35507a|M 542.4 88 #8a5fb0|i 596.9 88 #e2503f|p 637.8 88 #f59b30", rows, "|")
  split("-5 3 -3 4 -2 3 -3 4 -4 3", tilt, " ")
  for (i = 1; i <= n; i++) {
    split(rows[i], c, " ")
    lx[i] = c[2]; ly[i] = c[3] > 60 ? 120 : 132
    letter[i] = sprintf("%s viewBox=\"%.1f 40 100 135\" width=\"240\" height=\"324\">\n%s@DEFS@<text class=\"cut\" x=\"%.1f\" y=\"150\" text-anchor=\"middle\" font-size=\"%d\" fill=\"%s\" stroke=\"#fff8ea\" stroke-width=\"%d\">%s</text>\n</svg>\n", head, c[2] - 50, style, c[2], c[3], c[4], c[3] > 60 ? 13 : 10, c[1])
  }
}

FNR == 1 { file++ }
file == 1 {
  if ($0 ~ /<defs>/) indefs = 1
  if (indefs) defs = defs $0 "\n"
  if ($0 ~ /<\/defs>/) indefs = 0
  next
}
file == 4 {
  if ($0 ~ /<style>/) { gsub(/url\(paper\.svg#cut\)/, "url(#cut)"); stage = stage $0 "\n" defs; next }
  stage = stage $0 "\n"
  next
}

FNR == 1 { sheet = file - 1 }
/^  <g id="[^"]*_agkona_/ { skipping = 1; next }
skipping { if ($0 ~ /^  <\/g>/) skipping = 0; next }
match($0, /^  <g id="[^"]*"/) {
  id = substr($0, RSTART + 9, RLENGTH - 10)
  match($0, /data-box="[^"]*"/); split(substr($0, RSTART + 10, RLENGTH - 11), b, " ")
  k = sheet "_" (++count[sheet])
  name[k] = id; block = $0 "\n"; lidded = $0 ~ /display="none"/
  next
}
id != "" {
  block = block $0 "\n"
  if ($0 !~ /^  <\/g>/) next
  sub(/ display="none"/, "", block)
  write("s" k ".svg", sprintf("%s viewBox=\"%s %s %s %s\" width=\"%d\" height=\"%d\">\n%s%s%s</svg>\n", head, b[1], b[2], b[3], b[4], b[3] * 2, b[4] * 2, style, defs, block))
  pic[sheet] = pic[sheet] sprintf("<g transform=\"@%s@\" opacity=\"%s\"><image href=\"s%s.png\" x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"/></g>\n", id, lidded ? "@" id "op@" : "1", k, b[1], b[2], b[3], b[4])
  id = ""
}

END {
  write("bg.svg", stage)
  for (i = 1; i <= n; i++) { t = letter[i]; sub(/@DEFS@/, defs, t); write("l" i ".svg", t) }
  pi = atan2(0, -1)
  for (f = 0; f < 90; f++) {
    p = smooth(prog(f, 0, 8))
    out = head " viewBox=\"0 0 800 450\">\n<rect x=\"-10\" y=\"-10\" width=\"820\" height=\"470\" fill=\"#fff\"/>\n"
    out = out sprintf("<image href=\"bg.png\" width=\"800\" height=\"450\" opacity=\"%.3f\" transform=\"translate(400 230) scale(%.4f) translate(-400 -230)\"/>\n", p, 0.94 + 0.06 * p)

    # The children hop up from the stage's lower edge, each with a little turn as it lands.
    out = out "<clipPath id=\"stage\"><rect x=\"124\" y=\"-10\" width=\"557\" height=\"440\" rx=\"40\"/></clipPath>\n<g clip-path=\"url(#stage)\">\n"
    pg = prog(f, 6, 22); pb = prog(f, 11, 27)
    out = out sprintf("<g transform=\"translate(255 %.2f) rotate(%.2f 0 121) scale(0.85)\">\n%s</g>\n", 295 + 320 * (1 - back(pg)), -12 * (1 - pg), pic[1])
    out = out sprintf("<g transform=\"translate(560 %.2f) rotate(%.2f 0 124) scale(0.85)\">\n%s</g>\n", 293 + 320 * (1 - back(pb)), 12 * (1 - pb), pic[2])
    out = out "</g>\n"

    # Tavo waves with her left arm, Mip answers with his right; each blinks once.
    wg = smooth(prog(f, 34, 42)) * (1 - smooth(prog(f, 74, 82)))
    wb = smooth(prog(f, 40, 48)) * (1 - smooth(prog(f, 76, 84)))
    gsub(/@common_girl_arm_left\.png@/, sprintf("rotate(%.2f -18 -12)", wg * (75 + 12 * sin((f - 34) * 2 * pi / 10))), out)
    gsub(/@common_boy_arm_right\.png@/, sprintf("rotate(%.2f 14 7)", wb * (-75 - 12 * sin((f - 40) * 2 * pi / 10))), out)
    gsub(/@common_girl_eyes\.pngop@/, f >= 58 && f <= 60 ? 1 : 0, out)
    gsub(/@common_boy_eyes\.pngop@/, f >= 66 && f <= 68 ? 1 : 0, out)
    gsub(/@[^@"]*@/, "translate(0 0)", out)

    # The letters are stuck on one after another, each popping a little past its size.
    for (i = 1; i <= n; i++) {
      pl = prog(f, 23 + 3 * i, 33 + 3 * i)
      if (pl == 0) continue
      out = out sprintf("<image href=\"l%d.png\" x=\"%.1f\" y=\"40\" width=\"100\" height=\"135\" transform=\"translate(%.1f %d) rotate(%.2f) scale(%.4f) translate(%.1f %d)\"/>\n", i, lx[i] - 50, lx[i], ly[i], tilt[i] * pl + 20 * (1 - pl), back(pl), -lx[i], -ly[i])
    }
    out = out sprintf("<rect x=\"-10\" y=\"-10\" width=\"820\" height=\"470\" fill=\"#fff\" opacity=\"%.3f\"/>\n</svg>\n", smooth(prog(f, 80, 89)))
    write(sprintf("f%03d.svg", f), out)
  }
}
