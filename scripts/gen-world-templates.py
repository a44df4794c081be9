#!/usr/bin/env python3
"""Writes the world templates of every factory: the factory towers, their floors with
their machines, the products and the floating numbers, under assets/Stackworks/.

The factory and floor tables (assets/Stackworks/Refdata/Factory.txt, Floor.txt) name the
templates; this script makes one of each. Run it again after changing a palette, a machine
or the production clock and commit the output with it; `--check` writes nothing and fails
(exit 1, naming the files) when the committed templates differ from what it would write.

The work cycle's length and strike time are read from economy/ProductionClock.h, the one
home of the production clock that the game and the balancing simulator use as well.

Layout (world units, +y up, the tower's face looks towards +z where the camera is):
  floors are 3 high, 7 wide (x) and 4 deep (z), slot n at y = 3 (n - 1);
  the battle ground lies in front of the tower (z 2..16), the boss at z 12.5,
  battle points past the boss's attack line (z 9.8), the pick-up pads at z 2.9;
  the camera looks from +z, turned 15 degrees, so everything far in front is moved
  towards +x by z * tan(15 degrees) to stay in the middle of the picture.
"""

import csv
import json
import math
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ASSETS = os.path.join(ROOT, "assets", "Stackworks")
PROJECT = "Stackworks"

FLOOR_H = 3.0
TOWER_W = 7.0
TOWER_D = 4.0
SHIFT = math.tan(math.radians(15.0))  # sideways shift per unit of z (camera yaw)

def clock_constant(name):
    """A float constant of the production clock, e.g. kWorkCycleSecs = 3.6f."""
    path = os.path.join(ROOT, "economy", "ProductionClock.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"\b%s\s*=\s*([0-9.]+)f?\s*;" % name, text)
    if not m:
        sys.exit("%s: no constant %s" % (path, name))
    return float(m.group(1))


HIT_TIME = clock_constant("kHitSecs")
END_TIME = clock_constant("kWorkCycleSecs")
WINDUP = 2.6

# ---------------------------------------------------------------------------------------
# Palettes: one per world, so every world reads differently at a glance.

PALETTES = {
    1: dict(name="Toy workshop", sky="#9ad7f5", far="#bfe6f7", ground="#8fd18b", wall="#fff1d6", wall2="#ffe3b3",
            slab="#e0865a", trim="#3f7fbf", frame="#c8553d", metal="#8a9bb0", accent="#ffcf3f",
            products=["#ff5d5d", "#ff9f43", "#ffd93d", "#6bcB77", "#4d96ff", "#9b5de5", "#f15bb5", "#00bbf9",
                      "#00f5d4", "#fee440"],
            prop="lollipop", room="toys"),
    2: dict(name="Timber mill", sky="#cfe8c8", far="#a9cf9c", ground="#6b8f3a", wall="#e8d5b0", wall2="#d9c095",
            slab="#8b5a2b", trim="#4e7d3a", frame="#5c3b1e", metal="#7d7468", accent="#e0b04a",
            products=["#a0522d", "#c68642", "#d2a679", "#7a5230", "#b5651d", "#8fbc5a", "#556b2f", "#deb887",
                      "#cd853f", "#f4a460"],
            prop="pine", room="timber"),
    3: dict(name="Ice works", sky="#dff3ff", far="#c4e4f7", ground="#f4fbff", wall="#e3f2fd", wall2="#cde6f8",
            slab="#5b8db8", trim="#2e5c8a", frame="#3b6e9e", metal="#a7bccf", accent="#7fdbff",
            products=["#a8e6ff", "#7fc8f8", "#5aa9e6", "#b8c0ff", "#c8b6ff", "#e7c6ff", "#bde0fe", "#a2d2ff",
                      "#90e0ef", "#caf0f8"],
            prop="icespike", room="ice"),
    4: dict(name="Lava forge", sky="#3a2630", far="#5a3440", ground="#4a3b36", wall="#6d5d57", wall2="#5e4f4a",
            slab="#5a4a44", trim="#ff7b00", frame="#c0462a", metal="#b8aca6", accent="#ffb703",
            products=["#ff4800", "#ff6d00", "#ff8500", "#ff9e00", "#ffb600", "#e63946", "#f4a261", "#e76f51",
                      "#ffd166", "#d62828"],
            prop="volcano", room="forge"),
    5: dict(name="Star lab", sky="#160c33", far="#25184f", ground="#2d2a4a", wall="#3c3a63", wall2="#34325a",
            slab="#4a4680", trim="#00e5ff", frame="#8c74ff", metal="#c8d0e8", accent="#ff4ecd",
            products=["#00e5ff", "#7c4dff", "#ff4ecd", "#69f0ae", "#ffd740", "#40c4ff", "#e040fb", "#b2ff59",
                      "#ff6e40", "#18ffff"],
            prop="planet", room="lab"),
}


def shade(hex_color, factor):
    """Lighter (factor > 1) or darker (< 1) copy of a colour."""
    h = hex_color.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if factor >= 1.0:
        rgb = [min(255, int(c + (255 - c) * (factor - 1.0))) for c in rgb]
    else:
        rgb = [max(0, int(c * factor)) for c in rgb]
    return "#%02x%02x%02x" % tuple(rgb)


def luminance(hex_color):
    h = hex_color.lstrip("#")
    def lin(c):
        c = int(c, 16) / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(h[i:i + 2]) for i in (0, 2, 4))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def readable(color, against, ratio=1.5):
    """The colour, lightened (or darkened on a light background) until it stands out."""
    light_bg = luminance(against) > 0.35
    c = color
    for _ in range(12):
        if contrast(c, against) >= ratio:
            return c
        c = shade(c, 0.85) if light_bg else shade(c, 1.15)
    return c


def r3(v):
    return [round(float(x), 3) for x in v]


# ---------------------------------------------------------------------------------------
# Node helpers.

def mesh(shape, color, size=None, center=None, props=None):
    c = {"type": "MeshRenderer", "shape": shape, "color": color}
    if size is not None:
        c["size"] = r3(size)
    if center is not None:
        c["center"] = r3(center)
    if props:
        c["properties"] = props
    return c


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, **extra):
    n = {"name": name}
    if pos is not None:
        n["position"] = r3(pos)
    if rot is not None:
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale)
    n.update(extra)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def part(name, shape, color, size, pos=None, rot=None, children=None):
    return node(name, pos=pos, rot=rot, comps=[mesh(shape, color, size)], children=children)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), r3(v)] for t, v in keys]}


def strike_keys(rest, windup, contact):
    """Rest, a slow wind-up, the fast strike that lands at HIT_TIME, then back to rest."""
    return [(0.0, rest), (WINDUP, windup), (HIT_TIME, contact), (HIT_TIME + 0.15, contact), (END_TIME, rest)]


# ---------------------------------------------------------------------------------------
# Machines: ten, one per floor number; each strikes the item on its anvil at HIT_TIME.
# Every machine works in the "Machine" node's space: the anvil top is at y 0.7 and the item
# (the product being made) sits on it at (0, 0.95, 0), its top at about 1.2.

ITEM_Y = 0.95
ITEM_TOP = 1.65


def machine_press(p, accent):
    parts = [
        part("Post_L", "cylinder", p["metal"], [0.18, 2.5, 0.18], pos=[-0.75, 1.25, 0]),
        part("Post_R", "cylinder", p["metal"], [0.18, 2.5, 0.18], pos=[0.75, 1.25, 0]),
        part("Beam", "box", p["frame"], [1.8, 0.3, 0.6], pos=[0, 2.6, 0]),
        part("Ram", "box", accent, [0.8, 0.5, 0.8], pos=[0, 2.25, 0],
             children=[part("Rod", "cylinder", p["metal"], [0.15, 0.6, 0.15], pos=[0, 0.4, 0])]),
    ]
    contact = ITEM_TOP + 0.25
    curves = [curve("Machine/Ram", "position", strike_keys([0, 2.2, 0], [0, 2.3, 0], [0, contact, 0]))]
    return parts, curves


def machine_hammer(p, accent):
    parts = [
        part("Stand", "box", p["frame"], [0.35, 1.5, 0.5], pos=[1.05, 0.75, 0]),
        node("Pivot", pos=[1.0, ITEM_TOP + 0.25, 0], children=[
            part("Arm", "box", p["metal"], [1.0, 0.14, 0.14], pos=[-0.5, 0, 0]),
            part("Head", "box", accent, [0.45, 0.5, 0.6], pos=[-1.0, 0, 0]),
        ]),
    ]
    curves = [curve("Machine/Pivot", "rotation", strike_keys([0, 0, -35], [0, 0, -50], [0, 0, 0]))]
    return parts, curves


def machine_drill(p, accent):
    parts = [
        part("Column", "box", p["frame"], [0.3, 2.8, 0.4], pos=[-0.8, 1.4, -0.2]),
        part("Arm", "box", p["metal"], [0.9, 0.2, 0.3], pos=[-0.4, 2.7, -0.2]),
        node("Drill", pos=[0, 2.3, 0], children=[
            part("Motor", "cylinder", accent, [0.5, 0.45, 0.5], pos=[0, 0.25, 0]),
            node("Bit", children=[part("Tip", "cone", p["metal"], [0.3, 0.5, 0.3], pos=[0, -0.2, 0],
                                       rot=[180, 0, 0])]),
        ]),
    ]
    contact = ITEM_TOP + 0.4
    spin = [(0.0, [0, 0, 0]), (1.2, [0, 120, 0]), (2.4, [0, 240, 0]), (3.6, [0, 360, 0])]
    curves = [
        curve("Machine/Drill", "position", strike_keys([0, 2.3, 0], [0, 2.45, 0], [0, contact, 0])),
        curve("Machine/Drill/Bit", "rotation", spin),
    ]
    return parts, curves


def machine_roller(p, accent):
    parts = [
        part("Rail_B", "box", p["metal"], [2.2, 0.12, 0.12], pos=[0, 2.3, -0.45]),
        part("Rail_F", "box", p["metal"], [2.2, 0.12, 0.12], pos=[0, 2.3, 0.45]),
        node("Carriage", pos=[-0.9, 2.3, 0], children=[
            part("Yoke", "box", p["frame"], [0.2, 0.2, 1.0]),
            part("Roller", "cylinder", accent, [0.5, 0.8, 0.5], pos=[0, -0.35, 0], rot=[90, 0, 0]),
        ]),
    ]
    y_rest, y_hit = 2.3, ITEM_TOP + 0.35
    keys = [(0.0, [-0.9, y_rest, 0]), (WINDUP, [-0.9, y_rest, 0]), (HIT_TIME, [0, y_hit, 0]),
            (END_TIME - 0.05, [0.9, y_rest, 0]), (END_TIME, [-0.9, y_rest, 0])]
    return parts, [curve("Machine/Carriage", "position", keys)]


def machine_robot(p, accent):
    parts = [
        part("Base", "cylinder", p["frame"], [0.6, 0.4, 0.6], pos=[1.0, 0.2, -0.2]),
        node("Shoulder", pos=[1.0, 0.5, -0.2], children=[
            part("Upper", "capsule", p["metal"], [0.22, 1.0, 0.22], pos=[0, 0.5, 0]),
            node("Elbow", pos=[0, 1.0, 0], children=[
                part("Joint", "sphere", accent, [0.3, 0.3, 0.3]),
                part("Fore", "capsule", p["metal"], [0.2, 0.9, 0.2], pos=[-0.45, 0, 0], rot=[0, 0, 90]),
                part("Gripper", "sphere", accent, [0.35, 0.35, 0.35], pos=[-0.95, 0, 0]),
            ]),
        ]),
    ]
    curves = [
        curve("Machine/Shoulder", "rotation", strike_keys([0, 0, 20], [0, 0, 30], [0, 0, 12])),
        curve("Machine/Shoulder/Elbow", "rotation", strike_keys([0, 0, -10], [0, 0, -25], [0, 0, 35])),
    ]
    return parts, curves


def machine_forge(p, accent):
    parts = [
        part("Furnace", "box", p["frame"], [1.2, 1.6, 0.8], pos=[0, 0.8, -1.1],
             children=[part("Mouth", "box", shade(accent, 0.8), [0.6, 0.5, 0.1], pos=[0, -0.2, 0.41])]),
        part("Glow", "sphere", accent, [0.5, 0.5, 0.5], pos=[0, 0.65, -0.6]),
        node("Tongs", pos=[0, 2.4, 0.2], children=[
            part("Handle", "cylinder", p["metal"], [0.12, 0.8, 0.12], pos=[0, 0.2, 0]),
            part("Weight", "box", p["metal"], [0.6, 0.35, 0.6], pos=[0, -0.25, 0]),
        ]),
    ]
    contact = ITEM_TOP + 0.43
    curves = [
        curve("Machine/Tongs", "position", strike_keys([0, 2.4, 0.2], [0, 2.55, 0.2], [0, contact, 0])),
        curve("Machine/Glow", "scale", [(0.0, [1, 1, 1]), (WINDUP, [1.3, 1.3, 1.3]), (HIT_TIME, [1.6, 1.6, 1.6]),
                                        (END_TIME, [1, 1, 1])]),
    ]
    return parts, curves


def machine_needle(p, accent):
    parts = [
        part("Arch", "box", p["frame"], [0.3, 2.4, 0.5], pos=[0.85, 1.2, 0]),
        part("Head", "box", p["frame"], [1.2, 0.45, 0.5], pos=[0.35, 2.3, 0]),
        part("Spool", "cylinder", accent, [0.35, 0.3, 0.35], pos=[0.6, 2.7, 0]),
        node("Needle", pos=[0, 2.3, 0], children=[
            part("Shaft", "cylinder", p["metal"], [0.08, 0.7, 0.08]),
            part("Foot", "box", accent, [0.4, 0.06, 0.3], pos=[0, -0.33, 0]),
        ]),
    ]
    contact = ITEM_TOP + 0.36
    keys = [(0.0, [0, 2.3, 0]), (0.5, [0, 2.1, 0]), (1.0, [0, 2.3, 0]), (1.5, [0, 2.1, 0]), (2.0, [0, 2.3, 0]),
            (WINDUP, [0, 2.4, 0]), (HIT_TIME, [0, contact, 0]), (HIT_TIME + 0.15, [0, contact, 0]),
            (END_TIME, [0, 2.3, 0])]
    return parts, [curve("Machine/Needle", "position", keys)]


