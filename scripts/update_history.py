#!/usr/bin/env python3
"""Writes docs/update-history.md (the source of Lumivia-UpdateHistory.pdf) from the
project's change history. Run it from the repository before a release and commit the
result, so that a build from a source archive without .git still has the document:

    scripts/update_history.py [--repo DIR] [--out docs/update-history.md]
"""
import argparse
import pathlib
import subprocess

# Areas in the order the document lists them; a change goes to the first area one of whose
# words starts its subject or appears in it.
AREAS = [
    ("Testing, benchmarks and fuzzing",
     ("test", "tests", "benchmark", "fuzzing", "end-to-end", "whole-run", "surround test", "uwlr test")),
    ("Calculation engine", ("^engine", "travlum", "glare", "design-table", "runjob", "example job")),
    ("Photometric data: I-tables, R-tables and imports",
     ("photometr", "i-table", "r-table", "uwlr", "requirertable", "shipped r3")),
    ("Luminaire library", ("librar", "luminaire description", "default library")),
    ("Design calculation: jobs, runs, compliance and results",
     ("design", "job form", "largest compliant", "multi-file", "one spacing count", "lumivia-calc")),
    ("Command-line tools", ("lumivia-tools", "command-line")),
    ("Program shell: start-up, main window, viewer, options and help", ()),
]


def area_of(subject):
    lowered = subject.lower()
    for name, words in AREAS:
        # "^word": only at the start of the subject.
        if any(lowered.startswith(w.lstrip("^")) or (not w.startswith("^") and (" " + w) in lowered)
               for w in words):
            return name
    return AREAS[-1][0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repo", default=".")
    parser.add_argument("--out", default="docs/update-history.md")
    args = parser.parse_args()
    log = subprocess.run(
        ["git", "-C", args.repo, "log", "--no-merges", "--reverse", "--date=short", "--format=%ad%x09%s"],
        check=True, capture_output=True, text=True).stdout.splitlines()
    entries = [line.split("\t", 1) for line in log if "\t" in line]
    by_area = {name: [] for name, _ in AREAS}
    for date, subject in entries:
        by_area[area_of(subject)].append((date, subject))
    first, last = entries[0][0], entries[-1][0]
    out = ["# Lumivia Update History", "",
           "The changes that make up this version of Lumivia, from the project's change history, "
           "grouped by the part of the program they touch and listed oldest first within each part.",
           "", f"Version 5.04 - changes from {first} to {last} ({len(entries)} changes).", ""]
    # Testing is matched first (a test change often names what it tests) but listed last.
    for name, _ in AREAS[1:] + AREAS[:1]:
        if not by_area[name]:
            continue
        out += [f"## {name}", ""]
        out += [f"- {subject}" if first == last else f"- {date}: {subject}" for date, subject in by_area[name]]
        out.append("")
    pathlib.Path(args.out).write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()
