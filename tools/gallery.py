#!/usr/bin/env python3
"""Makes the gallery: every scene of every built program as a picture, in one static HTML page.

Each program's scenes come from tests/scenes/PROGRAM.scenes, the same steps its tests play. The
program runs headless with those steps and a snapshot at the end of each scene; the page shows the
snapshots grouped by program, each with what led there and what it shows. Programs not built are
left out. A scene that fails to render is listed as failed with the reason, and the command exits
non-zero.
"""

import argparse
import html
import os
import subprocess
import sys
import tempfile

PROGRAMS = [
    ("firstoval", "Firstoval", "The starter window: one ellipse outline."),
    ("strokeswatch", "Strokeswatch", "Pens: width, colour, hatch, dashes, caps, joins, alignment."),
    ("antmarch", "Antmarch", "A dashed rectangle whose dashes crawl on a timer."),
    ("fillswatch", "Fillswatch", "Brushes: solid, hatch, linear gradients, textures."),
    ("radiashade", "Radiashade", "A tiled triangle path gradient."),
    ("typeslate", "Typeslate", "Text: brushes, directions, layout, fonts and rendering hints."),
    ("unitscale", "Unitscale", "Page unit points under a changing page scale."),
    ("phototune", "Phototune", "Opening, mirroring, turning and recolouring an image."),
    ("contourbend", "Contourbend", "The outline path of a word, widened, flattened, rotated and warped."),
    ("hitprobe", "Hitprobe", "Hit tests against the inside and the outline of a text path."),
    ("figureline", "Figureline", "A V shape as separate lines, as one path, and filled."),
    ("coordshift", "Coordshift", "Points mapped through a scaling matrix."),
    ("ovalrace", "Ovalrace", "Ten thousand ellipses with GDI and with GDI+."),
    ("hellowin", "Hellowin", "Example: a textbook Win32 + GDI+ program built through the kit."),
    ("zoomview", "Zoomview", "Example: a small picture scaled with each interpolation mode; File > Save writes it as a PNG."),
    ("textframe", "Textframe", "Example: one sentence trimmed six ways in small boxes, measured, and aligned by key."),
    ("backbuffer", "Backbuffer", "Example: a bouncing ball drawn into a memory DC and copied with BitBlt."),
    ("turnpetal", "Turnpetal", "Example: petals turned with the world transform, Save/Restore and a container."),
    ("shapegallery", "Shapegallery", "Example: shapes, compound pens, arrow caps, blended and path gradients."),
    ("regionclip", "Regionclip", "Example: regions combined from two ellipses, and a drawing clipped to an ellipse."),
    ("pinwheel", "Pinwheel", "Example: a pinwheel turned about the window's centre on a timer, double-buffered through a memory DC."),
]


def parse_scenes(path):
    """Returns (header steps, [scene dicts]) of a .scenes file."""
    header, scenes = [], []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("scene "):
                fields = [x.strip() for x in line[6:].split("|")]
                fields += [""] * (4 - len(fields))
                scenes.append({"id": fields[0], "how": fields[1], "what": fields[2],
                               "blank": fields[3] == "blank", "steps": []})
            elif not scenes:
                header.append(line)
            else:
                scenes[-1]["steps"].append(line)
    return header, scenes


def is_blank(path):
    """True when every pixel of the picture has the same colour (ImageMagick counts the colours)."""
    done = subprocess.run(["identify", "-format", "%k", path], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise ValueError(done.stderr.strip() or "identify failed")
    return done.stdout.strip() == "1"


def mark_clicks(scenes, trace, out):
    """Gives each scene the clicks of its own steps, from the trace: where, which button, and
    whether the program answered with a sound (a hit)."""
    by_file = {os.path.join(out, scene["file"]): scene for scene in scenes}
    clicks = []
    for line in trace:
        words = line.split()
        if line.startswith("step click ") and len(words) == 5:
            clicks.append({"button": words[2], "x": int(words[3]), "y": int(words[4]), "hit": False})
        elif line.startswith("beep ") and clicks:
            clicks[-1]["hit"] = True
        elif line.startswith("snapshot ") and line[9:] in by_file:
            scene = by_file[line[9:]]
            scene["clicks"] = clicks
            clicks = []


def image_size(path):
    done = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, timeout=60)
    w, h = done.stdout.split()
    return int(w), int(h)


