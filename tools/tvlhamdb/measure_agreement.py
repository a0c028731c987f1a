#!/usr/bin/env python3
"""Measures how well a database made by tvlhamdb agrees with its cty.dat.

The reference is cty.dat's own rule: an exact call ("=") answers for itself, any other call
takes the entity and zones of its longest listed prefix. The calls measured are every exact
call of the file and, for every prefix (with its overrides), a call made from it (the prefix,
a call-area digit when it has none after its first character, and "AB"; one that is itself an
exact call is counted with those). Each call is looked
up with `tvlhamdb --lookup`, and its DXCC prefix, CQ zone and ITU zone are compared with the
reference (the DXCC entity of a WAE-only entity is the DXCC entity that lists its calls).

  measure_agreement.py TVLHAMDB CTY.DAT DATABASE [--min-entity PCT --min-zones PCT]
  [--disagreements N] [--neighbours] [--calls FILE [--holdout] [--seed N]]

The minimums apply to the calls made from prefixes; the exact calls are reported. With
--neighbours, calls made from every prefix with its last character replaced or one character
added are measured too.

With --calls, a list of real call signs (such as the super check partial file MASTER.SCP) is
measured too. When DATABASE was built with that same list as --active, its figures are biased:
--holdout splits the list by a fixed seed into two halves A and B, builds a second database
with --active half A, and measures half B (calls that did not choose what was kept) on it, and
half A beside it.
"""
import argparse
import collections
import os
import random
import re
import subprocess
import sys
import tempfile

TOKEN = re.compile(r"^(=?)([A-Z0-9/]+)((?:\(\d+\)|\[\d+\]|<[^>]*>|\{[A-Z]{2}\}|~[^~]*~)*)$")


def read_cty(path):
    text = open(path, encoding="latin-1").read()
    entities, entries = [], []
    for block in text.split(";"):
        block = block.strip()
        if not block:
            continue
        fields = block.split(":")
        name, cq, itu, cont = (f.strip() for f in fields[:4])
        primary = fields[7].strip()
        entities.append(dict(name=name, cq=cq, itu=itu, primary=primary.lstrip("*"),
                             wae=primary.startswith("*")))
        index = len(entities) - 1
        for token in fields[8].replace("\n", "").replace(" ", "").split(","):
            if not token:
                continue
            m = TOKEN.match(token.upper())
            if not m:
                sys.exit("unexpected token " + token)
            over = m.group(3)
            tcq = re.search(r"\((\d+)\)", over)
            titu = re.search(r"\[(\d+)\]", over)
            entries.append(dict(exact=m.group(1) == "=", call=m.group(2), entity=index,
                                cq=tcq.group(1) if tcq else cq, itu=titu.group(1) if titu else itu))
    return entities, entries


def dxcc_parents(entities, entries):
    owners = collections.defaultdict(set)
    for e in entries:
        if e["exact"]:
            owners[e["call"]].add(e["entity"])
    parent = list(range(len(entities)))
    for i, ent in enumerate(entities):
        if not ent["wae"]:
            continue
        shared = collections.Counter()
        for call, who in owners.items():
            if i in who:
                for o in who:
                    if not entities[o]["wae"]:
                        shared[o] += 1
        if shared:
            parent[i] = shared.most_common(1)[0][0]
            continue
        stem = ent["primary"].split("/")[0].upper()
        own = {e["call"]: e["entity"] for e in entries
               if not e["exact"] and not entities[e["entity"]]["wae"]}
        for n in range(len(stem), 0, -1):
            if stem[:n] in own:
                parent[i] = own[stem[:n]]
                break
    return parent