def machine_lathe(p, accent):
    parts = [
        part("Bed", "box", p["frame"], [2.2, 0.25, 0.7], pos=[0, 0.6, -0.55]),
        node("Chuck", pos=[-0.75, ITEM_Y, 0], children=[
            part("Disc", "cylinder", p["metal"], [0.6, 0.15, 0.6], rot=[0, 0, 90]),
            part("Jaw", "box", accent, [0.1, 0.5, 0.12], pos=[0.08, 0.18, 0]),
        ]),
        node("Cutter", pos=[0.9, ITEM_Y, 0], children=[
            part("Post", "box", p["metal"], [0.25, 0.5, 0.25]),
            part("Blade", "cone", accent, [0.18, 0.35, 0.18], pos=[-0.25, 0, 0], rot=[0, 0, 90]),
        ]),
    ]
    spin = [(0.0, [0, 0, 0]), (0.4, [120, 0, 0]), (0.8, [240, 0, 0]), (1.2, [360, 0, 0]), (1.6, [120, 0, 0]),
            (2.0, [240, 0, 0]), (2.4, [360, 0, 0]), (2.8, [120, 0, 0]), (3.2, [240, 0, 0]), (3.6, [360, 0, 0])]
    curves = [
        curve("Machine/Chuck", "rotation", spin),
        curve("Machine/Cutter", "position", strike_keys([0.95, ITEM_Y, 0], [1.1, ITEM_Y, 0], [0.62, ITEM_Y, 0])),
    ]
    return parts, curves


def machine_laser(p, accent):
    parts = [
        part("Gantry_L", "box", p["frame"], [0.2, 2.8, 0.2], pos=[-0.9, 1.4, 0]),
        part("Gantry_R", "box", p["frame"], [0.2, 2.8, 0.2], pos=[0.9, 1.4, 0]),
        part("Gantry_T", "box", p["frame"], [2.0, 0.2, 0.3], pos=[0, 2.85, 0]),
        node("Emitter", pos=[-0.5, 2.6, 0], children=[
            part("Housing", "cylinder", p["metal"], [0.35, 0.4, 0.35]),
            part("Lens", "cone", accent, [0.3, 0.3, 0.3], pos=[0, -0.3, 0], rot=[180, 0, 0]),
            node("Beam", pos=[0, -0.45, 0], scale=[1, 0.01, 1],
                 children=[part("Ray", "cylinder", accent, [0.08, 1.0, 0.08], pos=[0, -0.5, 0])]),
        ]),
    ]
    beam_len = 2.6 - 0.45 - ITEM_TOP
    curves = [
        curve("Machine/Emitter", "position", [(0.0, [-0.5, 2.6, 0]), (WINDUP, [0.5, 2.6, 0]), (HIT_TIME, [0, 2.6, 0]),
                                              (END_TIME, [-0.5, 2.6, 0])]),
        curve("Machine/Emitter/Beam", "scale", [(0.0, [1, 0.01, 1]), (HIT_TIME - 0.1, [1, 0.01, 1]),
                                                 (HIT_TIME, [1, beam_len, 1]), (HIT_TIME + 0.3, [1, beam_len, 1]),
                                                 (END_TIME, [1, 0.01, 1])]),
    ]
    return parts, curves


def machine_crystal(p, accent):
    orbs = []
    for i in range(3):
        a = math.radians(120 * i)
        orbs.append(part("Orb_%d" % (i + 1), "sphere", accent, [0.28, 0.28, 0.28],
                         pos=[math.cos(a) * 0.9, 0, math.sin(a) * 0.9]))
    parts = [
        part("Ring", "cylinder", p["frame"], [2.0, 0.1, 2.0], pos=[0, 0.45, 0]),
        part("Pillar", "cylinder", p["metal"], [0.2, 2.2, 0.2], pos=[0, 1.1, -1.0]),
        part("Lamp", "sphere", accent, [0.4, 0.4, 0.4], pos=[0, 2.3, -1.0]),
        node("Orbit", pos=[0, ITEM_Y, 0], children=orbs),
    ]
    spin = [(0.0, [0, 0, 0]), (1.2, [0, 120, 0]), (2.4, [0, 240, 0]), (3.6, [0, 360, 0])]
    curves = [
        curve("Machine/Orbit", "rotation", spin),
        curve("Machine/Orbit", "scale", strike_keys([1, 1, 1], [1.2, 1, 1.2], [0.25, 1, 0.25])),
    ]
    return parts, curves


MACHINES = [machine_press, machine_hammer, machine_drill, machine_roller, machine_robot, machine_forge,
            machine_needle, machine_lathe, machine_laser, machine_crystal]

# Each world's own machine stands on its first floor; the other nine are the shared machines
# in an order of the world's own, so no two worlds show the same machine on the same floor.

def machine_gumball(p, accent):
    parts = [
        part("Stand", "cylinder", p["frame"], [0.5, 1.3, 0.5], pos=[0.95, 0.65, -0.4]),
        part("Globe", "sphere", "#e8f7ff", [1.1, 1.1, 1.1], pos=[0.95, 1.8, -0.4]),
        part("Cap", "sphere", accent, [0.5, 0.3, 0.5], pos=[0.95, 2.35, -0.4]),
        part("Chute", "box", p["metal"], [0.9, 0.14, 0.35], pos=[0.45, 1.75, -0.2], rot=[0, 20, -25]),
    ] + [part("Gum_%d" % (i + 1), "sphere", c, [0.26, 0.26, 0.26], pos=[0.95 + x, 1.7 + y, -0.4 + 0.36])
         for i, (c, x, y) in enumerate([(accent, -0.2, 0.0), ("#ffd93d", 0.15, -0.1), ("#4d96ff", 0.0, 0.22)])] + [
        node("Drop", pos=[0, 2.2, 0], children=[part("Ball", "sphere", accent, [0.3, 0.3, 0.3])]),
    ]
    keys = [(0.0, [0.2, 1.6, -0.1]), (WINDUP, [0.2, 1.6, -0.1]), (HIT_TIME - 0.25, [0, ITEM_TOP + 0.5, 0]),
            (HIT_TIME, [0, ITEM_TOP + 0.15, 0]), (HIT_TIME + 0.3, [0, ITEM_TOP + 0.3, 0]), (END_TIME, [0.2, 1.6, -0.1])]
    return parts, [curve("Machine/Drop", "position", keys)]


def machine_saw(p, accent):
    teeth = [part("Tooth_%d" % (i + 1), "box", p["metal"], [0.14, 0.14, 0.06],
                  pos=[math.cos(math.radians(45 * i)) * 0.5, math.sin(math.radians(45 * i)) * 0.5, 0],
                  rot=[0, 0, 45 * i + 45]) for i in range(8)]
    parts = [
        part("Post", "box", p["frame"], [0.35, 2.6, 0.35], pos=[1.0, 1.3, -0.35]),
        node("Arm", pos=[1.0, 2.55, -0.35], children=[
            part("Beam", "box", p["frame"], [1.2, 0.22, 0.3], pos=[-0.6, 0, 0]),
            part("Guard", "cylinder", accent, [1.0, 0.1, 1.0], pos=[-1.0, 0.1, 0.2], rot=[90, 0, 0]),
            node("Blade", pos=[-1.0, -0.15, 0.3], children=[
                part("Disc", "cylinder", shade(p["metal"], 1.15), [0.9, 0.05, 0.9], rot=[90, 0, 0])] + teeth),
        ]),
    ]
    spin = [(0.0, [0, 0, 0]), (0.9, [0, 0, -120]), (1.8, [0, 0, -240]), (2.7, [0, 0, -360]), (3.6, [0, 0, -480])]
    curves = [curve("Machine/Arm", "rotation", strike_keys([0, 0, -10], [0, 0, -20], [0, 0, 18])),
              curve("Machine/Arm/Blade", "rotation", spin)]
    return parts, curves


def machine_freezer(p, accent):
    parts = [
        part("Tank", "capsule", p["metal"], [0.8, 1.9, 0.8], pos=[0.2, 2.3, -1.0], rot=[0, 0, 90]),
        part("Gauge", "cylinder", accent, [0.3, 0.05, 0.3], pos=[0.2, 2.3, -0.58], rot=[90, 0, 0]),
        part("Pipe", "cylinder", p["frame"], [0.16, 1.0, 0.16], pos=[-0.2, 2.55, -0.5], rot=[90, 0, 0]),
        node("Nozzle", pos=[0, 2.55, 0], children=[
            part("Hose", "cylinder", p["frame"], [0.2, 0.3, 0.2]),
            part("Cone", "cone", accent, [0.36, 0.3, 0.36], pos=[0, -0.25, 0], rot=[180, 0, 0]),
            node("Frost", pos=[0, -0.55, 0], scale=[0.05, 0.05, 0.05],
                 children=[part("Puff", "sphere", "#ffffff", [0.9, 0.5, 0.9])]),
        ]),
    ]
    curves = [
        curve("Machine/Nozzle", "position", strike_keys([0, 2.55, 0], [0, 2.65, 0], [0, ITEM_TOP + 0.75, 0])),
        curve("Machine/Nozzle/Frost", "scale", [(0.0, [0.05, 0.05, 0.05]), (HIT_TIME - 0.05, [0.05, 0.05, 0.05]),
                                                 (HIT_TIME + 0.1, [1, 1, 1]), (HIT_TIME + 0.5, [0.05, 0.05, 0.05]),
                                                 (END_TIME, [0.05, 0.05, 0.05])]),
    ]
    return parts, curves


def machine_crucible(p, accent):
    parts = [
        part("Frame_L", "box", p["frame"], [0.2, 2.6, 0.3], pos=[-0.1, 1.3, -0.8]),
        part("Frame_R", "box", p["frame"], [0.2, 2.6, 0.3], pos=[1.5, 1.3, -0.8]),
        part("Axle", "cylinder", p["metal"], [0.12, 1.6, 0.12], pos=[0.7, 2.4, -0.8], rot=[0, 0, 90]),
        node("Pot", pos=[0.7, 2.4, -0.8], children=[
            part("Bucket", "cylinder", shade(p["metal"], 0.7), [0.9, 0.8, 0.9], pos=[0, -0.2, 0]),
            part("Melt", "cylinder", accent, [0.8, 0.05, 0.8], pos=[0, 0.2, 0]),
            part("Lip", "cone", shade(p["metal"], 0.7), [0.3, 0.3, 0.3], pos=[-0.55, 0.15, 0], rot=[0, 0, 90]),
        ]),
        node("Pour", pos=[0.05, 2.3, -0.3], scale=[1, 0.01, 1], children=[
            part("Stream", "cylinder", accent, [0.14, 1.0, 0.14], pos=[0, -0.5, 0])]),
    ]
    pour = 2.3 - ITEM_TOP
    curves = [
        curve("Machine/Pot", "rotation", strike_keys([0, 0, 0], [0, 0, 10], [0, 0, 55])),
        curve("Machine/Pour", "scale", [(0.0, [1, 0.01, 1]), (HIT_TIME - 0.15, [1, 0.01, 1]), (HIT_TIME, [1, pour, 1]),
                                        (HIT_TIME + 0.3, [1, pour, 1]), (END_TIME, [1, 0.01, 1])]),
    ]
    return parts, curves


def machine_tesla(p, accent):
    bolt = [part("Bolt_%d" % (i + 1), "box", "#fff59d", [0.08, 0.32, 0.08], pos=[0.12 * (1 if i % 2 else -1), -0.15 - 0.28 * i, 0],
                 rot=[0, 0, 35 if i % 2 else -35]) for i in range(3)]
    parts = [
        part("Coil", "cylinder", p["frame"], [0.45, 2.0, 0.45], pos=[0.95, 1.0, -0.6]),
    ] + [part("Winding_%d" % (i + 1), "cylinder", accent, [0.55, 0.06, 0.55], pos=[0.95, 0.45 + 0.35 * i, -0.6])
         for i in range(5)] + [
        part("Torus", "sphere", p["metal"], [1.0, 0.4, 1.0], pos=[0.95, 2.15, -0.6]),
        part("Boom", "box", p["metal"], [1.0, 0.1, 0.1], pos=[0.45, 2.15, -0.3], rot=[0, -30, 0]),
        node("Spark", pos=[0, ITEM_TOP + 0.95, 0], scale=[0.01, 0.01, 0.01], children=bolt),
    ]
    curves = [curve("Machine/Spark", "scale", [(0.0, [0.01, 0.01, 0.01]), (HIT_TIME - 0.1, [0.01, 0.01, 0.01]),
                                                (HIT_TIME, [1, 1, 1]), (HIT_TIME + 0.1, [0.8, 1.1, 0.8]),
                                                (HIT_TIME + 0.3, [0.01, 0.01, 0.01]), (END_TIME, [0.01, 0.01, 0.01])]),
              curve("Machine/Torus", "scale", [(0.0, [1, 1, 1]), (HIT_TIME, [1.25, 1.25, 1.25]), (END_TIME, [1, 1, 1])])]
    return parts, curves


SIGNATURE_MACHINES = {"toys": machine_gumball, "timber": machine_saw, "ice": machine_freezer,
                      "forge": machine_crucible, "lab": machine_tesla}


def world_machines(world):
    turn = 2 * (world - 1)
    shared = MACHINES[turn:] + MACHINES[:turn]
    return [SIGNATURE_MACHINES[PALETTES[world]["room"]]] + shared[:9]


def machine_base(p, room):
    """The plinth every machine of a world stands on, in the world's own shape."""
    frame, metal = p["frame"], shade(p["metal"], 0.85)
    if room == "timber":
        return [part("Base", "cylinder", "#8b5a2b", [1.6, 0.4, 1.4], pos=[0, 0.2, 0]),
                part("Rings", "cylinder", "#c68642", [1.3, 0.41, 1.1], pos=[0, 0.2, 0]),
                part("Anvil", "box", metal, [0.9, 0.3, 0.9], pos=[0, 0.55, 0])]
    if room == "ice":
        return [part("Base", "box", "#bfe3f5", [1.7, 0.4, 1.4], pos=[0, 0.2, 0]),
                part("Frost", "box", "#ffffff", [1.75, 0.08, 1.45], pos=[0, 0.38, 0]),
                part("Anvil", "cylinder", metal, [0.9, 0.3, 0.9], pos=[0, 0.55, 0])]
    if room == "forge":
        return [part("Base", "box", shade(frame, 0.6), [1.7, 0.4, 1.4], pos=[0, 0.2, 0]),
                part("Anvil", "box", "#4a4a55", [1.0, 0.3, 0.7], pos=[0, 0.55, 0]),
                part("Horn", "cone", "#4a4a55", [0.3, 0.4, 0.3], pos=[0.68, 0.55, 0], rot=[0, 0, -90])]
    if room == "lab":
        return [part("Base", "cylinder", frame, [1.6, 0.4, 1.4], pos=[0, 0.2, 0]),
                part("Glow", "cylinder", p["accent"], [1.64, 0.06, 1.44], pos=[0, 0.32, 0]),
                part("Anvil", "cylinder", metal, [0.9, 0.3, 0.9], pos=[0, 0.55, 0])]
    return [part("Base", "box", frame, [1.7, 0.4, 1.4], pos=[0, 0.2, 0]),
            part("Stripe", "box", p["accent"], [1.74, 0.1, 1.44], pos=[0, 0.3, 0]),
            part("Anvil", "box", metal, [0.9, 0.3, 0.9], pos=[0, 0.55, 0])]


