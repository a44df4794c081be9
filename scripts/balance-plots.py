#!/usr/bin/env python3
"""Draws the progression report from the simulator's tables: balance-plots.py DIR.

Reads DIR/timeline.csv, milestones.csv, sources.csv, pace.csv, ads.csv, metrics.csv, errors.csv and speed.txt
(written by stackworks_balance) and writes DIR/report.md with four plots beside it. A profile
with bad table values (errors.csv) is marked broken and left out of the plots."""

import csv
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"idle": "#4c72b0", "casual": "#dd8452", "active": "#55a868"}


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def clock(secs):
    secs = float(secs)
    if secs < 0:
        return "not reached"
    if secs < 60:
        return f"{secs:.0f} s"
    if secs < 3600:
        return f"{secs / 60:.1f} min"
    if secs < 2 * 86400:
        return f"{secs / 3600:.1f} h"
    return f"{secs / 86400:.1f} d"


def by_profile(rows):
    out = {}
    for r in rows:
        out.setdefault(r["profile"], []).append(r)
    return out


def plot_timeline(timeline, profiles, path):
    fig, (a, b) = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    for p in profiles:
        rows = timeline[p]
        t = [float(r["wall_s"]) / 3600 for r in rows]
        a.plot(t, [max(float(r["coins"]), 1e-3) for r in rows], label=p, color=COLOURS.get(p))
        b.plot(t, [max(float(r["income_per_s"]), 1e-3) for r in rows], label=p, color=COLOURS.get(p))
    a.set_yscale("log")
    b.set_yscale("log")
    for ax in (a, b):
        ax.set_xscale("symlog", linthresh=1)
        ax.set_xlim(left=0)
        ax.grid(True, which="both", alpha=0.3)
        ax.legend()
    a.set_ylabel("coins in the wallet")
    b.set_ylabel("production, coins per second")
    b.set_xlabel("hours since the first start (wall clock)")
    a.set_title("Coins and income over time")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def plot_milestones(milestones, profiles, path):
    fig, ax = plt.subplots(figsize=(9, 5))
    labels = []
    for p in profiles:
        rows = sorted(milestones.get(p, []), key=lambda r: (int(r["world"]), int(r["floor"])))
        xs, ys = [], []
        for r in rows:
            key = f"W{r['world']}" + (f"F{r['floor']}" if r["floor"] != "0" else "")
            if key not in labels:
                labels.append(key)
            xs.append(labels.index(key))
            ys.append(max(float(r["wall_s"]), 1.0) / 3600)
        ax.plot(xs, ys, marker=".", label=p, color=COLOURS.get(p))
    ax.set_yscale("log")
    ax.set_ylabel("hours since the first start (wall clock)")
    ax.set_xticks(range(len(labels)))
    ax.set_xticklabels(labels, rotation=90, fontsize=6)
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    ax.set_title("When each floor (WnFm) and world (Wn) opens")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def plot_sources(sources, profiles, path):
    names = [r["source"] for r in sources[profiles[0]]]
    fig, ax = plt.subplots(figsize=(9, 4))
    left = [0.0] * len(profiles)
    cmap = plt.get_cmap("tab20")
    for i, n in enumerate(names):
        vals = []
        for p in profiles:
            row = next(r for r in sources[p] if r["source"] == n)
            vals.append(100 * float(row["share"]))
        if max(vals) <= 0:
            continue
        ax.barh(profiles, vals, left=left, label=n, color=cmap(i))
        left = [l + v for l, v in zip(left, vals)]
    ax.set_xlabel("share of all coins earned, %")
    ax.set_xlim(0, 100)
    ax.legend(fontsize=7, ncol=4, loc="upper center", bbox_to_anchor=(0.5, -0.2))
    ax.set_title("Where the coins come from")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def plot_ads(timeline, profiles, path):
    fig, ax = plt.subplots(figsize=(9, 4))
    for p in profiles:
        rows = timeline[p]
        xs, ys = [], []
        for prev, cur in zip(rows, rows[1:]):
            played = float(cur["play_s"]) - float(prev["play_s"])
            if played < 60:
                continue
            ads = int(cur["rewarded_ads"]) + int(cur["interstitials"]) - int(prev["rewarded_ads"]) - int(prev["interstitials"])
            xs.append(float(cur["play_s"]) / 3600)
            ys.append(ads * 3600 / played)
        ax.plot(xs, ys, label=p, color=COLOURS.get(p))
    ax.set_xlabel("hours of play")
    ax.set_ylabel("ads (rewarded + interstitial) per hour of play")
    ax.set_xscale("symlog", linthresh=1)
    ax.set_xlim(left=0)
    ax.grid(True, alpha=0.3)
    ax.legend()
    ax.set_title("Ads watched per hour of play")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def main():
    d = sys.argv[1]
    timeline = by_profile(read(os.path.join(d, "timeline.csv")))
    milestones = by_profile(read(os.path.join(d, "milestones.csv")))
    sources = by_profile(read(os.path.join(d, "sources.csv")))
    pace = by_profile(read(os.path.join(d, "metrics.csv")))
    moments = by_profile(read(os.path.join(d, "pace.csv")))
    adrows = by_profile(read(os.path.join(d, "ads.csv")))
    errors = by_profile(read(os.path.join(d, "errors.csv")))
    speed = open(os.path.join(d, "speed.txt")).read().strip()
    profiles = list(pace.keys())
    broken = [p for p in profiles if p in errors]
    good = [p for p in profiles if p not in broken and p in timeline]

    lines = ["# Progression report", "",
             "Every profile plays the whole game in the simulator (bench/support/sim): the real models and "
             "tables, the battle, the tutorial, missions, achievements, upgrades, tips and gifts, the flying "
             "rewards, the shop, the wheel and offline earnings. Times are of play unless marked wall "
             "(the wall clock from the first start).", ""]
    for p in broken:
        lines += [f"**Profile {p} is broken**: its tables gave values that are not finite amounts >= 0, "
                  "so it is not drawn:", ""]
        lines += [f"- {e['error']}" for e in errors[p][:20]] + [""]

    lines += ["## Milestones", "", "| milestone | " + " | ".join(f"{p} play | {p} wall" for p in profiles) + " |",
              "|---" * (2 * len(profiles) + 1) + "|"]
    for m in [r["milestone"] for r in moments.get(profiles[0], [])]:
        cells = []
        for p in profiles:
            row = next((r for r in moments.get(p, []) if r["milestone"] == m), None)
            for k in ("play_s", "wall_s"):
                cells.append(clock(row[k]) if row and row[k] != "" else "not reached")
        lines.append(f"| {m} | " + " | ".join(cells) + " |")
    lines += ["", "| ads | " + " | ".join(profiles) + " |", "|---" * (len(profiles) + 1) + "|"]
    for k in ("interstitials_per_play_hour", "rewarded_per_play_hour", "max_interstitials_in_180s", "ad_spins_per_day"):
        lines.append(f"| {k} | " + " | ".join(f"{float(adrows[p][0][k]):.3g}" if p in adrows else "-" for p in profiles) + " |")
    lines += ["", "## Pace", "", "| metric | " + " | ".join(profiles) + " | target |", "|---" * (len(profiles) + 2) + "|"]
    metrics = [r["metric"] for r in pace[profiles[0]]]
    for m in metrics:
        cells, target = [], ""
        for p in profiles:
            row = next(r for r in pace[p] if r["metric"] == m)
            v = float(row["seconds"])
            if m.endswith("_play") or m.endswith("_wall") or "_wall_" in m or m.endswith("_w1") or m in ("play_s", "wall_s"):
                text = clock(v)
            else:
                text = f"{v:.4g}"
            if p in broken:
                text = "broken"
            elif float(row["target_s"]) > 0:
                target = clock(row["target_s"]) if not target else target
                text += " ✓" if row["met"] == "1" else " ✗"
            cells.append(text)
        lines.append(f"| {m} | " + " | ".join(cells) + f" | {target or '-'} |")
    lines += ["", f"Simulator speed: {speed}".replace("\n", "  \n"), ""]

    if good:
        plot_timeline(timeline, good, os.path.join(d, "coins.png"))
        plot_milestones(milestones, good, os.path.join(d, "milestones.png"))
        plot_sources(sources, good, os.path.join(d, "sources.png"))
        plot_ads(timeline, good, os.path.join(d, "ads.png"))
        lines += ["## Coins and income", "", "![coins and income](coins.png)", "",
                  "## Floors and worlds", "", "![milestones](milestones.png)", ""]
        lines += ["| world opens (wall) | " + " | ".join(good) + " |", "|---" * (len(good) + 1) + "|"]
        worlds = sorted({int(r["world"]) for p in good for r in milestones.get(p, []) if r["floor"] == "0"})
        for w in worlds:
            cells = []
            for p in good:
                row = next((r for r in milestones.get(p, []) if r["world"] == str(w) and r["floor"] == "0"), None)
                cells.append(clock(row["wall_s"]) if row else "not reached")
            lines.append(f"| world {w} | " + " | ".join(cells) + " |")
        lines += ["", "## Income by source", "", "![sources](sources.png)", "",
                  "| source | " + " | ".join(good) + " |", "|---" * (len(good) + 1) + "|"]
        for r in sources[good[0]]:
            n = r["source"]
            cells = [f"{100 * float(next(x for x in sources[p] if x['source'] == n)['share']):.1f} %" for p in good]
            lines.append(f"| {n} | " + " | ".join(cells) + " |")
        lines += ["", "## Ads", "", "![ads](ads.png)", ""]
    lines += ["Tables: timeline.csv, milestones.csv, sources.csv, pace.csv, ads.csv, metrics.csv, errors.csv.", ""]
    with open(os.path.join(d, "report.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
