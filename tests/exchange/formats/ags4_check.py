#!/usr/bin/env python3
"""An independent reader of AGS 4 files for the tests: the file read with Python's csv module
and checked against the published AGS 4.1 standard dictionary itself (not the export's table).

Usage: ags4_check.py FILE DICTIONARY
Prints one line per problem and exits 1 when there is any; prints "groups: ..." (the groups
in file order) and exits 0 when there is none.
"""

import csv
import datetime
import io
import re
import sys

QUOTED_ROW = re.compile(r'^"(?:[^"]|"")*"(?:,"(?:[^"]|"")*")*$')


def read_groups(text):
    """The file's groups in order: (name, headings, units, types, data rows, first line)."""
    groups, problems = [], []
    lines = text.split("\r\n")
    if lines[-1] != "":
        problems.append("the last line has no CR LF")
    lines = lines[:-1]
    current = None
    for number, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            problems.append("line %d: a line break without CR LF" % number)
        if line == "":
            current = None
            continue
        if not QUOTED_ROW.match(line):
            problems.append("line %d: not every field is quoted: %s" % (number, line))
            continue
        row = next(csv.reader(io.StringIO(line)))
        kind, fields = row[0], row[1:]
        if kind == "GROUP":
            if current is not None:
                problems.append("line %d: no blank line before GROUP" % number)
            current = {"name": fields[0], "rows": [], "line": number}
            groups.append(current)
        elif current is None:
            problems.append("line %d: a row outside a group" % number)
        else:
            current["rows"].append((kind, fields, number))
    result = []
    for g in groups:
        kinds = [r[0] for r in g["rows"]]
        if kinds[:3] != ["HEADING", "UNIT", "TYPE"] or any(k != "DATA" for k in kinds[3:]):
            problems.append("%s: its rows are not HEADING, UNIT, TYPE, DATA" % g["name"])
            continue
        headings = g["rows"][0][1]
        for kind, fields, number in g["rows"]:
            if len(fields) != len(headings):
                problems.append("line %d: %s has %d fields for %d headings" % (number, kind, len(fields), len(headings)))
        result.append((g["name"], headings, g["rows"][1][1], g["rows"][2][1], [r[1] for r in g["rows"][3:]]))
    return result, problems


def read_dictionary(path):
    """Groups with their parents, headings by group, and the standard's abbreviations:
    (heading, code) with the code's meaning."""
    with open(path, encoding="utf-8", newline="") as f:
        groups, _ = read_groups(f.read())
    parents, headings, abbreviations = {}, {}, {}
    for name, hdngs, _, _, rows in groups:
        if name == "ABBR":
            for row in rows:
                d = dict(zip(hdngs, row))
                abbreviations[(d["ABBR_HDNG"], d["ABBR_CODE"])] = d["ABBR_DESC"]
        if name != "DICT":
            continue
        for row in rows:
            d = dict(zip(hdngs, row))
            if d["DICT_TYPE"] == "GROUP":
                parents[d["DICT_GRP"]] = d["DICT_PGRP"]
            else:
                headings.setdefault(d["DICT_GRP"], []).append(d)
    return parents, headings, abbreviations


def value_problem(value, dtype, unit):
    m = re.fullmatch(r"(\d+)DP", dtype)
    if m:
        n = int(m.group(1))
        ok = re.fullmatch(r"-?\d+" + (r"\.\d{%d}" % n if n else ""), value)
        return None if ok else "%s is not %s" % (value, dtype)
    if dtype == "DT":
        form = unit.replace("yyyy", "%Y").replace("mm", "%m", 1).replace("dd", "%d").replace("hh", "%H")
        form = form.replace(":mm", ":%M").replace("ss", "%S")
        try:
            datetime.datetime.strptime(value, form)
            # strptime takes one digit for two.
            if not re.fullmatch(re.sub("[ymdhs]", r"\\d", re.escape(unit)), value):
                raise ValueError
        except ValueError:
            return "%s is not a date of the form %s" % (value, unit)
    return None


