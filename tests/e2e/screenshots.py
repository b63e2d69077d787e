"""Takes a screenshot of every window of the real program, for a person to look at.

    python3 tests/e2e/screenshots.py build/kesterly shots-folder [LANG [SCALE]]

Under a German LANG the program speaks German, and the message boxes are found by their
German titles.
"""

import os
import sys

from harness import Session
from test_accounts import enter_household, open_household
from test_language import german


def main(program, folder, lang="en_US.UTF-8", scale="1"):
    def title(english, context):
        return german(english, context) if lang.startswith("de") else english

    os.environ["QT_SCALE_FACTOR"] = scale
    screen = "1280x800" if scale == "1" else "2560x1600"
    with Session(program, lang=lang, screen=screen) as s:
        s.shots = folder
        s.wait_window("^Kesterly$")
        s.pause(1)
        s.screenshot("01-splash")
        s.click_splash()
        s.screenshot("02-start")
        enter_household(s)
        s.pause(0.5)
        s.screenshot("03-new-account-message")
        s.message(title("New Account", "NewAccountWindow"))
        s.message("Kesterly")
        open_household(s)
        s.message(title("Please", "OpenAccountWindow"))
        s.screenshot("04-opened-contents")
        for number, (keys, name) in enumerate([
                ("ctrl+e", "entry-form-and-balance"), ("ctrl+b", "expense"),
                ("ctrl+a", "income"), ("ctrl+g", "chart"), ("ctrl+r", "reminders"),
                ("ctrl+i", "interest"), ("F7", "about"), ("ctrl+o", "open-account"),
                ("ctrl+n", "new-account")], 5):
            s.key(keys)
            s.pause(0.8)
            s.screenshot(f"{number:02d}-{name}")
        s.key("alt+k" if lang.startswith("de") else "alt+a")
        s.pause(0.5)
        s.screenshot("14-account-menu")
        s.key("Escape")
        s.key("ctrl+shift+s")
        s.pause(1.5)
        s.screenshot("15-export-file-dialog")
        s.key("Escape")
        s.pause(0.5)
        s.key("F6")
        s.pause(3)  # the browser engine loads on first use
        s.key("space")  # "Check For Update"
        s.message(title("Patient", "MainWindow"))
        s.pause(2)
        s.screenshot("16-update")
        s.key("F5")
        s.message(title("Patient", "MainWindow"))
        s.pause(2)
        s.screenshot("17-home-page")
        s.close_main_window()
    del os.environ["QT_SCALE_FACTOR"]


if __name__ == "__main__":
    main(*sys.argv[1:])
