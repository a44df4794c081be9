#!/usr/bin/env python3
"""Renders the screens a reviewer needs into one folder, with names that say what they are,
and a contact sheet of them all (contact-sheet.png).

    scripts/gallery DIR [--bin PATH] [--only WORD]

Every picture is a real window run of the game (SDL_VIDEODRIVER=offscreen, Mesa's software
renderer) on a save made for it in a temporary folder: a fresh game, the first product, a
grown tower at three heights, each world, the battle with its chest, the windows a player
reaches, each language, and the four window sizes 450x800, 450x975, 1080x1920, 800x800.
"""

import argparse
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SIZES = ["450x800", "450x975", "1080x1920", "800x800"]
SLUGS = ["english", "chinese", "spanish", "french", "german", "portuguese"]
LANGUAGES = ["English", "简体中文", "Español", "Français", "Deutsch", "Português (Brasil)"]
CLOCK = 1767268800  # 2026-01-01 12:00 UTC: the same day in every picture
SAVED_NOW = CLOCK + 62135596800  # the game stores moments in seconds since the year 1
FLOOR_1 = "480 700"  # a tap on the lowest floor at rest, on the 750 x 1334 reference screen


def make_save(folder, floors=0, world=1, coins="5E+12", level=None, extra=None):
    """A save with `floors` open floors in `world` (the worlds before it complete)."""
    db = sqlite3.connect(os.path.join(folder, "save.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)")

    def put(key, kind, value):
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?,?,?)", (key, kind, value))

    if floors > 0 or world > 1:
        put("Global_Coin", "string", coins)
        put("Global_Diamond", "string", "120")
        put("Global_GuideLevel", "int", 6)
        put("Global_LastTime", "string", str(SAVED_NOW))
        for fac in range(1, world + 1):
            put("Fac_%d_Unlocked" % fac, "int", 1)
            count = floors if fac == world else 10
            for k in range(1, count + 1):
                put("Fac_%d_Floor_%d_LV" % (fac, (fac - 1) * 10 + k), "int", level or (5 + k))
        put("Fac_CurFacID", "int", world)
    for key, (kind, value) in (extra or {}).items():
        put(key, kind, value)
    db.commit()
    db.close()