# ---------------------------------------------------------------------------------------
# Products: small modelled objects, ten per world, one per floor number. Each is a few
# primitives; every part carries the dissolve so the whole object forms on the anvil.
# Parts are (name, shape, colour, size, position, rotation) with y from the object's foot;
# the first part without a rotation becomes the root's own mesh (the one the floor reads).

WHITE, DARK, GOLD, WOOD, STEEL, GLASS = "#ffffff", "#2f2f3a", "#ffd23f", "#b07a45", "#c7ced6", "#dff6ff"
PRODUCT_HEIGHT = 0.95  # the item's top stays under the machines' strike (ITEM_TOP)
PRODUCT_WIDTH = 1.0


def ring_of(name, shape, color, size, count, radius, y, z=0.0, start=0.0, plane="xy", turn=False):
    out = []
    for i in range(count):
        a = math.radians(start + 360.0 * i / count)
        if plane == "xy":
            pos = [math.cos(a) * radius, y + math.sin(a) * radius, z]
            rot = [0, 0, math.degrees(a) - 90] if turn else None
        else:
            pos = [math.cos(a) * radius, y, math.sin(a) * radius]
            rot = [0, -math.degrees(a), 0] if turn else None
        out.append(("%s_%d" % (name, i + 1), shape, color, size, pos, rot))
    return out


def toy_products(c, d, l):
    return [
        ("Ball", [("Body", "sphere", c, [0.7, 0.7, 0.7], [0, 0.35, 0], None),
                  ("Band", "cylinder", WHITE, [0.72, 0.12, 0.72], [0, 0.35, 0], None),
                  ("Loop", "cylinder", WHITE, [0.72, 0.12, 0.72], [0, 0.35, 0], [0, 0, 90])]),
        ("Block", [("Body", "box", c, [0.55, 0.55, 0.55], [0, 0.275, 0], None),
                   ("Letter", "box", WHITE, [0.3, 0.3, 0.02], [0, 0.275, 0.28], None)]
         + [("Stud_%d" % (i + 1), "cylinder", l, [0.16, 0.1, 0.16], [x, 0.6, z], None)
            for i, (x, z) in enumerate([(-0.13, -0.13), (0.13, -0.13), (-0.13, 0.13), (0.13, 0.13)])]),
        ("Drum", [("Body", "cylinder", c, [0.6, 0.42, 0.6], [0, 0.25, 0], None),
                  ("RimTop", "cylinder", WHITE, [0.64, 0.06, 0.64], [0, 0.46, 0], None),
                  ("RimFoot", "cylinder", d, [0.64, 0.06, 0.64], [0, 0.03, 0], None),
                  ("Stick_L", "cylinder", WOOD, [0.05, 0.5, 0.05], [-0.14, 0.62, 0.05], [0, 0, 30]),
                  ("Stick_R", "cylinder", WOOD, [0.05, 0.5, 0.05], [0.14, 0.62, 0.05], [0, 0, -30])]),
        ("Rocket", [("Body", "cylinder", WHITE, [0.32, 0.45, 0.32], [0, 0.375, 0], None),
                    ("Nose", "cone", c, [0.32, 0.28, 0.32], [0, 0.74, 0], None),
                    ("Window", "sphere", "#4d96ff", [0.14, 0.14, 0.06], [0, 0.45, 0.16], None),
                    ("Flame", "cone", "#ff9f43", [0.18, 0.16, 0.18], [0, 0.08, 0], [180, 0, 0])]
         + ring_of("Fin", "box", c, [0.06, 0.26, 0.2], 3, 0.18, 0.27, plane="xz", turn=True)),
        ("Top", [("Rim", "cylinder", l, [0.66, 0.08, 0.66], [0, 0.42, 0], None),
                 ("Body", "cone", c, [0.6, 0.4, 0.6], [0, 0.22, 0], [180, 0, 0]),
                 ("Cap", "cone", c, [0.5, 0.14, 0.5], [0, 0.53, 0], None),
                 ("Handle", "cylinder", WHITE, [0.08, 0.25, 0.08], [0, 0.7, 0], None)]),
        ("Car", [("Body", "box", c, [0.8, 0.22, 0.42], [0, 0.21, 0], None),
                 ("Cabin", "box", l, [0.42, 0.2, 0.36], [-0.05, 0.42, 0], None),
                 ("Glass", "box", GLASS, [0.02, 0.14, 0.3], [0.165, 0.42, 0], None),
                 ("Lamp_L", "sphere", GOLD, [0.07, 0.07, 0.07], [0.4, 0.24, -0.13], None),
                 ("Lamp_R", "sphere", GOLD, [0.07, 0.07, 0.07], [0.4, 0.24, 0.13], None)]
         + [("Wheel_%d" % (i + 1), "cylinder", DARK, [0.22, 0.08, 0.22], [x, 0.11, z], [90, 0, 0])
            for i, (x, z) in enumerate([(-0.26, -0.21), (0.26, -0.21), (-0.26, 0.21), (0.26, 0.21)])]),
        ("Robot", [("Body", "box", c, [0.42, 0.36, 0.3], [0, 0.34, 0], None),
                   ("Head", "box", STEEL, [0.3, 0.22, 0.26], [0, 0.64, 0], None),
                   ("Eye_L", "sphere", GOLD, [0.07, 0.07, 0.05], [-0.07, 0.66, 0.13], None),
                   ("Eye_R", "sphere", GOLD, [0.07, 0.07, 0.05], [0.07, 0.66, 0.13], None),
                   ("Antenna", "cylinder", STEEL, [0.03, 0.14, 0.03], [0, 0.82, 0], None),
                   ("Light", "sphere", "#ff5d5d", [0.08, 0.08, 0.08], [0, 0.9, 0], None),
                   ("Leg_L", "box", d, [0.12, 0.16, 0.14], [-0.11, 0.08, 0], None),
                   ("Leg_R", "box", d, [0.12, 0.16, 0.14], [0.11, 0.08, 0], None),
                   ("Arm_L", "box", d, [0.1, 0.3, 0.1], [-0.27, 0.33, 0], None),
                   ("Arm_R", "box", d, [0.1, 0.3, 0.1], [0.27, 0.33, 0], None)]),
        ("YoYo", [("Core", "sphere", l, [0.2, 0.2, 0.2], [0, 0.32, 0], None),
                  ("Side_F", "cylinder", c, [0.6, 0.14, 0.6], [0, 0.32, 0.11], [90, 0, 0]),
                  ("Side_B", "cylinder", c, [0.6, 0.14, 0.6], [0, 0.32, -0.11], [90, 0, 0]),
                  ("Star", "box", WHITE, [0.16, 0.16, 0.02], [0, 0.32, 0.185], [0, 0, 45]),
                  ("String", "cylinder", WHITE, [0.02, 0.42, 0.02], [0, 0.72, 0], None)]),
        ("Teddy", [("Body", "sphere", c, [0.5, 0.5, 0.42], [0, 0.25, 0], None),
                   ("Belly", "sphere", l, [0.3, 0.3, 0.1], [0, 0.25, 0.17], None),
                   ("Head", "sphere", c, [0.38, 0.38, 0.38], [0, 0.6, 0], None),
                   ("Ear_L", "sphere", d, [0.14, 0.14, 0.1], [-0.15, 0.76, 0], None),
                   ("Ear_R", "sphere", d, [0.14, 0.14, 0.1], [0.15, 0.76, 0], None),
                   ("Snout", "sphere", l, [0.16, 0.12, 0.1], [0, 0.56, 0.17], None),
                   ("Nose", "sphere", DARK, [0.06, 0.05, 0.04], [0, 0.59, 0.22], None),
                   ("Eye_L", "sphere", DARK, [0.05, 0.05, 0.03], [-0.07, 0.66, 0.17], None),
                   ("Eye_R", "sphere", DARK, [0.05, 0.05, 0.03], [0.07, 0.66, 0.17], None)]),
        ("Duck", [("Body", "sphere", c, [0.6, 0.4, 0.45], [0, 0.2, 0], None),
                  ("Head", "sphere", c, [0.32, 0.32, 0.32], [0.15, 0.52, 0], None),
                  ("Beak", "cone", "#ff9f43", [0.12, 0.18, 0.1], [0.34, 0.5, 0], [0, 0, -90]),
                  ("Eye_L", "sphere", DARK, [0.05, 0.05, 0.05], [0.24, 0.58, -0.11], None),
                  ("Eye_R", "sphere", DARK, [0.05, 0.05, 0.05], [0.24, 0.58, 0.11], None),
                  ("Tail", "cone", c, [0.15, 0.2, 0.15], [-0.32, 0.3, 0], [0, 0, 60])]),
    ]


def timber_products(c, d, l):
    rope = "#d9b26f"
    return [
        ("Log", [("Stub", "cylinder", c, [0.1, 0.14, 0.1], [0.1, 0.43, 0], None),
                 ("Trunk", "cylinder", c, [0.4, 0.85, 0.4], [0, 0.2, 0], [0, 0, 90]),
                 ("End_L", "cylinder", l, [0.34, 0.02, 0.34], [-0.43, 0.2, 0], [0, 0, 90]),
                 ("End_R", "cylinder", l, [0.34, 0.02, 0.34], [0.43, 0.2, 0], [0, 0, 90]),
                 ("Ring_L", "cylinder", d, [0.16, 0.025, 0.16], [-0.435, 0.2, 0], [0, 0, 90]),
                 ("Ring_R", "cylinder", d, [0.16, 0.025, 0.16], [0.435, 0.2, 0], [0, 0, 90]),
                 ("Leaf", "sphere", "#6bcb77", [0.16, 0.08, 0.16], [0.1, 0.52, 0], None)]),
        ("Planks", [("Plank_1", "box", c, [0.85, 0.09, 0.22], [0, 0.045, -0.12], None),
                    ("Plank_2", "box", l, [0.85, 0.09, 0.22], [0, 0.045, 0.12], None),
                    ("Plank_3", "box", c, [0.85, 0.09, 0.22], [0.02, 0.135, 0], [0, 6, 0]),
                    ("Plank_4", "box", l, [0.85, 0.09, 0.22], [-0.02, 0.225, 0.02], [0, -5, 0]),
                    ("Rope_L", "box", rope, [0.05, 0.3, 0.5], [-0.28, 0.14, 0], None),
                    ("Rope_R", "box", rope, [0.05, 0.3, 0.5], [0.28, 0.14, 0], None)]),
        ("Crate", [("Body", "box", c, [0.6, 0.55, 0.6], [0, 0.275, 0], None),
                   ("Slat_Foot", "box", d, [0.62, 0.08, 0.62], [0, 0.06, 0], None),
                   ("Slat_Top", "box", d, [0.62, 0.08, 0.62], [0, 0.5, 0], None),
                   ("Brace_F", "box", d, [0.07, 0.66, 0.02], [0, 0.275, 0.305], [0, 0, 45]),
                   ("Brace_S", "box", d, [0.02, 0.66, 0.07], [0.305, 0.275, 0], [45, 0, 0])]),
        ("Barrel", [("Body", "cylinder", c, [0.5, 0.62, 0.5], [0, 0.31, 0], None),
                    ("Bulge", "sphere", c, [0.58, 0.5, 0.58], [0, 0.31, 0], None),
                    ("Hoop_1", "cylinder", DARK, [0.55, 0.05, 0.55], [0, 0.12, 0], None),
                    ("Hoop_2", "cylinder", DARK, [0.55, 0.05, 0.55], [0, 0.5, 0], None),
                    ("Lid", "cylinder", l, [0.44, 0.02, 0.44], [0, 0.62, 0], None),
                    ("Bung", "cylinder", DARK, [0.06, 0.04, 0.06], [0, 0.34, 0.29], [90, 0, 0])]),
        ("Birdhouse", [("Body", "box", c, [0.45, 0.42, 0.4], [0, 0.21, 0], None),
                       ("Roof_L", "box", "#c8553d", [0.36, 0.05, 0.5], [-0.13, 0.52, 0], [0, 0, 40]),
                       ("Roof_R", "box", "#c8553d", [0.36, 0.05, 0.5], [0.13, 0.52, 0], [0, 0, -40]),
                       ("Gable", "box", c, [0.3, 0.3, 0.38], [0, 0.42, 0], [0, 0, 45]),
                       ("Hole", "cylinder", DARK, [0.14, 0.02, 0.14], [0, 0.26, 0.205], [90, 0, 0]),
                       ("Perch", "cylinder", WOOD, [0.03, 0.12, 0.03], [0, 0.14, 0.25], [90, 0, 0])]),
        ("Chair", [("Seat", "box", c, [0.46, 0.07, 0.46], [0, 0.36, 0], None),
                   ("Back", "box", c, [0.46, 0.36, 0.06], [0, 0.6, -0.2], None),
                   ("Rail", "box", l, [0.46, 0.06, 0.07], [0, 0.74, -0.2], None)]
         + [("Leg_%d" % (i + 1), "box", d, [0.06, 0.36, 0.06], [x, 0.18, z], None)
            for i, (x, z) in enumerate([(-0.19, -0.19), (0.19, -0.19), (-0.19, 0.19), (0.19, 0.19)])]),
        ("Table", [("Top", "box", c, [0.8, 0.07, 0.55], [0, 0.42, 0], None),
                   ("Plate", "cylinder", WHITE, [0.2, 0.02, 0.2], [0.16, 0.465, 0.05], None),
                   ("Cup", "cylinder", "#4d96ff", [0.1, 0.12, 0.1], [-0.18, 0.515, -0.05], None)]
         + [("Leg_%d" % (i + 1), "box", d, [0.07, 0.4, 0.07], [x, 0.2, z], None)
            for i, (x, z) in enumerate([(-0.33, -0.21), (0.33, -0.21), (-0.33, 0.21), (0.33, 0.21)])]),
        ("CartWheel", [("Spoke_1", "box", c, [0.72, 0.05, 0.05], [0, 0.4, 0], None),
                       ("Hub", "cylinder", d, [0.16, 0.14, 0.16], [0, 0.4, 0], [90, 0, 0])]
         + [("Spoke_%d" % (i + 2), "box", c, [0.72, 0.05, 0.05], [0, 0.4, 0], [0, 0, 45 * (i + 1)]) for i in range(3)]
         + ring_of("Felloe", "box", l, [0.09, 0.32, 0.08], 8, 0.37, 0.4, start=22.5, turn=True)),
        ("Boat", [("Hull", "box", c, [0.66, 0.16, 0.32], [-0.03, 0.1, 0], None),
                  ("Bow", "box", c, [0.23, 0.16, 0.23], [0.3, 0.1, 0], [0, 45, 0]),
                  ("Deck", "box", l, [0.58, 0.03, 0.26], [-0.03, 0.19, 0], None),
                  ("Mast", "cylinder", WOOD, [0.04, 0.6, 0.04], [0, 0.49, 0], None),
                  ("Sail", "cone", WHITE, [0.4, 0.46, 0.03], [0.14, 0.48, 0], None),
                  ("Flag", "box", "#ff5d5d", [0.12, 0.07, 0.01], [0.06, 0.76, 0], None)]),
        ("Guitar", [("Body", "sphere", c, [0.42, 0.4, 0.12], [0, 0.2, 0], None),
                    ("Waist", "sphere", c, [0.32, 0.3, 0.12], [0, 0.44, 0], None),
                    ("Hole", "cylinder", DARK, [0.12, 0.02, 0.12], [0, 0.34, 0.065], [90, 0, 0]),
                    ("Bridge", "box", DARK, [0.16, 0.03, 0.02], [0, 0.16, 0.065], None),
                    ("Neck", "box", d, [0.07, 0.42, 0.05], [0, 0.76, 0], None),
                    ("Head", "box", DARK, [0.1, 0.12, 0.05], [0, 1.02, 0], None)]),
    ]


