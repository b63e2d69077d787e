"""The program in the user's language, in the real program.

Under German settings the menus, the message boxes and Qt's own file dialog speak German;
with LANGUAGE=en under German settings the texts are English and the numbers German.
The German texts expected are looked up in the program's own translations/kesterly_de.ts.
"""

import os
import re
import xml.etree.ElementTree as ET

from harness import Session, check, check_equal, run
from test_accounts import enter_household, open_household
from test_screenreader import application_on_bus, load_reader

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def german(english, context=None):
    """The German of one of the program's texts (in the class `context`, when given), as
    the translation has it."""
    root = ET.parse(os.path.join(SOURCE, "translations", "kesterly_de.ts")).getroot()
    for group in root.iter("context"):
        if context and group.findtext("name") != "kesterly::" + context:
            continue
        for message in group.iter("message"):
            if message.findtext("source") == english:
                return message.findtext("translation")
    raise KeyError(english)


def nodes(node):
    """(role, name, description) of every node below `node`."""
    found = []
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        found.append((child.getRoleName(), child.name, child.description))
        found.extend(nodes(child))
    return found


def menu_titles(application):
    main = application.getChildAtIndex(0)
    for index in range(main.childCount):
        child = main.getChildAtIndex(index)
        if child is not None and child.getRoleName() == "menu bar":
            return [child.getChildAtIndex(i).name for i in range(child.childCount)]
    return []


def label_described(application, described):
    """The text of the label a reader finds by its description."""
    for role, name, description in nodes(application):
        if description == described and role == "label":
            return name
    return None


def start(s):
    load_reader()
    s.press_splash()
    return application_on_bus(s)


def test_german_interface(program):
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with Session(program, lang="de_DE.UTF-8", accessibility=True) as s:
        application = start(s)
        check_equal(menu_titles(application), ["Konto", "Ansicht", "Hilfe"], "the menu bar")
        enter_household(s, "1234,5")
        s.expect_message(german("New Account"), german("New Account was Successfully Created"))
        s.message("Kesterly")
        # The menus answer their German keys: Alt+K, then "N" for "&Neues Konto".
        s.key("alt+k")
        s.pause(0.5)
        s.key("n")
        s.wait(lambda: any(name.strip() == german("New Account") for _, name, _ in
                           nodes(application)),
               "the New Account window opened from the German menu")
        s.key("ctrl+w")
        open_household(s)
        s.message(german("Please", "OpenAccountWindow"))
        # Qt's own file dialog, from Konto > Listen exportieren…: its labels and buttons
        # are Qt's German ones.
        s.key("ctrl+shift+s")
        title = german("Export the %1 List").replace("%1", german("Income"))
        dialog = s.wait_window("^" + re.escape(title) + "$")

        def dialog_texts():
            texts = {name for _, name, _ in nodes(application)}
            return texts if {"Suchen in:", "Dateiname:", "Abbrechen"} <= texts else None
        texts = s.wait(dialog_texts, "Qt's file dialog in German")
        check("Speichern" in texts, f"a Save button in German; found {sorted(texts)}")
        s.activate(dialog)
        s.key("Escape")
        s.close_main_window()


def test_english_interface_with_german_numbers(program):
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    with Session(program, lang="de_DE.UTF-8", language="en", accessibility=True) as s:
        application = start(s)
        check_equal(menu_titles(application), ["Account", "View", "Help"], "the menu bar")
        enter_household(s, "1234,5")
        s.expect_message("New Account", "New Account was Successfully Created")
        s.message("Kesterly")
        open_household(s)
        s.message("Please")
        # The status panel's date, written the German way.
        shown = s.wait(lambda: label_described(application, "Date"), "the status panel's date")
        check(re.fullmatch(r"\d{1,2}\.\d{1,2}\.\d{4}", shown or ""),
              f"the date written the German way, as 12.12.2026: {shown!r}")
        s.close_main_window()


if __name__ == "__main__":
    run([test_german_interface, test_english_interface_with_german_numbers])
