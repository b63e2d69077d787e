#!/usr/bin/env python3
"""Fails when a translation is not finished: lupdate is run over the sources into a copy of
each translations/kesterly_<language>.ts, and the copy must then hold no unfinished entry
(a text new in the sources, or one whose English changed) and no vanished one (a text the
sources no longer have)."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LUPDATE = "/usr/lib/qt6/bin/lupdate"


def problems_in(ts_file: pathlib.Path) -> list[str]:
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            forms = [] if translation is None else list(translation.iter("numerusform"))
            empty = translation is None or (
                not (translation.text or "").strip() if not forms
                else any(not (form.text or "").strip() for form in forms))
            if kind in ("unfinished", "vanished", "obsolete", "missing") or empty:
                found.append(f"{name}: {source!r} is {kind or 'empty'}")
    return found


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    ts_files = sorted((root / "translations").glob("kesterly_*.ts"))
    if not ts_files:
        print("no translations/kesterly_*.ts")
        return 1
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            copy = pathlib.Path(scratch) / ts_file.name
            shutil.copy(ts_file, copy)
            run = subprocess.run([LUPDATE, "-locations", "none", "-silent", str(root / "src"),
                                  "-ts", str(copy)], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"lupdate failed on {ts_file.name}:\n{run.stdout}{run.stderr}")
                failed = True
                continue
            problems = problems_in(copy)
            for problem in problems:
                print(f"{ts_file.name}: {problem}")
            if problems:
                failed = True
            else:
                print(f"{ts_file.name}: every text translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