def ice_products(c, d, l):
    return [
        ("IceCube", [("Cube", "box", c, [0.5, 0.5, 0.5], [-0.08, 0.25, 0], None),
                     ("Shine", "box", WHITE, [0.3, 0.05, 0.02], [-0.1, 0.38, 0.26], None),
                     ("Cube_2", "box", l, [0.34, 0.34, 0.34], [0.2, 0.62, 0.02], [10, 30, 20])]),
        ("Snowman", [("Base", "sphere", WHITE, [0.5, 0.5, 0.5], [0, 0.25, 0], None),
                     ("Head", "sphere", WHITE, [0.36, 0.36, 0.36], [0, 0.62, 0], None),
                     ("Scarf", "cylinder", c, [0.34, 0.07, 0.34], [0, 0.47, 0], None),
                     ("Hat", "cylinder", DARK, [0.2, 0.16, 0.2], [0, 0.87, 0], None),
                     ("Brim", "cylinder", DARK, [0.3, 0.02, 0.3], [0, 0.79, 0], None),
                     ("Nose", "cone", "#ff9f43", [0.05, 0.14, 0.05], [0, 0.62, 0.22], [90, 0, 0]),
                     ("Button", "sphere", DARK, [0.05, 0.05, 0.03], [0, 0.3, 0.25], None)]),
        ("IceCream", [("Scoop", "sphere", c, [0.4, 0.36, 0.4], [0, 0.56, 0], None),
                      ("Wafer", "cone", "#e0a96d", [0.34, 0.5, 0.34], [0, 0.25, 0], [180, 0, 0]),
                      ("Scoop_2", "sphere", l, [0.3, 0.28, 0.3], [0, 0.76, 0], None),
                      ("Cherry", "sphere", "#e63946", [0.1, 0.1, 0.1], [0, 0.92, 0], None)]),
        ("IceLolly", [("Pop", "capsule", c, [0.34, 0.55, 0.14], [0, 0.5, 0], None),
                      ("Stripe", "box", l, [0.35, 0.08, 0.15], [0, 0.5, 0], None),
                      ("Stick", "box", WOOD, [0.07, 0.3, 0.04], [0, 0.12, 0], None)]),
        ("Crystal", [("Point", "cone", c, [0.4, 0.55, 0.4], [0, 0.5, 0], None),
                     ("Foot", "cone", d, [0.4, 0.22, 0.4], [0, 0.11, 0], [180, 0, 0]),
                     ("Side_L", "cone", l, [0.16, 0.34, 0.16], [-0.2, 0.24, 0.04], [0, 0, 28]),
                     ("Side_R", "cone", l, [0.14, 0.3, 0.14], [0.19, 0.22, -0.03], [0, 0, -28])]),
        ("Igloo", [("Wall", "cylinder", c, [0.7, 0.25, 0.7], [0, 0.125, 0], None),
                   ("Dome", "sphere", c, [0.7, 0.5, 0.7], [0, 0.25, 0], None),
                   ("Course_1", "cylinder", d, [0.715, 0.02, 0.715], [0, 0.1, 0], None),
                   ("Course_2", "cylinder", d, [0.66, 0.02, 0.66], [0, 0.32, 0], None),
                   ("Tunnel", "cylinder", l, [0.26, 0.3, 0.26], [0, 0.13, 0.33], [90, 0, 0]),
                   ("Door", "cylinder", DARK, [0.18, 0.02, 0.18], [0, 0.13, 0.48], [90, 0, 0])]),
        ("Snowflake", [("Arm_1", "box", c, [0.8, 0.08, 0.08], [0, 0.4, 0], None),
                       ("Arm_2", "box", c, [0.8, 0.08, 0.08], [0, 0.4, 0], [0, 0, 60]),
                       ("Arm_3", "box", c, [0.8, 0.08, 0.08], [0, 0.4, 0], [0, 0, 120]),
                       ("Heart", "sphere", WHITE, [0.16, 0.16, 0.1], [0, 0.4, 0], None)]
         + ring_of("Twig", "box", l, [0.05, 0.18, 0.05], 6, 0.26, 0.4, turn=True)),
        ("Penguin", [("Body", "capsule", DARK, [0.4, 0.7, 0.36], [0, 0.35, 0], None),
                     ("Belly", "sphere", WHITE, [0.3, 0.46, 0.2], [0, 0.3, 0.1], None),
                     ("Scarf", "cylinder", c, [0.38, 0.06, 0.34], [0, 0.47, 0], None),
                     ("Beak", "cone", "#ff9f43", [0.08, 0.12, 0.08], [0, 0.56, 0.2], [90, 0, 0]),
                     ("Eye_L", "sphere", WHITE, [0.06, 0.06, 0.04], [-0.07, 0.6, 0.16], None),
                     ("Eye_R", "sphere", WHITE, [0.06, 0.06, 0.04], [0.07, 0.6, 0.16], None),
                     ("Foot_L", "box", "#ff9f43", [0.12, 0.04, 0.16], [-0.09, 0.02, 0.08], None),
                     ("Foot_R", "box", "#ff9f43", [0.12, 0.04, 0.16], [0.09, 0.02, 0.08], None),
                     ("Wing_L", "box", DARK, [0.06, 0.3, 0.14], [-0.21, 0.35, 0], [0, 0, -15]),
                     ("Wing_R", "box", DARK, [0.06, 0.3, 0.14], [0.21, 0.35, 0], [0, 0, 15])]),
        ("Sled", [("Seat", "box", c, [0.7, 0.06, 0.42], [0, 0.18, 0], None),
                  ("Back", "box", c, [0.06, 0.2, 0.42], [-0.34, 0.3, 0], None),
                  ("Runner_L", "box", STEEL, [0.8, 0.04, 0.05], [0, 0.03, -0.18], None),
                  ("Runner_R", "box", STEEL, [0.8, 0.04, 0.05], [0, 0.03, 0.18], None),
                  ("Curl_L", "cylinder", STEEL, [0.14, 0.05, 0.14], [0.42, 0.09, -0.18], [90, 0, 0]),
                  ("Curl_R", "cylinder", STEEL, [0.14, 0.05, 0.14], [0.42, 0.09, 0.18], [90, 0, 0])]
         + [("Strut_%d" % (i + 1), "box", STEEL, [0.04, 0.12, 0.04], [x, 0.1, z], None)
            for i, (x, z) in enumerate([(-0.25, -0.18), (0.25, -0.18), (-0.25, 0.18), (0.25, 0.18)])]),
        ("FrozenFish", [("Slab", "box", l, [0.74, 0.08, 0.32], [0, 0.04, 0], None),
                        ("Body", "sphere", c, [0.56, 0.28, 0.16], [0.02, 0.24, 0], None),
                        ("Tail", "cone", c, [0.22, 0.2, 0.06], [-0.34, 0.24, 0], [0, 0, 90]),
                        ("Fin", "cone", d, [0.14, 0.12, 0.04], [0, 0.4, 0], None),
                        ("Eye_F", "sphere", DARK, [0.05, 0.05, 0.03], [0.18, 0.27, 0.07], None),
                        ("Eye_B", "sphere", DARK, [0.05, 0.05, 0.03], [0.18, 0.27, -0.07], None)]),
    ]


def forge_products(c, d, l):
    return [
        ("Ingot", [("Bar", "box", c, [0.6, 0.2, 0.32], [0, 0.1, 0], None),
                   ("Face", "box", l, [0.5, 0.05, 0.24], [0, 0.22, 0], None),
                   ("Bar_2", "box", c, [0.6, 0.2, 0.32], [0, 0.35, 0], [0, 90, 0]),
                   ("Face_2", "box", l, [0.5, 0.05, 0.24], [0, 0.47, 0], [0, 90, 0])]),
        ("Horseshoe", [("Bend", "box", c, [0.4, 0.12, 0.1], [0, 0.06, 0], None),
                       ("Arm_L", "box", c, [0.12, 0.5, 0.1], [-0.2, 0.3, 0], [0, 0, -6]),
                       ("Arm_R", "box", c, [0.12, 0.5, 0.1], [0.2, 0.3, 0], [0, 0, 6]),
                       ("Heel_L", "box", d, [0.16, 0.06, 0.12], [-0.22, 0.55, 0], None),
                       ("Heel_R", "box", d, [0.16, 0.06, 0.12], [0.22, 0.55, 0], None),
                       ("Corner_L", "sphere", c, [0.14, 0.14, 0.1], [-0.19, 0.07, 0], None),
                       ("Corner_R", "sphere", c, [0.14, 0.14, 0.1], [0.19, 0.07, 0], None)]),
        ("Sword", [("Guard", "box", c, [0.36, 0.06, 0.08], [0, 0.25, 0], None),
                   ("Blade", "box", "#e6ecf2", [0.1, 0.55, 0.03], [0, 0.55, 0], None),
                   ("Tip", "cone", "#e6ecf2", [0.1, 0.12, 0.03], [0, 0.885, 0], None),
                   ("Grip", "cylinder", "#6b4226", [0.06, 0.18, 0.06], [0, 0.13, 0], None),
                   ("Pommel", "sphere", c, [0.1, 0.1, 0.1], [0, 0.03, 0], None),
                   ("Gem", "sphere", "#e63946", [0.06, 0.06, 0.03], [0, 0.25, 0.045], None)]),
        ("Shield", [("Face", "box", c, [0.5, 0.42, 0.06], [0, 0.5, 0], None),
                    ("Point", "cone", c, [0.5, 0.3, 0.06], [0, 0.14, 0], [180, 0, 0]),
                    ("Cross_V", "box", l, [0.08, 0.62, 0.07], [0, 0.42, 0], None),
                    ("Cross_H", "box", l, [0.5, 0.08, 0.07], [0, 0.52, 0], None),
                    ("Boss", "sphere", GOLD, [0.14, 0.14, 0.08], [0, 0.52, 0.04], None)]),
        ("Helmet", [("Dome", "sphere", c, [0.5, 0.5, 0.5], [0, 0.25, 0], None),
                    ("Rim", "cylinder", d, [0.54, 0.04, 0.54], [0, 0.12, 0], None),
                    ("Visor", "box", DARK, [0.36, 0.06, 0.04], [0, 0.3, 0.23], None),
                    ("Nose", "box", d, [0.05, 0.18, 0.04], [0, 0.2, 0.25], None),
                    ("Plume", "capsule", "#e63946", [0.08, 0.32, 0.3], [0, 0.56, -0.05], [20, 0, 0])]),
        ("Anvil", [("Face", "box", c, [0.55, 0.14, 0.25], [0, 0.42, 0], None),
                   ("Horn", "cone", c, [0.2, 0.25, 0.2], [0.39, 0.42, 0], [0, 0, -90]),
                   ("Waist", "box", d, [0.22, 0.2, 0.18], [0, 0.25, 0], None),
                   ("Foot", "box", d, [0.5, 0.15, 0.3], [0, 0.075, 0], None)]),
        ("Axe", [("Handle", "box", WOOD, [0.06, 0.7, 0.06], [0, 0.35, 0], None),
                 ("Head", "box", c, [0.26, 0.18, 0.05], [0.12, 0.6, 0], None),
                 ("Edge", "cylinder", "#e6ecf2", [0.28, 0.05, 0.28], [0.24, 0.6, 0], [90, 0, 0]),
                 ("Wrap", "box", d, [0.08, 0.15, 0.08], [0, 0.1, 0], None)]),
        ("Bell", [("Body", "cone", c, [0.52, 0.45, 0.52], [0, 0.27, 0], None),
                  ("Crown", "sphere", c, [0.32, 0.3, 0.32], [0, 0.5, 0], None),
                  ("Lip", "cylinder", l, [0.56, 0.05, 0.56], [0, 0.04, 0], None),
                  ("Clapper", "sphere", DARK, [0.1, 0.1, 0.1], [0, 0.0, 0.1], None),
                  ("Knob", "cylinder", d, [0.08, 0.1, 0.08], [0, 0.68, 0], None)]),
        ("Gear", [("Tooth_1", "box", c, [0.12, 0.14, 0.12], [0, 0.72, 0], None),
                  ("Wheel", "cylinder", c, [0.56, 0.12, 0.56], [0, 0.4, 0], [90, 0, 0]),
                  ("Hub", "cylinder", DARK, [0.18, 0.14, 0.18], [0, 0.4, 0], [90, 0, 0])]
         + ring_of("Tooth", "box", c, [0.12, 0.14, 0.12], 8, 0.32, 0.4, start=135.0, turn=True)[:7]),
        ("Crown", [("Band", "cylinder", c, [0.5, 0.22, 0.5], [0, 0.11, 0], None),
                   ("Gem_F", "sphere", "#e63946", [0.1, 0.1, 0.05], [0, 0.11, 0.25], None),
                   ("Gem_S", "sphere", "#4d96ff", [0.05, 0.1, 0.1], [0.25, 0.11, 0], None)]
         + ring_of("Spike", "cone", c, [0.12, 0.22, 0.12], 5, 0.2, 0.33, plane="xz")
         + ring_of("Pearl", "sphere", WHITE, [0.07, 0.07, 0.07], 5, 0.2, 0.46, plane="xz")),
    ]