class Gallery:
    def __init__(self, out, binary, only):
        self.out = out
        self.binary = binary
        self.only = only
        self.made = []

    def shot(self, name, save=None, size="450x800", script=None, frames=240, args=()):
        """One picture: `save` fills a fresh save folder, `script` lines run before the shot."""
        if self.only and self.only not in name:
            return
        path = os.path.join(self.out, name + ".png")
        with tempfile.TemporaryDirectory() as tmp:
            if save:
                save(tmp)
            cmd = [self.binary, "--save-dir", tmp, "--window", size, "--clock", str(CLOCK), "--seed", "1", *args]
            if script:
                script_file = os.path.join(tmp, "shot.txt")
                with open(script_file, "w", encoding="utf-8") as f:
                    f.write("\n".join(script + ["screenshot " + path]) + "\n")
                cmd += ["--script", script_file]
            else:
                cmd += ["--frames", str(frames), "--screenshot", path]
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
            run = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0 or not os.path.exists(path):
                print("  %s: failed (exit %d)\n%s" % (name, run.returncode, run.stdout[-1500:]))
                return
        print("  " + name)
        self.made.append(name)

    def contact_sheet(self):
        try:
            from PIL import Image, ImageDraw, ImageFont
        except ImportError:
            print("no contact sheet: python3-pil is missing (scripts/deps installs it)")
            return
        names = sorted(self.made)
        if not names:
            return
        thumb_w, thumb_h, label_h, cols = 240, 300, 34, 6
        rows = (len(names) + cols - 1) // cols
        sheet = Image.new("RGB", (cols * thumb_w, rows * (thumb_h + label_h)), (24, 26, 34))
        draw = ImageDraw.Draw(sheet)
        font_path = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf"
        font = ImageFont.truetype(font_path, 17) if os.path.exists(font_path) else ImageFont.load_default()
        for i, name in enumerate(names):
            im = Image.open(os.path.join(self.out, name + ".png")).convert("RGB")
            im.thumbnail((thumb_w - 8, thumb_h - 8))
            x, y = (i % cols) * thumb_w, (i // cols) * (thumb_h + label_h)
            sheet.paste(im, (x + (thumb_w - im.width) // 2, y + 4 + (thumb_h - 8 - im.height) // 2))
            label_font = font
            if hasattr(font, "font_variant"):  # long names shrink to their column
                size = 17
                while size > 9 and draw.textlength(name, font=label_font) > thumb_w - 10:
                    size -= 1
                    label_font = font.font_variant(size=size)
            draw.text((x + 6, y + thumb_h + 4), name, fill=(230, 232, 240), font=label_font)
        path = os.path.join(self.out, "contact-sheet.png")
        sheet.save(path)
        print("contact sheet: " + path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dir")
    ap.add_argument("--bin", default=None, help="the game binary (default: build/release, else build/test)")
    ap.add_argument("--only", default="", help="only pictures whose name contains this word")
    args = ap.parse_args()
    binary = args.bin
    if not binary:
        for b in ("build/release/stackworks", "build/test/stackworks"):
            if os.path.exists(os.path.join(ROOT, b)):
                binary = os.path.join(ROOT, b)
                break
    if not binary or not os.path.exists(binary):
        sys.exit("no game binary: build it first (scripts/build build/release -DCMAKE_BUILD_TYPE=Release)")
    os.makedirs(args.dir, exist_ok=True)
    g = Gallery(os.path.abspath(args.dir), binary, args.only)

    # A newcomer's first minutes.
    g.shot("01-fresh-game")
    g.shot("02-first-floor-bought", script=["wait 1", "tap WorldPanelWindow/mBtnUnlockFloor", "wait 1.5"])
    g.shot("03-first-product", script=["wait 1", "tap WorldPanelWindow/mBtnUnlockFloor", "wait 1",
                                       "tap NewFloorWindow/btnOK", "wait 14"])
    # A grown tower at three heights, at rest and climbed.
    for floors in (2, 5, 10):
        g.shot("10-tower-%02d-floors" % floors, save=lambda d, f=floors: make_save(d, f), frames=300)
    g.shot("11-tower-10-floors-climbed", save=lambda d: make_save(d, 10),
           script=["wait 1"] + ["drag 375 300 375 1100 0.4", "wait 0.6"] * 6)
    # Each world.
    for world in range(1, 6):
        g.shot("20-world-%d" % world, save=lambda d, w=world: make_save(d, 5, w), frames=300)
    # The battle: heroes at the boss, then the chest it leaves.
    g.shot("30-battle", save=lambda d: make_save(d, 3, coins="1000"), script=["wait 17"])
    g.shot("31-battle-chest", save=lambda d: make_save(d, 3, coins="1000"), script=["wait 23"])
    # Windows and cards.
    g.shot("40-floor-panel", save=lambda d: make_save(d, 3), script=["wait 1", "tap-screen " + FLOOR_1, "wait 1"])
    g.shot("41-floor-panel-max-level", save=lambda d: make_save(d, 3, level=25),
           script=["wait 1", "tap-screen " + FLOOR_1, "wait 1"])
    g.shot("42-reset-floor-window", save=lambda d: make_save(d, 3, level=25),
           script=["wait 1", "tap-screen " + FLOOR_1, "wait 1", "tap WorldPanelWindow/mBtnReset", "wait 1"])
    g.shot("43-new-floor-window", save=lambda d: make_save(d, 3), script=["wait 1", "tap WorldPanelWindow/mBtnUnlockFloor",
                                                                         "wait 1", "tap WorldPanelWindow/mBtnSkipByDiamond",
                                                                         "wait 1.5"])
    g.shot("44-floor-waiting", save=lambda d: make_save(d, 3), script=["wait 1", "tap WorldPanelWindow/mBtnUnlockFloor",
                                                                      "wait 1.5"])
    g.shot("45-test-advertisement", save=lambda d: make_save(d, 3),
           script=["wait 4", "tap WorldPanelWindow/mBtnUnlockFloor", "wait 1", "tap WorldPanelWindow/mBtnSkipByAD",
                   "wait 3"])
    g.shot("46-message-tip", save=lambda d: make_save(d, 3, extra={"Global_Diamond": ("string", "0")}),
           script=["wait 1", "tap WorldPanelWindow/mBtnUnlockFloor", "wait 1", "tap WorldPanelWindow/mBtnSkipByDiamond",
                   "wait 0.3"])
    g.shot("47-new-world-window", save=lambda d: make_save(d, 10),
           script=["wait 1", "tap MainWindow/btnNext", "wait 1.5"])
    g.shot("48-factory-upgrade-card", save=lambda d: make_save(d, 10),
           script=["wait 1"] + ["drag 375 300 375 1100 0.4", "wait 0.6"] * 6)
    g.shot("49-offline-window", save=lambda d: make_save(d, 5, extra={"Global_LastTime": ("string", str(SAVED_NOW - 7200))}),
           frames=120)
    g.shot("50-flying-reward-offer", save=lambda d: make_save(d, 3),
           script=["wait 64", "tap FlyWrapperWindow/mBtnReward", "wait 1"])
    g.shot("51-missions-window", save=lambda d: make_save(d, 5), script=["wait 2", "tap MainWindow/btnMission", "wait 1"])
    # The feature windows from the dock and the side buttons.
    for name, button in (("52-upgrades-window", "btnLabs"), ("53-achievements-window", "btnAchievement"),
                         ("54-shop-window", "btnShop"), ("55-spin-window", "btnSpin"),
                         ("56-settings-window", "btnSetting")):
        g.shot(name, save=lambda d: make_save(d, 5), script=["wait 2", "tap MainWindow/" + button, "wait 1"])
    g.shot("57-languages-window", save=lambda d: make_save(d, 5),
           script=["wait 2", "tap MainWindow/btnSetting", "wait 0.6", "tap SettingsWindow/mBtnLanguage", "wait 1"])
    g.shot("58-spin-window-turning", save=lambda d: make_save(d, 5),
           script=["wait 2", "tap MainWindow/btnSpin", "wait 1", "tap SpinWindow/bg/btnSpin/mBtnMain", "wait 1.2"])
    g.shot("59-shop-window-bought", save=lambda d: make_save(d, 5),
           script=["wait 2", "tap MainWindow/btnShop", "wait 1", "tap ShopV2Window/bg/Item/button", "wait 0.6"])
    # The ad network keeps interstitials from a new player's first minutes; these shots are of
    # the gift that comes with one, so the network lets it through.
    gift_ads = ("--ads", "inter-after=0")
    g.shot("61-ad-gift-hint", save=lambda d: make_save(d, 3), script=["wait 122"], args=gift_ads)
    g.shot("62-tip-gift-window", save=lambda d: make_save(d, 3), args=gift_ads,
           script=["wait 122", "tap AdHintWindow/mBtnClaim", "wait 8", "tap MainWindow/TipBtn/btnMain", "wait 1.5"])
    g.shot("63-rating-window", save=lambda d: make_save(d, 1, level=4),
           script=["wait 1", "tap-screen " + FLOOR_1, "wait 1", "tap WorldPanelWindow/FloorPanel/mBtnUpgrade/btnMain",
                   "wait 1.5"])
    # Each language, on the grown tower with a floor selected.
    for i, lang in enumerate(LANGUAGES):
        g.shot("60-language-%d-%s" % (i + 1, SLUGS[i]),
               save=lambda d, l=lang: make_save(d, 5, extra={"Global_Lauguage": ("string", l)}),
               script=["wait 1", "tap-screen " + FLOOR_1, "wait 1"])
    # The four window sizes: at rest, and with a floor selected.
    for size in SIZES:
        g.shot("70-size-%s" % size, save=lambda d: make_save(d, 10), size=size, frames=300)
        g.shot("71-size-%s-floor-selected" % size, save=lambda d: make_save(d, 10), size=size,
               script=["wait 2", "tap-screen " + FLOOR_1, "wait 1"])
    g.contact_sheet()


if __name__ == "__main__":
    main()
