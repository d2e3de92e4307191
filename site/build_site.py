#!/usr/bin/env python3
"""Builds the maker's static site: the four more-information pages from one
source, the more-apps page, the information file and the banner icon.

    build_site.py --src site --out DIR --base https://host
"""
import argparse
import json
import pathlib
import shutil
import subprocess

# The store words of the more-information pages, and how each page names its store.
STORES = {
    "amazon": ("the Amazon Appstore", "If your child enjoys the app, a review in the Amazon Appstore helps other parents find it."),
    "googleplay": ("Google Play", "If your child enjoys the app, a review on Google Play helps other parents find it."),
    "samsung": ("the Galaxy Store", "If your child enjoys the app, a review in the Galaxy Store helps other parents find it."),
    "itunes": ("the App Store", "If your child enjoys the app, a review in the App Store helps other parents find it."),
}
ICON = "tavoandmip-icon.png"


def fill(template, values):
    for key, value in values.items():
        template = template.replace("{{" + key + "}}", value)
    if "{{" in template:
        raise SystemExit("unfilled placeholder in page: " + template[template.index("{{"):][:40])
    return template


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    # Unchanged files keep their time, so nothing downstream rebuilds.
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--base", required=True, help="the site's own address, https://host")
    args = ap.parse_args()
    src, out, base = args.src, args.out, args.base.rstrip("/")
    if not base.startswith("https://"):
        raise SystemExit("--base must be an https address")

    moreinfo = (src / "src" / "moreinfo.html").read_text(encoding="utf-8")
    for word, (name, line) in STORES.items():
        write(out / f"moreinfo-{word}.html", fill(moreinfo, {"store_name": name, "store_line": line}))
    write(out / "style.css", (src / "src" / "style.css").read_text(encoding="utf-8"))
    write(out / "more-apps" / "index.html", fill((src / "src" / "more-apps.html").read_text(encoding="utf-8"), {}))

    entry = {"more_apps_icon": f"{base}/more-apps/{ICON}", "more_apps_url": f"{base}/more-apps/index.html"}
    info = {"tavoandmip": {store: dict(entry) for store in ("amazon", "googleplay", "ios")}}
    write(out / "more-apps" / "appinfo.txt", json.dumps(info, indent=2) + "\n")

    icon = out / "more-apps" / ICON
    subprocess.run(["rsvg-convert", "--width", "300", "--height", "300", "--output", str(icon) + ".tmp",
                    str(src / "art" / "banner-icon.svg")], check=True)
    shutil.move(str(icon) + ".tmp", icon)


if __name__ == "__main__":
    main()