def check(path, dictionary):
    parents, dictionary_headings, standard_codes = read_dictionary(dictionary)
    problems = []
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append("a byte-order mark")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["not UTF-8: %s" % e], []
    # Rule 1 as the published checker reads a UTF-8 file: every code point up to 255, and
    # no C1 control (which an 8-bit reader takes for another character).
    for number, line in enumerate(text.split("\r\n"), 1):
        bad = [c for c in line if not (ord(c) < 0x80 or 0xA0 <= ord(c) <= 0xFF)]
        if bad:
            problems.append("line %d: rule 1: U+%04X is no ASCII or extended ASCII character" % (number, ord(bad[0])))
    groups, structure = read_groups(text)
    problems += structure
    names = [g[0] for g in groups]
    for name in set(names):
        if names.count(name) > 1:
            problems.append("%s is written %d times" % (name, names.count(name)))
    for required in ("PROJ", "TRAN", "UNIT", "TYPE"):
        if required not in names:
            problems.append("no %s group" % required)
    table = {g[0]: g for g in groups}
    for single in ("PROJ", "TRAN"):
        if single in table and len(table[single][4]) != 1:
            problems.append("%s has %d rows" % (single, len(table[single][4])))
    units_used, types_used, codes_used = set(), set(), set()
    for name, headings, units, types, rows in groups:
        known = {d["DICT_HDNG"]: d for d in dictionary_headings.get(name, [])}
        order = [d["DICT_HDNG"] for d in dictionary_headings.get(name, [])]
        if name not in parents:
            problems.append("%s is no group of the dictionary" % name)
            continue
        places = [order.index(h) for h in headings if h in known]
        if places != sorted(places):
            problems.append("%s: headings out of the dictionary's order" % name)
        for h in headings:
            if h not in known:
                problems.append("%s.%s is not in the dictionary" % (name, h))
        for d in known.values():
            if ("KEY" in d["DICT_STAT"] or "REQUIRED" in d["DICT_STAT"]) and d["DICT_HDNG"] not in headings:
                problems.append("%s.%s (%s) is missing" % (name, d["DICT_HDNG"], d["DICT_STAT"]))
        for h, u, t in zip(headings, units, types):
            if u:
                units_used.add(u)
            types_used.add(t)
            # The TYPE row gives a value's decimals (rule 8): a heading of the dictionary's
            # nDP may be written with other decimals.
            decimals = re.fullmatch(r"\d+DP", t) and re.fullmatch(r"\d+DP", known.get(h, {}).get("DICT_DTYP", ""))
            if h in known and (u, "DP" if decimals else t) != (known[h]["DICT_UNIT"], "DP" if decimals else known[h]["DICT_DTYP"]):
                problems.append("%s.%s is %s in %r, the dictionary has %s in %r"
                                % (name, h, t, u, known[h]["DICT_DTYP"], known[h]["DICT_UNIT"]))
        key_columns = [i for i, h in enumerate(headings) if h in known and "KEY" in known[h]["DICT_STAT"]]
        seen = set()
        for row in rows:
            key = tuple(row[i] for i in key_columns)
            if key in seen:
                problems.append("%s: the key %s twice" % (name, "|".join(key)))
            seen.add(key)
            for h, u, t, v in zip(headings, units, types, row):
                if h in known and "REQUIRED" in known[h]["DICT_STAT"] and v == "":
                    problems.append("%s.%s is empty" % (name, h))
                if v == "":
                    continue
                p = value_problem(v, t, u)
                if p:
                    problems.append("%s.%s: %s" % (name, h, p))
                if t == "PA":
                    codes_used.update((h, part) for part in v.split("+"))
                if t == "PU":
                    units_used.add(v)
        parent = parents.get(name, "-")
        if parent != "-" and rows:
            shared = [d["DICT_HDNG"] for d in dictionary_headings.get(parent, [])
                      if "KEY" in d["DICT_STAT"] and d["DICT_HDNG"] in headings]
            if shared and parent not in table:
                problems.append("%s without its parent %s" % (name, parent))
            elif shared:
                p_headings, p_rows = table[parent][1], table[parent][4]
                parent_keys = {tuple(r[p_headings.index(h)] for h in shared) for r in p_rows}
                for row in rows:
                    key = tuple(row[headings.index(h)] for h in shared)
                    if key not in parent_keys:
                        problems.append("%s %s has no %s row" % (name, "|".join(key), parent))
    listed = lambda group: {r[0] for r in table[group][4]} if group in table else set()
    for u in sorted(units_used - listed("UNIT")):
        problems.append("the unit %s is not in UNIT" % u)
    for t in sorted(types_used - listed("TYPE")):
        problems.append("the type %s is not in TYPE" % t)
    abbreviations = {(r[0], r[1]) for r in table["ABBR"][4]} if "ABBR" in table else set()
    for h, code in sorted(codes_used - abbreviations):
        problems.append("%s %s is not in ABBR" % (h, code))
    # A code of the standard's list means what the standard says, whatever a file's ABBR row
    # says: a file that gives it another meaning makes its receiver read the wrong thing.
    if "ABBR" in table:
        abbr = table["ABBR"]
        for r in abbr[4]:
            d = dict(zip(abbr[1], r))
            standard = standard_codes.get((d.get("ABBR_HDNG"), d.get("ABBR_CODE")))
            if standard is not None and d.get("ABBR_DESC", "").strip().lower() != standard.strip().lower():
                problems.append('ABBR %s %s is "%s" in the standard, written as "%s"'
                                % (d["ABBR_HDNG"], d["ABBR_CODE"], standard, d.get("ABBR_DESC", "")))
    return problems, names


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    problems, names = check(argv[1], argv[2])
    for p in problems:
        print(p)
    if not problems:
        print("groups: " + " ".join(names))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