def lab_products(c, d, l):
    return [
        ("Battery", [("Cell", "cylinder", c, [0.3, 0.5, 0.3], [0, 0.31, 0], None),
                     ("Base", "cylinder", DARK, [0.32, 0.1, 0.32], [0, 0.05, 0], None),
                     ("Terminal", "cylinder", STEEL, [0.1, 0.08, 0.1], [0, 0.6, 0], None),
                     ("Plus_H", "box", WHITE, [0.12, 0.03, 0.01], [0, 0.36, 0.155], None),
                     ("Plus_V", "box", WHITE, [0.03, 0.12, 0.01], [0, 0.36, 0.155], None)]),
        ("LightBulb", [("Glass", "sphere", c, [0.42, 0.42, 0.42], [0, 0.48, 0], None),
                       ("Neck", "cone", c, [0.24, 0.18, 0.24], [0, 0.27, 0], [180, 0, 0]),
                       ("Screw", "cylinder", STEEL, [0.18, 0.2, 0.18], [0, 0.12, 0], None),
                       ("Thread_1", "cylinder", "#8a9bb0", [0.2, 0.03, 0.2], [0, 0.08, 0], None),
                       ("Thread_2", "cylinder", "#8a9bb0", [0.2, 0.03, 0.2], [0, 0.16, 0], None),
                       ("Tip", "sphere", DARK, [0.08, 0.05, 0.08], [0, 0.01, 0], None)]),
        ("Flask", [("Bulb", "sphere", c, [0.46, 0.42, 0.46], [0, 0.21, 0], None),
                   ("Neck", "cylinder", GLASS, [0.14, 0.3, 0.14], [0, 0.55, 0], None),
                   ("Lip", "cylinder", GLASS, [0.19, 0.04, 0.19], [0, 0.7, 0], None),
                   ("Bubble_1", "sphere", WHITE, [0.07, 0.07, 0.07], [0.08, 0.76, 0.02], None),
                   ("Bubble_2", "sphere", WHITE, [0.05, 0.05, 0.05], [-0.05, 0.85, 0], None)]),
        ("Satellite", [("Body", "box", c, [0.26, 0.3, 0.26], [0, 0.35, 0], None),
                       ("Panel_L", "box", "#283593", [0.3, 0.18, 0.02], [-0.33, 0.35, 0], None),
                       ("Panel_R", "box", "#283593", [0.3, 0.18, 0.02], [0.33, 0.35, 0], None),
                       ("Strut", "box", STEEL, [0.42, 0.03, 0.03], [0, 0.35, 0], None),
                       ("Dish", "cone", WHITE, [0.26, 0.1, 0.26], [0, 0.55, 0], [180, 0, 0]),
                       ("Antenna", "cylinder", STEEL, [0.02, 0.2, 0.02], [0, 0.66, 0], None),
                       ("Foot", "cylinder", STEEL, [0.08, 0.2, 0.08], [0, 0.1, 0], None)]),
        ("Magnet", [("Bend", "box", c, [0.46, 0.14, 0.16], [0, 0.07, 0], None),
                    ("Arm_L", "box", c, [0.14, 0.42, 0.16], [-0.16, 0.35, 0], None),
                    ("Arm_R", "box", c, [0.14, 0.42, 0.16], [0.16, 0.35, 0], None),
                    ("Pole_L", "box", STEEL, [0.14, 0.1, 0.165], [-0.16, 0.61, 0], None),
                    ("Pole_R", "box", STEEL, [0.14, 0.1, 0.165], [0.16, 0.61, 0], None)]),
        ("RayGun", [("Grip", "box", DARK, [0.1, 0.28, 0.12], [-0.1, 0.2, 0], None),
                    ("Body", "capsule", c, [0.2, 0.5, 0.2], [0, 0.42, 0], [0, 0, 90]),
                    ("Barrel", "cylinder", STEEL, [0.08, 0.2, 0.08], [0.33, 0.42, 0], [0, 0, 90]),
                    ("Coil_1", "cylinder", l, [0.18, 0.04, 0.18], [0.13, 0.42, 0], [0, 0, 90]),
                    ("Coil_2", "cylinder", l, [0.18, 0.04, 0.18], [0.2, 0.42, 0], [0, 0, 90]),
                    ("Fin", "cone", d, [0.14, 0.16, 0.04], [-0.12, 0.58, 0], None)]),
        ("TeslaCoil", [("Base", "cylinder", DARK, [0.36, 0.12, 0.36], [0, 0.06, 0], None),
                       ("Coil", "cylinder", c, [0.16, 0.45, 0.16], [0, 0.34, 0], None),
                       ("Top", "sphere", STEEL, [0.32, 0.14, 0.32], [0, 0.62, 0], None),
                       ("Spark", "cone", GOLD, [0.08, 0.18, 0.08], [0.1, 0.78, 0], [0, 0, -30])]
         + [("Winding_%d" % (i + 1), "cylinder", l, [0.2, 0.03, 0.2], [0, 0.18 + 0.1 * i, 0], None) for i in range(4)]),
        ("Ufo", [("Saucer", "sphere", c, [0.8, 0.18, 0.8], [0, 0.22, 0], None),
                 ("Dome", "sphere", GLASS, [0.36, 0.3, 0.36], [0, 0.33, 0], None),
                 ("Leg_1", "cylinder", STEEL, [0.03, 0.16, 0.03], [0.2, 0.08, 0], None),
                 ("Leg_2", "cylinder", STEEL, [0.03, 0.16, 0.03], [-0.1, 0.08, 0.17], None),
                 ("Leg_3", "cylinder", STEEL, [0.03, 0.16, 0.03], [-0.1, 0.08, -0.17], None)]
         + ring_of("Light", "sphere", GOLD, [0.07, 0.07, 0.07], 6, 0.36, 0.22, plane="xz")),
        ("Planet", [("Globe", "sphere", c, [0.5, 0.5, 0.5], [0, 0.42, 0], None),
                    ("Ring", "cylinder", l, [0.9, 0.02, 0.9], [0, 0.42, 0], [20, 0, 15]),
                    ("Moon", "sphere", WHITE, [0.1, 0.1, 0.1], [0.36, 0.74, 0], None),
                    ("Rod", "cylinder", STEEL, [0.04, 0.2, 0.04], [0, 0.1, 0], None),
                    ("Stand", "cylinder", DARK, [0.26, 0.05, 0.26], [0, 0.025, 0], None)]),
        ("Drone", [("Body", "box", c, [0.3, 0.12, 0.3], [0, 0.3, 0], None),
                   ("Arm_1", "box", DARK, [0.7, 0.04, 0.06], [0, 0.32, 0], [0, 45, 0]),
                   ("Arm_2", "box", DARK, [0.7, 0.04, 0.06], [0, 0.32, 0], [0, -45, 0]),
                   ("Camera", "sphere", DARK, [0.1, 0.1, 0.1], [0, 0.22, 0.13], None),
                   ("Skid_L", "box", STEEL, [0.03, 0.2, 0.3], [-0.12, 0.12, 0], None),
                   ("Skid_R", "box", STEEL, [0.03, 0.2, 0.3], [0.12, 0.12, 0], None)]
         + [("Rotor_%d" % (i + 1), "cylinder", l, [0.24, 0.02, 0.24], [x, 0.37, z], None)
            for i, (x, z) in enumerate([(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)])]),
    ]


PRODUCT_SETS = {"toys": toy_products, "timber": timber_products, "ice": ice_products, "forge": forge_products,
                "lab": lab_products}


def product_design(world, floor_num):
    """(name, parts) of a world's product for a floor, in the floor's own colour."""
    color = PALETTES[world]["products"][floor_num - 1]
    designs = PRODUCT_SETS[PALETTES[world]["room"]](color, shade(color, 0.7), shade(color, 1.35))
    return designs[floor_num - 1]


def fit_parts(parts):
    """Scales a design to fit the anvil (foot at y -0.25, the item's origin) and the stack."""
    lo, hi, wide = 1e9, -1e9, 0.0
    for _, _, _, size, pos, rot in parts:
        half = [s / 2 for s in size]
        if rot is not None:
            half = [max(half)] * 3  # turned: take the largest reach in every direction
        lo, hi = min(lo, pos[1] - half[1]), max(hi, pos[1] + half[1])
        wide = max(wide, abs(pos[0]) + half[0], abs(pos[2]) + half[2])
    s = min(1.0, PRODUCT_HEIGHT / (hi - lo), PRODUCT_WIDTH / (2 * wide))
    return [(n, sh, c, [v * s for v in size], [pos[0] * s, (pos[1] - lo) * s - 0.25, pos[2] * s], rot)
            for n, sh, c, size, pos, rot in parts]


def product_template(name, world, floor_num):
    title, parts = product_design(world, floor_num)
    parts = fit_parts(parts)
    root = next((p for p in parts if p[5] is None), None)
    if root is None:
        sys.exit("product %s: no part without a rotation to carry the root mesh" % name)
    dissolve = {"_DisappearOffset": -2}
    kids = [node(n, pos=pos, rot=rot, comps=[mesh(sh, c, size, props=dissolve)])
            for n, sh, c, size, pos, rot in parts if n != root[0]]
    _, sh, c, size, pos, _ = root
    comps = [mesh(sh, c, size, center=pos, props=dissolve), {"type": "Product", "mNameTerm": product_term(name)}]
    return node(name, comps=comps, children=kids)


def product_term(prefab):
    """The term of a product's name: its template name ("Product_2_05")."""
    return prefab


def product_title(world, floor_num):
    return product_design(world, floor_num)[0]


# ---------------------------------------------------------------------------------------
# Bosses: five templates that take turns (Boss_1 .. Boss_5), each holding one creature per
# world under "Model" ("World_1" .. "World_5"); the boss shows its own world's creature. The
# turn number tints the creature and makes it a little larger. A creature's face is its +z.

BOSS_HEIGHT = 3.2
BOSS_TURNS = 5  # the boss templates a factory takes in turn
# "Model" keeps the boss turned to the tower (its heroes); the creature itself turns round
# so the player, behind the boss, sees its face.
BOSS_LOOK_YAW = 180
BOSS_TINTS = {
    "toys": ["#ff5d5d", "#4d96ff", "#9b5de5", "#ff9f43", "#00bbf9"],
    "timber": ["#4e9a3a", "#d9822b", "#b23a2a", "#e0b020", "#2f6b3a"],
    "ice": ["#f4fbff", "#cfe9ff", "#e0d4ff", "#d6e2ea", "#bff5f0"],
    "forge": ["#e0641b", "#c0392b", "#8e2f1b", "#f39c12", "#6d2e46"],
    "lab": ["#69f0ae", "#b388ff", "#ff80ab", "#40c4ff", "#ffab40"],
}


def boss_jack(c, d, l):
    """Toys: a clown that springs from its box."""
    return [
        ("Box", "box", c, [1.4, 0.95, 0.9], [0, 0.475, 0], None),
        ("BoxTrim", "box", WHITE, [1.46, 0.12, 0.96], [0, 0.95, 0], None),
        ("Star", "box", GOLD, [0.45, 0.45, 0.04], [0, 0.48, 0.46], [0, 0, 45]),
        ("Lid", "box", l, [1.4, 0.08, 0.8], [0, 1.3, -0.6], [-60, 0, 0]),
        ("Spring_1", "cylinder", DARK, [0.5, 0.2, 0.5], [0, 1.15, 0], None),
        ("Spring_2", "cylinder", STEEL, [0.5, 0.2, 0.5], [0, 1.35, 0], None),
        ("Spring_3", "cylinder", DARK, [0.5, 0.2, 0.5], [0, 1.55, 0], None),
        ("Ruff", "cylinder", WHITE, [1.2, 0.18, 1.2], [0, 1.72, 0], None),
        ("Head", "sphere", "#ffe0bd", [1.0, 1.0, 1.0], [0, 2.25, 0], None),
        ("Nose", "sphere", "#e63946", [0.3, 0.3, 0.3], [0, 2.2, 0.5], None),
        ("Eye_L", "sphere", DARK, [0.14, 0.18, 0.08], [-0.2, 2.42, 0.44], None),
        ("Eye_R", "sphere", DARK, [0.14, 0.18, 0.08], [0.2, 2.42, 0.44], None),
        ("Grin", "box", "#e63946", [0.44, 0.08, 0.05], [0, 1.98, 0.45], None),
        ("Hat", "cone", c, [0.6, 0.6, 0.6], [0, 2.95, 0], [0, 0, -10]),
        ("Pompom", "sphere", WHITE, [0.24, 0.24, 0.24], [-0.06, 3.28, 0], None),
        ("Arm_L", "capsule", c, [0.2, 0.9, 0.2], [-0.8, 1.6, 0.1], [0, 0, 50]),
        ("Arm_R", "capsule", c, [0.2, 0.9, 0.2], [0.8, 1.6, 0.1], [0, 0, -50]),
        ("Glove_L", "sphere", WHITE, [0.36, 0.36, 0.36], [-1.18, 1.92, 0.1], None),
        ("Glove_R", "sphere", WHITE, [0.36, 0.36, 0.36], [1.18, 1.92, 0.1], None),
    ]


def boss_treant(c, d, l):
    """Timber: a walking tree."""
    bark = "#7a5230"
    parts = [
        ("Trunk", "cylinder", bark, [1.1, 2.1, 1.0], [0, 1.15, 0], None),
        ("Crown", "sphere", c, [1.9, 1.3, 1.6], [0, 2.55, -0.1], None),
        ("Crown_L", "sphere", d, [1.0, 0.9, 1.0], [-0.85, 2.3, 0.05], None),
        ("Crown_R", "sphere", l, [1.0, 0.9, 1.0], [0.85, 2.4, -0.1], None),
        ("Eye_L", "sphere", "#fff06a", [0.22, 0.22, 0.1], [-0.24, 1.75, 0.5], None),
        ("Eye_R", "sphere", "#fff06a", [0.22, 0.22, 0.1], [0.24, 1.75, 0.5], None),
        ("Brow", "box", "#4a3020", [0.8, 0.1, 0.08], [0, 1.92, 0.5], None),
        ("Mouth", "box", "#3a2416", [0.5, 0.14, 0.06], [0, 1.3, 0.5], None),
        ("Branch_L", "cylinder", bark, [0.24, 1.2, 0.24], [-0.95, 1.5, 0.1], [0, 0, 55]),
        ("Branch_R", "cylinder", bark, [0.24, 1.2, 0.24], [0.95, 1.5, 0.1], [0, 0, -55]),
        ("Leaf_L", "sphere", c, [0.5, 0.4, 0.5], [-1.45, 1.85, 0.1], None),
        ("Leaf_R", "sphere", c, [0.5, 0.4, 0.5], [1.45, 1.85, 0.1], None),
    ]
    for i, (x, z, a) in enumerate([(-0.55, 0.3, 60), (0.55, 0.3, -60), (-0.4, -0.45, 50), (0.4, -0.45, -50)]):
        parts.append(("Root_%d" % (i + 1), "cone", bark, [0.36, 0.8, 0.36], [x, 0.22, z], [0, 0, a]))
    return parts