def same_zone(a, b):
    return a.isdigit() and b.isdigit() and int(a) == int(b)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tvlhamdb")
    ap.add_argument("cty")
    ap.add_argument("database")
    ap.add_argument("--min-entity", type=float, default=0)
    ap.add_argument("--min-zones", type=float, default=0)
    ap.add_argument("--disagreements", type=int, default=0)
    ap.add_argument("--neighbours", action="store_true")
    ap.add_argument("--calls", metavar="FILE",
                    help="a list of real call signs, one a line ('#' starts a comment line), "
                         "such as the super check partial file MASTER.SCP")
    ap.add_argument("--holdout", action="store_true",
                    help="with --calls: build with --active half of the list and measure the "
                         "other half")
    ap.add_argument("--seed", type=int, default=1, help="the seed of the --holdout split")
    args = ap.parse_args()
    if args.holdout and not args.calls:
        ap.error("--holdout needs --calls")

    entities, entries = read_cty(args.cty)
    parent = dxcc_parents(entities, entries)
    exact, prefixes = {}, {}
    for e in entries:
        (exact if e["exact"] else prefixes).setdefault(e["call"], e)

    def reference(call):
        if call in exact:
            return exact[call]
        for n in range(len(call), 0, -1):
            if call[:n] in prefixes:
                return prefixes[call[:n]]
        return None

    def made_from(prefix):
        body = prefix if any(c.isdigit() for c in prefix[1:]) else prefix + "1"
        return body + "AB"

    sets = {"exact calls": sorted(exact), "calls from prefixes": sorted({made_from(p) for p in prefixes} - set(exact))}
    if args.neighbours:
        # Every letter and digit in place of a prefix's last character, and after it: checks
        # that the patterns that stand for several prefixes claim no call they should not.
        near = set()
        alnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        for p in prefixes:
            for x in alnum:
                near.add(made_from(p[:-1] + x) if len(p) > 1 else made_from(x))
                near.add(made_from(p + x))
        sets["calls near prefixes"] = sorted(near - set(exact))
    if args.calls:
        real = set()
        for line in open(args.calls, encoding="latin-1"):
            call = line.strip().upper()
            if call and not call.startswith("#") and re.fullmatch(r"[A-Z0-9/]+", call):
                real.add(call)
        sets["real calls"] = sorted(real)

    def look_up(database, calls):
        run = subprocess.run([args.tvlhamdb, "--lookup", database],
                             input="\n".join(calls) + "\n", capture_output=True, text=True,
                             check=True)
        answers = {}
        for line in run.stdout.splitlines():
            f = line.split("\t")
            answers[f[0]] = f
        return answers

    failed = False
    overall = collections.Counter()

    def measure(title, group, answers, limited=True):
        nonlocal failed
        entity_ok = zones_ok = cq_ok = itu_ok = 0
        kinds = collections.Counter()
        examples = []
        for call in group:
            ref = reference(call)
            got = answers.get(call, [call, "", "", "", "", ""])
            want_prefix = entities[parent[ref["entity"]]]["primary"] if ref else ""
            e_ok = got[1] == want_prefix
            if ref is None:  # nothing in cty.dat: nothing must be found
                c_ok, i_ok = got[3] == "", got[4] == ""
            else:
                c_ok, i_ok = same_zone(got[3], ref["cq"]), same_zone(got[4], ref["itu"])
            z_ok = c_ok and i_ok
            entity_ok += e_ok
            zones_ok += z_ok
            cq_ok += c_ok
            itu_ok += i_ok
            if not (e_ok and z_ok):
                kinds[("entity" if not e_ok else "zones") + (" /" if "/" in call else "")] += 1
                if len(examples) < args.disagreements:
                    examples.append("%s: got %s %s/%s, cty.dat %s %s/%s" % (
                        call, got[1], got[3], got[4], want_prefix,
                        ref["cq"] if ref else "", ref["itu"] if ref else ""))
        n = len(group)
        if title in ("exact calls", "calls from prefixes"):
            overall.update(n=n, entity=entity_ok, cq=cq_ok, itu=itu_ok, zones=zones_ok)
        pe, pz = 100.0 * entity_ok / n, 100.0 * zones_ok / n
        print("%s: %d; DXCC entity agrees %.2f %%, CQ zone %.2f %%, ITU zone %.2f %%, "
              "CQ and ITU zones %.2f %%" % (title, n, pe, 100.0 * cq_ok / n, 100.0 * itu_ok / n, pz))
        for kind, count in kinds.most_common():
            print("  disagree (%s): %d" % (kind, count))
        for line in examples:
            print("   ", line)
        if limited and title != "exact calls" and (pe < args.min_entity or pz < args.min_zones):
            failed = True

    calls = sorted(set().union(*sets.values()))
    answers = look_up(args.database, calls)
    for title, group in sets.items():
        measure(title, group, answers)
    if args.holdout:
        # Half A chooses the calls kept, half B is measured: the figures of B show what the
        # list is worth for calls it does not contain.
        real = sets["real calls"]
        shuffled = list(real)
        random.Random(args.seed).shuffle(shuffled)
        half_a = sorted(shuffled[:len(shuffled) // 2])
        half_b = sorted(shuffled[len(shuffled) // 2:])
        with tempfile.TemporaryDirectory() as work:
            active = os.path.join(work, "half_a.scp")
            with open(active, "w") as f:
                f.write("\n".join(half_a) + "\n")
            database = os.path.join(work, "holdout.bin")
            subprocess.run([args.tvlhamdb, "--quiet", "--active", active, "--out", database,
                            args.cty], check=True)
            held = look_up(database, real)
        print("holdout (seed %d): a database built with --active half A of the real calls" %
              args.seed)
        measure("real calls, half A (chose the calls kept)", half_a, held, limited=False)
        measure("real calls, half B (held out)", half_b, held)
    n = overall["n"]
    print("exact calls and calls from prefixes: %d; DXCC entity agrees %.2f %%, CQ zone %.2f %%, "
          "ITU zone %.2f %%, CQ and ITU zones %.2f %%" % (
              n, 100.0 * overall["entity"] / n, 100.0 * overall["cq"] / n,
              100.0 * overall["itu"] / n, 100.0 * overall["zones"] / n))
    total_calls = calls
    print("all: %d calls" % len(total_calls))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