def in_workdir(step, workdir):
    """A script names the files it opens relative to its own folder; the gallery writes its scripts
    elsewhere, so such names are made absolute in the programs' working folder."""
    if step.startswith("dialog open ") and not step[len("dialog open "):].startswith("/"):
        return "dialog open " + os.path.join(workdir, step[len("dialog open "):])
    return step


def run_program(exe, script_text, workdir, timeout):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "script.txt")
        trace = os.path.join(tmp, "trace.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(script_text)
        env = dict(os.environ, WIN32_BACKEND="headless", WIN32_SCRIPT=script, WIN32_TRACE=trace)
        env.pop("GDIPLUS_FAIL_STARTUP", None)
        try:
            done = subprocess.run([exe], cwd=workdir, env=env, capture_output=True, text=True, timeout=timeout)
            code, err = done.returncode, done.stderr
        except subprocess.TimeoutExpired:
            code, err = -1, "timed out after %d s" % timeout
        lines = open(trace, encoding="utf-8").read().splitlines() if os.path.exists(trace) else []
        return code, err, lines


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(root, "build", "bin"), help="folder of the built programs")
    parser.add_argument("--out", default=os.path.join(root, "gallery"), help="folder to write the gallery into")
    parser.add_argument("--timeout", type=int, default=300, help="seconds one program may run")
    args = parser.parse_args()

    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if name.endswith(".png") or name == "index.html":
            os.remove(os.path.join(out, name))
    # Programs read their data files (the sample image) from the working directory.
    workdir = os.path.join(root, "assets")
    if not os.path.isdir(workdir):
        workdir = out

    sections, failures, count = [], [], 0
    for program, title, summary in PROGRAMS:
        exe = os.path.join(args.bin, program)
        scenes_file = os.path.join(root, "tests", "scenes", program + ".scenes")
        if not (os.access(exe, os.X_OK) and os.path.exists(scenes_file)):
            continue
        header, scenes = parse_scenes(scenes_file)
        script = list(header)
        for scene in scenes:
            scene["file"] = "%s-%s.png" % (program, scene["id"])
            script += [in_workdir(step, workdir) for step in scene["steps"]]
            script.append("snapshot " + os.path.join(out, scene["file"]))
        code, err, trace = run_program(exe, "\n".join(script) + "\n", workdir, args.timeout)
        mark_clicks(scenes, trace, out)
        figures = []
        for scene in scenes:
            path = os.path.join(out, scene["file"])
            reason = None
            if not os.path.exists(path):
                reason = "no picture (exit code %s): %s" % (code, err.strip().splitlines()[-1] if err.strip() else "")
            else:
                try:
                    if is_blank(path) and not scene["blank"]:
                        reason = "the picture is blank"
                except ValueError as e:
                    reason = "unreadable picture: %s" % e
            if reason:
                failures.append("%s %s: %s" % (title, scene["id"], reason))
            count += 1
            figures.append((scene, reason))
        if code != 0 and not any(r for _, r in figures):
            failures.append("%s: exit code %s: %s" % (title, code, err.strip()))
        sections.append((program, title, summary, figures, trace))

    write_page(out, sections, failures)
    print("gallery: %d pictures in %s" % (count - len(failures), os.path.join(out, "index.html")))
    for f in failures:
        print("gallery: FAILED " + f, file=sys.stderr)
    return 1 if failures or not sections else 0


# Small pictures are shown at their size; larger ones at half their size, between SMALL_WIDTH and
# CARD_WIDTH wide. A card is as wide as its picture, so small windows make small cards.
CARD_WIDTH = 520
SMALL_WIDTH = 400
THUMB_WIDTH = 120