def boss_yeti(c, d, l):
    """Ice: a round, shaggy yeti with ice on its back."""
    ice = "#7fdbff"
    return [
        ("Body", "sphere", c, [2.0, 2.0, 1.3], [0, 1.2, 0], None),
        ("Belly", "sphere", "#c9d6e2", [1.2, 1.3, 0.4], [0, 1.1, 0.52], None),
        ("Head", "sphere", c, [1.0, 0.9, 0.9], [0, 2.45, 0.1], None),
        ("Face", "sphere", "#a9c1d9", [0.72, 0.52, 0.3], [0, 2.4, 0.48], None),
        ("Eye_L", "sphere", DARK, [0.14, 0.14, 0.08], [-0.17, 2.5, 0.62], None),
        ("Eye_R", "sphere", DARK, [0.14, 0.14, 0.08], [0.17, 2.5, 0.62], None),
        ("Mouth", "box", DARK, [0.36, 0.1, 0.05], [0, 2.26, 0.62], None),
        ("Fang_L", "cone", WHITE, [0.08, 0.14, 0.06], [-0.1, 2.18, 0.63], [180, 0, 0]),
        ("Fang_R", "cone", WHITE, [0.08, 0.14, 0.06], [0.1, 2.18, 0.63], [180, 0, 0]),
        ("Horn_L", "cone", ice, [0.2, 0.6, 0.2], [-0.4, 2.95, 0], [0, 0, 30]),
        ("Horn_R", "cone", ice, [0.2, 0.6, 0.2], [0.4, 2.95, 0], [0, 0, -30]),
        ("Arm_L", "capsule", c, [0.5, 1.5, 0.5], [-1.1, 1.1, 0.15], [0, 0, -12]),
        ("Arm_R", "capsule", c, [0.5, 1.5, 0.5], [1.1, 1.1, 0.15], [0, 0, 12]),
        ("Foot_L", "sphere", "#a9c1d9", [0.6, 0.3, 0.6], [-0.5, 0.15, 0.15], None),
        ("Foot_R", "sphere", "#a9c1d9", [0.6, 0.3, 0.6], [0.5, 0.15, 0.15], None),
        ("Spike_1", "cone", ice, [0.4, 0.9, 0.4], [0, 2.0, -0.7], [-40, 0, 0]),
        ("Spike_2", "cone", ice, [0.3, 0.7, 0.3], [-0.5, 1.7, -0.65], [-40, 0, 20]),
        ("Spike_3", "cone", ice, [0.3, 0.7, 0.3], [0.5, 1.7, -0.65], [-40, 0, -20]),
    ]


def boss_drake(c, d, l):
    """Forge: a winged fire drake."""
    return [
        ("Body", "capsule", c, [1.3, 1.9, 1.2], [0, 1.4, 0], [20, 0, 0]),
        ("Belly", "sphere", "#ffd166", [0.9, 1.1, 0.5], [0, 1.3, 0.45], None),
        ("Head", "sphere", c, [0.9, 0.8, 1.0], [0, 2.5, 0.45], None),
        ("Snout", "box", c, [0.55, 0.35, 0.55], [0, 2.4, 1.0], None),
        ("Nostril", "box", DARK, [0.3, 0.06, 0.04], [0, 2.5, 1.28], None),
        ("Eye_L", "sphere", "#ffe14d", [0.16, 0.12, 0.08], [-0.25, 2.65, 0.88], None),
        ("Eye_R", "sphere", "#ffe14d", [0.16, 0.12, 0.08], [0.25, 2.65, 0.88], None),
        ("Horn_L", "cone", DARK, [0.2, 0.6, 0.2], [-0.3, 2.95, 0.3], [-25, 0, 15]),
        ("Horn_R", "cone", DARK, [0.2, 0.6, 0.2], [0.3, 2.95, 0.3], [-25, 0, -15]),
        ("Wing_L", "box", d, [1.4, 0.08, 0.9], [-1.0, 2.1, -0.5], [0, 20, 35]),
        ("Wing_R", "box", d, [1.4, 0.08, 0.9], [1.0, 2.1, -0.5], [0, -20, -35]),
        ("Leg_L", "capsule", d, [0.45, 0.9, 0.45], [-0.5, 0.45, 0], None),
        ("Leg_R", "capsule", d, [0.45, 0.9, 0.45], [0.5, 0.45, 0], None),
        ("Tail", "cone", c, [0.45, 1.4, 0.45], [0, 0.55, -1.0], [-70, 0, 0]),
        ("Flame", "cone", "#ffb703", [0.3, 0.5, 0.3], [0, 0.4, -1.8], [-70, 0, 0]),
    ]


def boss_alien(c, d, l):
    """Star lab: a one-eyed alien riding its saucer."""
    parts = [
        ("Saucer", "sphere", STEEL, [2.6, 0.45, 2.6], [0, 1.0, 0], None),
        ("Keel", "cone", DARK, [1.2, 0.45, 1.2], [0, 0.68, 0], [180, 0, 0]),
        ("Head", "sphere", c, [1.3, 1.5, 1.2], [0, 2.0, 0], None),
        ("Eye", "sphere", WHITE, [0.6, 0.6, 0.22], [0, 2.15, 0.52], None),
        ("Pupil", "sphere", DARK, [0.26, 0.26, 0.1], [0, 2.15, 0.64], None),
        ("Mouth", "box", d, [0.4, 0.06, 0.05], [0, 1.6, 0.56], None),
        ("Antenna_L", "cylinder", d, [0.06, 0.6, 0.06], [-0.35, 2.95, 0], [0, 0, 20]),
        ("Antenna_R", "cylinder", d, [0.06, 0.6, 0.06], [0.35, 2.95, 0], [0, 0, -20]),
        ("Bulb_L", "sphere", "#ff4ecd", [0.18, 0.18, 0.18], [-0.47, 3.25, 0], None),
        ("Bulb_R", "sphere", "#ff4ecd", [0.18, 0.18, 0.18], [0.47, 3.25, 0], None),
    ]
    for i in range(5):
        a = math.radians(90 + 72 * i)
        parts.append(("Tentacle_%d" % (i + 1), "capsule", c, [0.22, 0.9, 0.22],
                      [math.cos(a) * 0.6, 0.4, math.sin(a) * 0.6], [math.sin(a) * 15, 0, -math.cos(a) * 15]))
    parts += ring_of("Light", "sphere", "#ffd740", [0.16, 0.16, 0.16], 8, 1.25, 1.0, plane="xz")
    return parts


BOSS_LOOKS = {"toys": boss_jack, "timber": boss_treant, "ice": boss_yeti, "forge": boss_drake, "lab": boss_alien}


def boss_look(world, turn):
    room = PALETTES[world]["room"]
    c = BOSS_TINTS[room][turn - 1]
    parts = BOSS_LOOKS[room](c, shade(c, 0.7), shade(c, 1.3))
    s = 1.0 + 0.04 * (turn - 1)
    kids = [node(n, pos=pos, rot=rot, comps=[mesh(sh, col, size)]) for n, sh, col, size, pos, rot in parts]
    return node("World_%d" % world, rot=[0, BOSS_LOOK_YAW, 0], scale=[s, s, s], active=(world == 1), children=kids)


def boss_clip(name, length, wrap, curves, events=None):
    clip = {"name": name, "length": length, "wrap": wrap,
            "curves": [{"path": "Model", "property": prop, "keys": [[t, v] for t, v in keys]} for prop, keys in curves]}
    if events:
        clip["events"] = [{"time": t, "function": f} for t, f in events]
    return clip


def boss_template(turn, worlds):
    s = 1.0 + 0.04 * (turn - 1)
    top = round(BOSS_HEIGHT * s + 0.3, 2)
    face = [0, 180, 0]
    clips = [
        boss_clip("idle", 2.0, "loop", [("scale", [(0, [1, 1, 1]), (1.0, [1.03, 0.97, 1.03]), (2.0, [1, 1, 1])]),
                                        ("position", [(0, [0, 0, 0])]), ("rotation", [(0, face)])]),
        boss_clip("atk", 1.0, "once", [("position", [(0, [0, 0, 0]), (0.3, [0, 0.4, 0.3]), (0.45, [0, -0.05, -0.5]),
                                                     (1.0, [0, 0, 0])]),
                                       ("scale", [(0, [1, 1, 1]), (0.3, [0.92, 1.12, 0.92]), (0.45, [1.15, 0.85, 1.15]),
                                                  (1.0, [1, 1, 1])]),
                                       ("rotation", [(0, face)])], [(0.45, "PlayAttackVfx")]),
        boss_clip("die", 1.2, "once", [("rotation", [(0, face), (0.6, [0, 200, 25]), (1.2, [0, 210, 80])]),
                                       ("scale", [(0, [1, 1, 1]), (0.8, [0.9, 0.9, 0.9]), (1.2, [0.4, 0.4, 0.4])]),
                                       ("position", [(0, [0, 0, 0]), (1.2, [0, -0.2, 0])])], [(1.2, "DeathAniEnd")]),
    ]
    animator = {
        "type": "Animator", "clips": clips, "parameters": {"die": "bool", "atk": "trigger"},
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Atk", "clip": "atk"}, {"name": "Die", "clip": "die"}],
        "transitions": [{"from": "Any", "to": "Die", "conditions": [{"param": "die", "value": True}]},
                        {"from": "Die", "to": "Idle", "conditions": [{"param": "die", "value": False}]},
                        {"from": "Idle", "to": "Atk", "conditions": [{"param": "atk"}]},
                        {"from": "Atk", "to": "Idle", "exitTime": 1}],
    }
    boss = {"type": "Boss", "mAnimator": ".", "mBornVfx": "BornVfx", "mUltVfx": "UltVfx", "mHealVfx": "HealVfx",
            "mUIContainer": "UI", "mHpProgress": "UI/Hp", "mHpProgressDelay": "UI/HpDelay", "mSlowTime": 0.5,
            "mLooks": "Model"}
    bar = node("UI", pos=[0, top, 0], children=[
        node("Back", pos=[0, 0, 0.02], comps=[mesh("box", "#26222b", [2.52, 0.3, 0.04])]),
        node("HpDelay", pos=[-1.2, 0, -0.01], comps=[mesh("box", "#ffe08a", [1, 0.2, 0.04], center=[0.5, 0, 0]),
                                                      {"type": "BarFill", "width": 2.4}]),
        node("Hp", pos=[-1.2, 0, -0.03], comps=[mesh("box", "#e8383d", [1, 0.2, 0.04], center=[0.5, 0, 0]),
                                                 {"type": "BarFill", "width": 2.4}]),
    ])
    return node("Boss_%d" % turn, comps=[boss, animator], children=[
        node("Model", rot=face, children=[boss_look(w, turn) for w in worlds]),
        bar,
        node("BornVfx", pos=[0, 0.2, 0], comps=[{"type": "ParticleEffect", "duration": 1.0}]),
        node("UltVfx", pos=[0, 0.1, -2.5], comps=[{"type": "ParticleEffect", "duration": 0.8}]),
        node("HealVfx", pos=[0, round(top / 2, 2), 0], comps=[{"type": "ParticleEffect", "duration": 0.8}]),
    ])


# ---------------------------------------------------------------------------------------
# The chest a fallen boss leaves: a wooden chest with iron straps and a rounded lid that
# swings open on "open" over a heap of coins (layer 8, the only collider there).

def treasure_template():
    wood, wood2, iron, gold = "#9c5a2b", "#7a4420", "#5b5f6a", "#ffcc33"
    w, h, d = 1.3, 0.62, 0.9
    body = [part("Band_%d" % (i + 1), "box", iron, [0.1, h + 0.02, d + 0.04], pos=[x, 0, 0])
            for i, x in enumerate([-0.45, 0.45])]
    body += [part("Plank", "box", wood2, [w + 0.02, 0.04, d + 0.02], pos=[0, -0.05, 0]),
             part("Lock", "box", gold, [0.22, 0.26, 0.06], pos=[0, 0.18, d / 2 + 0.02]),
             part("Keyhole", "box", DARK, [0.05, 0.1, 0.02], pos=[0, 0.16, d / 2 + 0.06])]
    body += [part("Foot_%d" % (i + 1), "box", iron, [0.16, 0.1, 0.16], pos=[x, -h / 2 - 0.03, z])
             for i, (x, z) in enumerate([(-0.55, -0.35), (0.55, -0.35), (-0.55, 0.35), (0.55, 0.35)])]
    lid = [part("Lid", "cylinder", wood, [0.44, w + 0.04, d + 0.04], pos=[0, 0, d / 2], rot=[0, 0, 90])]
    lid += [part("LidBand_%d" % (i + 1), "cylinder", iron, [0.46, 0.1, d + 0.08], pos=[x, 0, d / 2], rot=[0, 0, 90])
            for i, x in enumerate([-0.45, 0.45])]
    lid += [part("Clasp", "box", gold, [0.2, 0.14, 0.05], pos=[0, 0.02, d + 0.04])]
    coins = [part("Heap", "sphere", gold, [1.0, 0.4, 0.66]),
             part("Gem", "sphere", "#4dd0ff", [0.2, 0.2, 0.2], pos=[0.2, 0.15, 0.05]),
             part("Ruby", "sphere", "#ff4d6d", [0.16, 0.16, 0.16], pos=[-0.25, 0.12, -0.05])]
    coins += [part("Coin_%d" % (i + 1), "cylinder", "#ffe066", [0.22, 0.04, 0.22], pos=[x, y, z], rot=[rx, 0, rz])
              for i, (x, y, z, rx, rz) in enumerate([(0.05, 0.22, 0.12, 20, 10), (-0.1, 0.2, -0.12, -15, 25),
                                                    (0.32, 0.1, -0.1, 30, -20)])]
    closed = [("LidPivot", "rotation", [(0, [0, 0, 0])]),
              ("Coins", "scale", [(0, [0.01, 0.01, 0.01])]),
              ("Body", "scale", [(0, [1, 1, 1]), (0.8, [1.04, 0.96, 1.04]), (1.6, [1, 1, 1])]),
              ("LidPivot", "position", [(0, [0, h + 0.06, -d / 2]), (0.8, [0, h * 0.96 + 0.06, -d / 2]), (1.6, [0, h + 0.06, -d / 2])])]
    opened = [("LidPivot", "rotation", [(0, [0, 0, 0]), (0.25, [-120, 0, 0]), (0.4, [-100, 0, 0]), (0.5, [-108, 0, 0])]),
              ("LidPivot", "position", [(0, [0, h + 0.06, -d / 2])]),
              ("Coins", "scale", [(0, [0.01, 0.01, 0.01]), (0.2, [1.2, 1.2, 1.2]), (0.5, [1, 1, 1])]),
              ("Coins", "position", [(0, [0, h - 0.1, 0]), (0.25, [0, h + 0.15, 0]), (0.5, [0, h + 0.05, 0])])]

    def clip(name, length, wrap, curves):
        return {"name": name, "length": length, "wrap": wrap,
                "curves": [{"path": p, "property": prop, "keys": [[t, r3(v)] for t, v in keys]}
                           for p, prop, keys in curves]}

    animator = {"type": "Animator", "clips": [clip("closed", 1.6, "loop", closed), clip("open", 0.5, "once", opened)],
                "parameters": {"open": "bool"},
                "states": [{"name": "Closed", "clip": "closed"}, {"name": "Open", "clip": "open"}],
                "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"param": "open", "value": True}]},
                                {"from": "Open", "to": "Closed", "conditions": [{"param": "open", "value": False}]}]}
    comps = [{"type": "BoxCollider", "center": [0, 0.55, 0], "size": [1.5, 1.1, 1.1]},
             {"type": "Treasure", "mAnimator": ".", "mGoFinger": "Finger", "mWaitForOpenAni": 0.5, "mWaitForAutoOpen": 5},
             animator]
    return node("Treasure", layer=8, active=False, comps=comps, children=[
        node("Body", pos=[0, h / 2 + 0.06, 0], comps=[mesh("box", wood, [w, h, d])], children=body),
        node("Coins", pos=[0, h - 0.1, 0], scale=[0.01, 0.01, 0.01], children=coins),
        node("LidPivot", pos=[0, h + 0.06, -d / 2], children=lid),
        node("Finger", pos=[0, 1.9, 0.2], active=False, children=[
            part("Tip", "cone", "#ffffff", [0.3, 0.5, 0.3], pos=[0, 0, 0], rot=[180, 0, 0])]),
    ])


# ---------------------------------------------------------------------------------------
# The room around each machine: walls, a number sign, a lamp, a conveyor carrying goods to
# the stack, a worker or two, and the world's own props.

def number_sign(num, p, pos):
    """A dark display on the back wall with the floor's number lit on it (a world label)."""
    text = str(num)
    plate = "#23232f"
    lit = readable(p["accent"], plate, 3.0)
    width = 0.55 * len(text) + 0.45
    return node("Sign", pos=pos, children=[
        part("Plate", "box", plate, [width, 1.0, 0.06]),
        node("Number", pos=[0, 0, 0.05], comps=[{"type": "Text", "text": text, "fontSize": 40, "color": lit},
                                                 {"type": "WorldLabel", "height": 0.62}]),
    ])


def conveyor(p, color):
    """A belt from the machine to the stack with three goods riding it through the cycle."""
    belt = shade(p["metal"], 0.45)
    y = 0.62
    kids = [part("Belt", "box", belt, [3.0, 0.1, 0.7], pos=[0, 0, 0]),
            part("Rail", "box", p["metal"], [3.0, y - 0.2, 0.06], pos=[0, -(y - 0.2) / 2 + 0.08, 0.38])]
    curves = []
    for i in range(3):
        kids.append(part("Goods_%d" % (i + 1), "box", color, [0.3, 0.24, 0.3], pos=[0, 0.17, 0]))
        # Each good moves steadily from the machine end to the stack end, a third of a cycle apart.
        x0, x1 = -1.35, 1.35
        phase = i / 3.0
        wrap_t = (1.0 - phase) * END_TIME
        def at(t):
            f = (t / END_TIME + phase) % 1.0
            return [x0 + (x1 - x0) * f, 0.17, 0]
        keys = [(0.0, at(0.0))]
        if 0.0 < wrap_t < END_TIME:
            keys.append((wrap_t - 0.01, [x1, 0.17, 0]))
            keys.append((wrap_t, [x0, 0.17, 0]))
        keys.append((END_TIME, [x0 + (x1 - x0) * phase, 0.17, 0]))
        curves.append(curve("Conveyor/Goods_%d" % (i + 1), "position", keys))
    return node("Conveyor", pos=[0.95, y, 0.55], children=kids), curves


def worker(name, p, pos, yaw, tint, busy):
    """A little worker in overalls and a hard hat; `busy` hammers, the other lifts."""
    skin = "#f1c27d"
    kids = [
        part("Legs", "box", shade(tint, 0.6), [0.36, 0.4, 0.18], pos=[0, 0.2, 0]),
        part("Body", "box", tint, [0.42, 0.48, 0.26], pos=[0, 0.66, 0]),
        part("Head", "sphere", skin, [0.3, 0.3, 0.3], pos=[0, 1.06, 0]),
        part("Hat", "sphere", p["accent"], [0.34, 0.18, 0.34], pos=[0, 1.18, 0]),
        node("ArmPivot", pos=[0.26, 0.84, 0], children=[
            part("Arm", "box", tint, [0.12, 0.4, 0.12], pos=[0, -0.18, 0]),
            part("Tool", "box", p["metal"], [0.1, 0.1, 0.32], pos=[0, -0.38, 0.12]),
        ]),
    ]
    path = "%s/ArmPivot" % name
    if busy:
        arm = [(0.0, [0, 0, 0]), (WINDUP, [-70, 0, 0]), (HIT_TIME, [30, 0, 0]), (HIT_TIME + 0.2, [20, 0, 0]),
               (END_TIME, [0, 0, 0])]
        bob = [(0.0, [0, 0, 0]), (HIT_TIME, [0, -0.05, 0]), (END_TIME, [0, 0, 0])]
    else:
        arm = [(0.0, [-20, 0, 0]), (END_TIME / 2, [-120, 0, 0]), (END_TIME, [-20, 0, 0])]
        bob = [(0.0, [0, 0, 0]), (END_TIME / 2, [0, 0.06, 0]), (END_TIME, [0, 0, 0])]
    curves = [curve(path, "rotation", arm),
              curve(name + "/Body", "position", [(t, [v[0], 0.66 + v[1], v[2]]) for t, v in bob])]
    return node(name, pos=pos, rot=[0, yaw, 0], children=kids), curves


def room_decor(p, world, floor_num):
    """What the world puts in its rooms, so each reads differently from the others."""
    kind = p["room"]
    back = -TOWER_D / 2 + 0.22  # just in front of the back wall
    out = []
    if kind == "toys":
        for i, x in enumerate([-3.1, -2.75, -2.95]):
            out.append(part("Block_%d" % (i + 1), "box", p["products"][(floor_num + i) % 10], [0.34, 0.34, 0.34],
                            pos=[x, 0.42 + (0.34 if i == 2 else 0), 1.4 - (0.36 if i == 1 else 0)], rot=[0, 15 * i, 0]))
        for i in range(2):
            out.append(part("Stripe_%d" % (i + 1), "box", shade(p["wall"], 0.9), [0.5, 2.6, 0.02],
                            pos=[-2.4 + i * 4.8, 1.6, back]))
    elif kind == "timber":
        for i in range(3):
            out.append(part("Log_%d" % (i + 1), "cylinder", "#8b5a2b", [0.3, 1.1, 0.3],
                            pos=[-3.0, 0.42 + (0.28 if i == 2 else 0), 1.2 + (i % 2) * 0.32 - (0.16 if i == 2 else 0)],
                            rot=[90, 0, 0]))
        out.append(part("Batten", "box", shade(p["wall"], 0.8), [TOWER_W, 0.14, 0.03], pos=[0, 1.5, back]))
    elif kind == "ice":
        for i in range(3):
            out.append(part("Icicle_%d" % (i + 1), "cone", "#e8f7ff", [0.18, 0.45 + 0.1 * i, 0.18],
                            pos=[-2.8 + i * 2.7, FLOOR_H - 0.3, 1.7], rot=[180, 0, 0]))
        out.append(part("Crate", "box", "#bfe3f5", [0.6, 0.5, 0.6], pos=[-2.95, 0.5, 1.3], rot=[0, 20, 0]))
    elif kind == "forge":
        out.append(part("Pipe", "cylinder", "#ff8a3d", [0.16, TOWER_W, 0.16], pos=[0, FLOOR_H - 0.35, back + 0.12],
                        rot=[0, 0, 90]))
        for i in range(2):
            out.append(part("Brick_%d" % (i + 1), "box", shade(p["wall"], 0.8 + 0.05 * i), [1.4, 0.36, 0.03],
                            pos=[-2.4 + i * 3.2, 0.8 + i * 0.9, back]))
        out.append(part("Coals", "sphere", "#ff5400", [0.5, 0.22, 0.5], pos=[-2.95, 0.36, 1.3]))
    else:
        out.append(part("Screen", "box", "#1de9b6", [1.1, 0.6, 0.04], pos=[-1.6, 2.1, back + 0.02]))
        out.append(part("Screen2", "box", "#40c4ff", [0.6, 0.4, 0.04], pos=[-0.5, 2.25, back + 0.02]))
        out.append(part("Porthole", "cylinder", "#101030", [0.7, 0.05, 0.7], pos=[-3.0, 1.7, back + 0.02], rot=[90, 0, 0]))
        out.append(part("Antenna", "cylinder", p["metal"], [0.05, 0.8, 0.05], pos=[-3.0, 0.65, 1.3],
                        children=[part("Tip", "sphere", p["accent"], [0.14, 0.14, 0.14], pos=[0, 0.45, 0])]))
    return out


def pickup_x(floor_num):
    return -3.0 + (floor_num - 1) * (6.0 / 9.0)


def floor_template(name, world, floor_num, product_name):
    base = PALETTES[world]
    color = base["products"][floor_num - 1]
    wall = base["wall"] if floor_num % 2 else base["wall2"]
    # Machines stand out from the floor and the wall in every world.
    p = dict(base)
    p["frame"] = readable(readable(base["frame"], base["slab"]), wall)
    p["metal"] = readable(readable(base["metal"], base["slab"]), wall)
    accent = readable(shade(color, 0.85), base["slab"])
    machine_parts, curves = world_machines(world)[floor_num - 1](p, accent)
    item_y = ITEM_Y
    curves.append(curve("Machine/Item", "scale", [(0.0, [1, 1, 1]), (HIT_TIME, [1, 1, 1]),
                                                   (HIT_TIME + 0.1, [1.18, 0.78, 1.18]), (HIT_TIME + 0.35, [1, 1, 1])]))
    machine = node("Machine", pos=[-1.3, 0.25, 0.1], children=machine_base(p, base["room"]) + machine_parts + [
        node("Item", pos=[0, item_y, 0], template=PROJECT + "/Floor/" + product_name),
    ])
    belt, belt_curves = conveyor(p, color)
    curves += belt_curves
    tint = base["trim"]
    w1, w1_curves = worker("Worker_1", p, [-2.55, 0.25, 0.9], 90, tint, True)
    curves += w1_curves
    workers = [w1]
    if floor_num % 2 == 0:
        w2, w2_curves = worker("Worker_2", p, [2.9, 0.25, 1.45], -120, shade(tint, 1.3), False)
        workers.append(w2)
        curves += w2_curves
    # The lamp swings a little: light in the room moves.
    curves.append(curve("Lamp", "rotation", [(0.0, [0, 0, -4]), (END_TIME / 2, [0, 0, 4]), (END_TIME, [0, 0, -4])]))
    equip_world_y = -(floor_num - 1) * FLOOR_H
    back = -TOWER_D / 2 + 0.1
    children = [
        part("Slab", "box", base["slab"], [TOWER_W, 0.25, TOWER_D], pos=[0, 0.125, 0]),
        part("Mat", "box", shade(base["slab"], 1.25), [TOWER_W - 0.6, 0.02, TOWER_D - 1.0], pos=[0, 0.26, -0.2]),
        part("Trim", "box", base["trim"], [TOWER_W + 0.1, 0.14, 0.14], pos=[0, 0.25, TOWER_D / 2]),
        part("BackWall", "box", wall, [TOWER_W, FLOOR_H - 0.25, 0.2], pos=[0, 0.25 + (FLOOR_H - 0.25) / 2, back]),
        # Light and shade on the wall: a dark skirting, a lighter band under the ceiling.
        part("Skirting", "box", shade(wall, 0.7), [TOWER_W, 0.3, 0.04], pos=[0, 0.4, back + 0.12]),
        part("TopBand", "box", shade(wall, 1.12), [TOWER_W, 0.25, 0.04], pos=[0, FLOOR_H - 0.2, back + 0.12]),
        part("SideWall", "box", shade(wall, 0.82), [0.15, FLOOR_H - 0.25, 1.6],
             pos=[-TOWER_W / 2 + 0.08, 0.25 + (FLOOR_H - 0.25) / 2, back + 0.8]),
        number_sign(floor_num, p, [2.05, 1.95, back + 0.16]),
        node("Lamp", pos=[-0.2, FLOOR_H - 0.06, 0.9], children=[
            part("Shade", "cone", shade(base["accent"], 0.8), [0.7, 0.35, 0.7], pos=[0, -0.42, 0]),
            part("Bulb", "sphere", "#fff6c8", [0.3, 0.3, 0.3], pos=[0, -0.58, 0]),
        ]),
        part("Shelf", "box", shade(base["slab"], 1.2), [1.2, 0.12, 1.0], pos=[2.8, 0.31, 0.6]),
        belt,
        machine,
        node("ProductBorn", pos=[-1.3, 0.25 + item_y, 0.1]),
        node("ProductMid", pos=[1.2, 1.9, 0.5]),
        node("ProductStack", pos=[2.8, 0.62, 0.6]),
        node("HeroEquip", pos=[pickup_x(floor_num), equip_world_y, 2.9], children=[
            part("Pad", "cylinder", color, [0.8, 0.06, 0.8], pos=[0, 0.03, 0]),
        ]),
        node("Hint", pos=[3.1, 2.6, 1.6], active=False, children=[
            part("Arrow", "cone", "#3ddc84", [0.4, 0.45, 0.4], pos=[0, 0.2, 0]),
            part("Stem", "box", "#3ddc84", [0.16, 0.3, 0.16], pos=[0, -0.15, 0]),
        ]),
        node("Finger", pos=[0, 2.3, 2.2], active=False, children=[
            part("Tip", "capsule", "#ffffff", [0.25, 0.7, 0.25], rot=[0, 0, 20]),
        ]),
        # The floor panel stands on the floor: its anchor is the floor's top front edge.
        node("Panel", pos=[0, FLOOR_H + 0.05, 2.0], active=False),
    ] + workers + room_decor(p, world, floor_num)
    floor_comp = {
        "type": "Floor",
        "mProductMat": "Machine/Item",
        "mFloorArtView": "Panel",
        "mHintUpgrade": "Hint",
        "mHeroEquip": "HeroEquip",
        "mProductBorn": "ProductBorn",
        "mProductStack": "ProductStack",
        "mProductMid": "ProductMid",
        "mGOFinger": "Finger",
        "mHitTime": HIT_TIME,
        "mAnimEndTime": END_TIME,
    }
    collider = {"type": "BoxCollider", "center": [0, FLOOR_H / 2, 0], "size": [TOWER_W, FLOOR_H, TOWER_D]}
    anim = {"type": "Animation", "clip": "work",
            "clips": [{"name": "work", "length": END_TIME, "wrap": "loop", "curves": curves}]}
    return node(name, layer=7, comps=[floor_comp, collider, anim], children=children)