def shown_width(size):
    w, _ = size
    return w if w <= SMALL_WIDTH else min(CARD_WIDTH, max(SMALL_WIDTH, w // 2))


def picture(out, scene, title, size):
    """The scene's image; where the scene clicked, a ring on each place (filled for a hit), placed
    in percentages so that it stays on its pixel when the picture is scaled."""
    e = html.escape
    img = '<a href="%s"><img src="%s" width="%d" alt="%s, %s"></a>' % (
        e(scene["file"]), e(scene["file"]), shown_width(size), e(title), e(scene["id"]))
    clicks = scene.get("clicks", [])
    if not clicks:
        return img
    w, h = size
    marks = "".join(
        '<span class="click %s%s" style="left:%.3f%%;top:%.3f%%" title="%s click at (%d, %d): %s"></span>'
        % (c["button"], " hit" if c["hit"] else "", 100.0 * c["x"] / w, 100.0 * c["y"] / h, c["button"], c["x"], c["y"],
           "hit" if c["hit"] else "no hit") for c in clicks)
    return '<div class="clicked">%s%s</div>' % (img, marks)


def write_page(out, sections, failures):
    e = html.escape
    parts = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">',
             "<title>GDI+ demonstration suite: the gallery</title>",
             "<style>body{font-family:sans-serif;margin:2em;background:#f4f4f4;color:#222}"
             "section{margin-bottom:2.5em}figure{display:inline-block;vertical-align:top;margin:0 1em 1em 0;"
             "background:#fff;padding:.5em;border:1px solid #ccc;max-width:100%}"
             "figure img{display:block;max-width:100%;height:auto;border:1px solid #ddd}"
             "figcaption{font-size:.85em;margin-top:.4em}.how{color:#555}"
             ".failed{color:#a00}"
             "nav.toc{display:flex;flex-wrap:wrap;gap:.8em;margin:1em 0 2em}"
             "nav.toc a{display:block;width:" + str(THUMB_WIDTH) + "px;text-decoration:none;color:#222;font-size:.85em;"
             "background:#fff;border:1px solid #ccc;padding:.4em}"
             "nav.toc img{display:block;width:100%;height:auto;border:1px solid #ddd;margin-bottom:.3em}"
             "ul.blank{font-size:.85em;color:#555;padding-left:1.2em}"
             "ul.blank img{width:32px;height:auto;vertical-align:middle;border:1px solid #ccc;margin-right:.4em}"
             ".clicked{position:relative;display:inline-block}.click{position:absolute;width:14px;height:14px;"
             "margin:-9px 0 0 -9px;border:2px solid #e00;border-radius:50%}.click.right{border-color:#0a0}"
             ".click.hit{background:rgba(255,0,0,.45)}.click.right.hit{background:rgba(0,170,0,.45)}"
             "</style></head><body>",
             "<h1>The gallery</h1>",
             "<p>Every scene of every program, as the program draws it, made headless from the same steps "
             "that its tests play. A picture opens at its full size when clicked; rings mark where a "
             "scene clicked (red the left button, green the right), filled where the program answered "
             "with a sound.</p>"]
    toc = []
    for program, title, summary, figures, _ in sections:
        thumb = next((s for s, r in figures if not r and not s["blank"]), None)
        img = '<img class="thumb" src="%s" alt="">' % e(thumb["file"]) if thumb else ""
        count = "%d scene%s" % (len(figures), "" if len(figures) == 1 else "s")
        toc.append('<a href="#%s">%s<b>%s</b><br>%s</a>' % (program, img, e(title), count))
    parts.append('<nav class="toc">' + "".join(toc) + "</nav>")
    if failures:
        parts.append('<h2 class="failed">Failed</h2><ul class="failed">' +
                     "".join("<li>%s</li>" % e(f) for f in failures) + "</ul>")
    for program, title, summary, figures, _ in sections:
        parts.append('<section id="%s"><h2>%s</h2><p>%s</p>' % (program, e(title), e(summary)))
        # Scenes that show only the erased background on purpose take one line each, below.
        blank = [s for s, r in figures if s["blank"] and not r]
        for scene, reason in figures:
            if scene in blank:
                continue
            size = None if reason else image_size(os.path.join(out, scene["file"]))
            parts.append('<figure style="width:%dpx">' % shown_width(size) if size else "<figure>")
            if reason:
                parts.append('<p class="failed">failed: %s</p>' % e(reason))
            else:
                parts.append(picture(out, scene, title, size))
            clicks = "".join("<br>%s click at (%d, %d): %s" % (c["button"], c["x"], c["y"], "hit" if c["hit"] else "no hit")
                             for c in scene.get("clicks", []))
            parts.append('<figcaption><b>%s</b> <span class="how">%s</span><br>%s%s</figcaption></figure>'
                         % (e(title), e(scene["how"]), e(scene["what"]), e(clicks).replace("&lt;br&gt;", "<br>")))
        if blank:
            parts.append('<ul class="blank">' + "".join(
                '<li><a href="%s"><img src="%s" alt="%s, %s"></a><b>%s</b> <span class="how">%s</span>: %s</li>'
                % (e(s["file"]), e(s["file"]), e(title), e(s["id"]), e(s["id"]), e(s["how"]), e(s["what"]))
                for s in blank) + "</ul>")
        parts.append("</section>")
    parts.append("</body></html>")
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    sys.exit(main())