def props_for(p, world):
    """Scenery behind and beside the tower, in the world's own style."""
    kind = p["prop"]
    out = []
    spots = [(-9, -8), (-6, -12), (8, -9), (11, -13), (-12, -4), (13, -3)]
    for i, (x, z) in enumerate(spots):
        h = 2.5 + (i % 3)
        if kind == "lollipop":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Stick", "cylinder", "#ffffff", [0.25, h, 0.25], pos=[0, h / 2, 0]),
                part("Candy", "sphere", p["products"][i], [1.8, 1.8, 0.5], pos=[0, h + 0.8, 0]),
            ]))
        elif kind == "pine":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Trunk", "cylinder", "#6b4226", [0.4, 1.2, 0.4], pos=[0, 0.6, 0]),
                part("Crown", "cone", shade(p["trim"], 0.9 + 0.05 * i), [2.2, h + 1.5, 2.2], pos=[0, 1.2 + (h + 1.5) / 2, 0]),
            ]))
        elif kind == "icespike":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Spike", "cone", shade(p["accent"], 1.2 + 0.05 * i), [1.2, h + 2, 1.2], pos=[0, (h + 2) / 2, 0]),
                part("Drift", "sphere", "#ffffff", [2.4, 0.8, 2.0], pos=[0, 0.1, 0]),
            ]))
        elif kind == "volcano":
            out.append(node("Prop_%d" % (i + 1), pos=[x, 0, z], children=[
                part("Rock", "cone", shade(p["ground"], 0.8), [2.5, h, 2.5], pos=[0, h / 2, 0]),
                part("Ember", "sphere", p["trim"], [0.5, 0.5, 0.5], pos=[0, h + 0.1, 0]),
            ]))
        else:
            out.append(node("Prop_%d" % (i + 1), pos=[x, h * 3, z - 6], children=[
                part("Planet", "sphere", p["products"][i], [1.5 + i * 0.3] * 3),
            ]))
    if kind == "volcano":
        out.append(node("Volcano", pos=[0, 0, -22], children=[
            part("Cone", "cone", shade(p["ground"], 0.7), [30, 26, 30], pos=[0, 13, 0]),
            part("Crater", "sphere", "#ff5400", [5, 2, 5], pos=[0, 26, 0]),
        ]))
    if kind == "planet":
        out.append(part("Moon", "sphere", "#e0e0ff", [6, 6, 6], pos=[-10, 40, -25]))
    return out


def roof_topper(p, top):
    """The tower's crown, in the world's own shape."""
    kind = p["room"]
    if kind == "toys":
        kids = [part("Awning_%d" % (i + 1), "box", p["products"][(i * 3) % 10], [TOWER_W / 6 + 0.02, 0.5, 0.6],
                     pos=[-TOWER_W / 2 + TOWER_W / 12 + i * TOWER_W / 6, top + 0.05, TOWER_D / 2 + 0.3], rot=[25, 0, 0])
                for i in range(6)]
        kids.append(part("Ball", "sphere", p["accent"], [1.6, 1.6, 1.6], pos=[-1.2, top + 1.2, -0.6]))
    elif kind == "timber":
        kids = [part("Gable_L", "box", p["frame"], [4.4, 0.3, TOWER_D + 1.0], pos=[-1.6, top + 1.2, 0], rot=[0, 0, 28]),
                part("Gable_R", "box", p["frame"], [4.4, 0.3, TOWER_D + 1.0], pos=[1.6, top + 1.2, 0], rot=[0, 0, -28]),
                part("SawBlade", "cylinder", p["metal"], [1.2, 0.1, 1.2], pos=[0, top + 1.1, TOWER_D / 2 + 0.6],
                     rot=[90, 0, 0])]
    elif kind == "ice":
        kids = [part("Dome", "sphere", "#e8f7ff", [4.5, 3.0, 3.6], pos=[0, top + 0.4, 0])]
        kids += [part("Icicle_%d" % (i + 1), "cone", "#ffffff", [0.3, 0.9, 0.3],
                      pos=[-3.2 + i * 1.6, top - 0.45, TOWER_D / 2 + 0.45], rot=[180, 0, 0]) for i in range(5)]
    elif kind == "forge":
        kids = []
        for i, x in enumerate([-2.4, 2.2]):
            kids.append(part("Stack_%d" % (i + 1), "cylinder", shade(p["frame"], 0.7), [0.9, 4.0, 0.9],
                             pos=[x, top + 2.0, -0.8]))
            kids.append(part("Glow_%d" % (i + 1), "sphere", p["accent"], [0.8, 0.5, 0.8], pos=[x, top + 4.1, -0.8]))
    else:
        kids = [part("Dish", "cylinder", p["metal"], [2.2, 0.2, 2.2], pos=[1.5, top + 1.4, 0], rot=[40, 0, 20]),
                part("Mast", "cylinder", p["metal"], [0.15, 1.4, 0.15], pos=[1.5, top + 0.7, 0]),
                part("Beacon", "sphere", p["accent"], [0.5, 0.5, 0.5], pos=[-2.0, top + 2.4, 0]),
                part("Spire", "cone", p["trim"], [0.5, 2.0, 0.5], pos=[-2.0, top + 1.2, 0])]
    return node("Crown", children=kids)


def factory_template(name, world):
    p = PALETTES[world]
    slots = [node("Floor (%d)" % n, pos=[0, (n - 1) * FLOOR_H, 0]) for n in range(1, 11)]
    top = 10 * FLOOR_H

    # Battle ground, shifted sideways with depth so it stays centred in the picture.
    def front(x, z, y=0.0):
        return [x + z * SHIFT, y, z]

    battle_points = []
    for i in range(6):
        a = math.radians(-50 + 20 * i)
        x, z = math.sin(a) * 3.0, 12.5 - math.cos(a) * 2.4
        battle_points.append(node("BattlePoint (%d)" % (i + 1), pos=front(x, z)))

    frame = p["frame"]
    tower = node("Tower", children=[
        part("Plinth", "box", shade(p["slab"], 0.8), [TOWER_W + 0.8, 0.3, TOWER_D + 0.8], pos=[0, -0.15, 0]),
        part("Pillar_L", "box", frame, [0.35, top + 0.4, 0.35], pos=[-TOWER_W / 2 - 0.15, top / 2, TOWER_D / 2 - 0.1]),
        part("Pillar_R", "box", frame, [0.35, top + 0.4, 0.35], pos=[TOWER_W / 2 + 0.15, top / 2, TOWER_D / 2 - 0.1]),
        part("Pillar_BL", "box", frame, [0.35, top + 0.4, 0.35], pos=[-TOWER_W / 2 - 0.15, top / 2, -TOWER_D / 2 + 0.1]),
        part("Pillar_BR", "box", frame, [0.35, top + 0.4, 0.35], pos=[TOWER_W / 2 + 0.15, top / 2, -TOWER_D / 2 + 0.1]),
        part("Roof", "box", frame, [TOWER_W + 1.0, 0.4, TOWER_D + 1.0], pos=[0, top + 0.2, 0]),
        part("Chimney", "cylinder", shade(frame, 0.8), [0.7, 2.0, 0.7], pos=[-2.2, top + 1.4, -0.8]),
        part("Flag", "box", p["accent"], [1.0, 0.6, 0.05], pos=[2.6, top + 1.6, 0]),
        part("FlagPole", "cylinder", p["metal"], [0.08, 1.8, 0.08], pos=[2.05, top + 1.3, 0]),
        roof_topper(p, top + 0.4),
    ])
    boss_pos = front(0, 12.5)
    children = [
        node("Floors", children=slots),
        tower,
        node("Heroes", pos=[0.3, 0, 3.4]),
        node("UnlockPanel", pos=[0, 1.5, 2.4]),
        node("UpgradeFacPos", pos=[0, top + 1.0, 2.4]),
        node("BattlePoints", children=battle_points),
        node("BossBorn", pos=boss_pos),
        node("BossUltLine", pos=front(0, 9.8)),
        # The chest (layer 8, hidden until a boss falls) is its own template.
        node("Treasure", pos=front(3.0, 11.5), template="Stackworks/Other/Treasure"),
        node("Ground", comps=[
            mesh("plane", p["ground"], [80, 1, 80], center=[0, 0, 10]),
            {"type": "NavSurface", "walkables": [{"center": r3([2.0, 0, 9.2]), "size": [20, 0.2, 14]}],
             "agentRadius": 0.3},
        ], children=[
            part("Path", "box", shade(p["ground"], 0.9), [4.0, 0.02, 8.0], pos=front(0, 8.0, 0.01), rot=[0, -15, 0]),
            part("Arena", "cylinder", shade(p["ground"], 0.85), [8.5, 0.03, 6.5], pos=front(0, 12.0, 0.01)),
        ]),
        # The sky is the camera's clear colour; only scenery stands behind the tower.
        node("Backdrop", children=props_for(p, world)),
    ]
    comp = {
        "type": "Factory",
        "mFloors": "Floors",
        "mAllHeroes": "Heroes",
        "mFactoryUnlockArtView": "UnlockPanel",
        "mUpgradeFacPos": "UpgradeFacPos",
        "mHeroBattlePoints": "BattlePoints",
        "mBossBorn": "BossBorn",
        "mBossUltLine": "BossUltLine",
        "mTreasure": "Treasure",
        "mBackGroundTex": "",
        "mBackGroundColor": p["sky"],
    }
    return node(name, comps=[comp], children=children)


def number_template(name, kind):
    """Floating numbers are built ten times too large: the factory scales them down by 0.1+.
    The amount is real text ("+20", "-1.2K") drawn over the world, with a small shape under it
    that reads as coins, a heal or a hit."""
    if kind == "coin":
        body = [part("Coin", "cylinder", "#ffd23f", [3.2, 0.6, 3.2], rot=[90, 0, 0]),
                part("Mark", "box", "#e0a800", [0.8, 1.8, 0.2], pos=[0, 0, -0.35])]
        color = "#ffd23f"
    elif kind == "heal":
        body = [part("Bar_V", "box", "#3ddc84", [1.0, 3.2, 0.5]),
                part("Bar_H", "box", "#3ddc84", [3.2, 1.0, 0.5])]
        color = "#5dff9a"
    else:
        body = [part("Burst", "box", "#ff4d4d", [2.4, 2.4, 0.5], rot=[0, 0, 45]),
                part("Core", "box", "#ffd23f", [1.5, 1.5, 0.6])]
        color = "#ff5a4e"
    label = node("Text (TMP)", pos=[0, 4.2, 0], comps=[{"type": "Text", "text": "", "fontSize": 36, "color": color},
                                                       {"type": "WorldLabel", "height": 5.5}])
    proxy = {"type": "FxEarnProxy", "mPreStr": "+" if kind == "coin" else ""}
    return node(name, comps=[proxy, {"type": "FloatUp", "mSpeed": 0.6}], children=body + [label])


# ---------------------------------------------------------------------------------------
# Output: two-space indentation, short number lists on one line.

def no_objects(value):
    if isinstance(value, dict):
        return False
    if isinstance(value, list):
        return all(no_objects(v) for v in value)
    return True


def dump(value, indent=0):
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s  %s: %s" % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value)
        if no_objects(value) and len(flat) <= 100:
            return flat
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


CHECK = "--check" in sys.argv[1:]
DRIFTED = []


def write(rel, tree):
    path = os.path.join(ASSETS, rel + ".json")
    text = dump(tree) + "\n"
    if CHECK:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            DRIFTED.append(os.path.relpath(path, ROOT))
        return path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def read_table(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[1].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[2:] if line.strip()]


def main():
    factories = read_table("Refdata/Factory.txt")
    floors = read_table("Refdata/Floor.txt")
    count = 0
    for fac in factories:
        world = int(fac["Index"])
        if world not in PALETTES:
            sys.exit("no palette for factory %d" % world)
        write("Factory/" + fac["PrefabName"], factory_template(fac["PrefabName"], world))
        count += 1
    for row in floors:
        world, num = int(row["Factory"]), int(row["FloorNum"])
        write("Floor/" + row["UIPrefab"], product_template(row["UIPrefab"], world, num))
        write("Floor/" + row["Prefab"], floor_template(row["Prefab"], world, num, row["UIPrefab"]))
        count += 2
    worlds = sorted(int(f["Index"]) for f in factories)
    for turn in range(1, BOSS_TURNS + 1):
        write("Boss/Boss_%d" % turn, boss_template(turn, worlds))
        count += 1
    write("Other/Treasure", treasure_template())
    count += 1
    write("Particle/CoinFlyTxt", number_template("CoinFlyTxt", "coin"))
    write("Other/HealFlyTxt", number_template("HealFlyTxt", "heal"))
    write("Other/DamageFlyTxt", number_template("DamageFlyTxt", "damage"))
    if CHECK:
        if DRIFTED:
            print("world templates differ from scripts/gen-world-templates.py; run it and commit the output:")
            for path in DRIFTED:
                print("  " + path)
            sys.exit(1)
        print("%d templates match their generator" % (count + 3))
        return
    print("wrote %d templates" % (count + 3))


if __name__ == "__main__":
    main()
