#!/usr/bin/python3
"""How soon a reminder is announced after its second comes: the program is started with an
account whose reminders are due one after another, a few seconds apart, the account is
opened and the reminder switch turned on with the keys, and each "Reminder" message box is
timed from the start of its reminder's second to the box being shown (the window manager
mapping it), on the same wall clock as the program's. Each box is closed with Return, and
the next reminder, watched from then on, comes due a few seconds later.

    bench/announce.py PROGRAM FOLDER [COUNT]

FOLDER is an empty folder, the program's HOME and working folder, where the account is
written; COUNT the number of announcements timed (default 9). It runs in the X server and
window manager of DISPLAY, drives the program with xdotool, and prints one line an
announcement, "announced N MILLISECONDS", then "announce MEDIAN MAXIMUM" (milliseconds).
It ends with a failure status when a box does not come within two seconds of its second.
It needs python3-xlib: run it with /usr/bin/python3."""

import os
import select
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.error import XError

from ready import end

LEAD = 20.0  # seconds from the start to the first reminder: start, open, switch on
INTERVAL = 4  # seconds between reminders
LATE = 2.0  # a box that has not come this long after its second is a failure


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout


def keys(*names):
    for name in names:
        xdotool("key", "--delay", "40", name)
        time.sleep(0.2)


def windows_named(name):
    return xdotool("search", "--onlyvisible", "--name", f"^{name}$").split()


def main_window():
    for window in xdotool("search", "--onlyvisible", "--name", "^Kesterly").split():
        geometry = dict(line.split("=", 1) for line in
                        xdotool("getwindowgeometry", "--shell", window).split())
        if int(geometry.get("WIDTH", 0)) >= 1000:
            return window
    return None


def wait_for(what, found, process, limit=30.0):
    deadline = time.monotonic() + limit
    while True:
        value = found()
        if value:
            return value
        if process.poll() is not None:
            raise SystemExit(f"bench/announce.py: the program ended while waiting for {what}")
        if time.monotonic() > deadline:
            raise SystemExit(f"bench/announce.py: timed out waiting for {what}")
        time.sleep(0.01)


def write_account(folder, first_due, count):
    """The account Household; its reminders come due at first_due (whole seconds since the
    epoch) and every INTERVAL seconds after, with descriptions of their own (a description
    already shown is not announced again). The last is watched after the last box, and
    announces nothing more."""
    account = os.path.join(folder, "Household")
    os.makedirs(os.path.join(account, "Reminders"))

    def write(name, lines):
        with open(os.path.join(account, name), "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))

    write("Name.txt", ["Household"])
    write("OpeningBalance.txt", ["500"])
    for name in ("IncomeDate", "IncomeDes", "IncomeAmn", "Incomebal",
                 "ExpenseDate", "ExpenseDes", "ExpenseAmn", "Expensebal"):
        write(name + ".txt", [""])
    moments = [time.localtime(first_due + k * INTERVAL) for k in range(count + 1)]
    write("Reminders/Date.txt", [time.strftime("%-m/%-d/%Y", m) for m in moments])
    write("Reminders/Time.txt", [time.strftime("%-I:%M:%S %p", m) for m in moments])
    write("Reminders/Description.txt", [f"Reminder {k + 1}" for k in range(count + 1)])


class MapWatch:
    """The moments the window manager maps windows on the root window (its frames), and
    the client windows titled "Reminder" it has taken on."""

    def __init__(self):
        self.connection = display.Display()
        self.root = self.connection.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.client_list = self.connection.intern_atom("_NET_CLIENT_LIST")
        self.mapped = {}  # window id -> wall-clock seconds of its last MapNotify
        self.connection.sync()

    def read(self, timeout):
        """Waits up to timeout seconds for events and notes each map's moment."""
        if not self.connection.pending_events():
            select.select([self.connection.fileno()], [], [], timeout)
        # Reads what has come in without waiting.
        self.connection.get_input_focus()
        while self.connection.pending_events():
            happened = self.connection.next_event()
            if happened.type == X.MapNotify:
                self.mapped[happened.window.id] = time.time()

    def reminder_boxes(self):
        """Client windows titled "Reminder", each with the frame it is shown in."""
        listed = self.root.get_full_property(self.client_list, X.AnyPropertyType)
        boxes = []
        for window_id in (listed.value if listed else []):
            window = self.connection.create_resource_object("window", window_id)
            try:
                if window.get_wm_name() != "Reminder":
                    continue
                frame = window
                while True:
                    parent = frame.query_tree().parent
                    if parent.id == self.root.id:
                        break
                    frame = parent
                boxes.append((window_id, frame.id))
            except XError:
                continue  # closed meanwhile
        return boxes


def announcements(process, watch, first_due, count):
    late = []
    seen = set()
    for k in range(count):
        due = first_due + k * INTERVAL
        found = None
        while found is None:
            watch.read(0.05)
            for box, frame in watch.reminder_boxes():
                if box not in seen and frame in watch.mapped:
                    found = (box, watch.mapped[frame])
            if process.poll() is not None:
                raise SystemExit("bench/announce.py: the program ended while a reminder was due")
            if found is None and time.time() > due + LATE:
                raise SystemExit(f"bench/announce.py: reminder {k + 1} was not announced "
                                 f"within {LATE:.0f} s of its second")
        box, shown = found
        seen.add(box)
        if shown < due:
            raise SystemExit(f"bench/announce.py: reminder {k + 1} was announced "
                             f"{(due - shown) * 1000:.0f} ms before its second")
        late.append((shown - due) * 1000)
        print(f"announced {k + 1} {late[-1]:.1f}", flush=True)
        xdotool("windowactivate", "--sync", str(box))
        xdotool("key", "Return")
    return late


def main(arguments):
    if len(arguments) not in (2, 3):
        raise SystemExit(__doc__)
    program, folder = os.path.abspath(arguments[0]), os.path.abspath(arguments[1])
    count = int(arguments[2]) if len(arguments) == 3 else 9
    if count < 1:
        raise SystemExit("bench/announce.py: COUNT must be at least 1")
    first_due = int(time.time() + LEAD) + 1
    write_account(folder, first_due, count)
    environment = dict(os.environ, HOME=folder, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8",
                       LANGUAGE="")
    watch = MapWatch()
    with open(os.path.join(folder, "program.log"), "wb") as log:
        process = subprocess.Popen([program], cwd=folder, env=environment, stdout=log, stderr=log)
    try:
        splash = wait_for("the splash window", lambda: windows_named("Kesterly"), process)[0]
        geometry = dict(line.split("=", 1) for line in
                        xdotool("getwindowgeometry", "--shell", splash).split())
        x, y = int(geometry["X"]), int(geometry["Y"])
        width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        xdotool("mousemove", str(x + width * 3 // 4), str(y + height // 3), "click", "1")
        wait_for("the main window", main_window, process)
        xdotool("mousemove", "1279", "799")
        # Ctrl+O, the folder list's last entry (Household), Ok; the message box that follows.
        keys("ctrl+o", "Tab", "End", "Return", "Tab", "space")
        please = wait_for("the message box Please", lambda: windows_named("Please"), process)[0]
        xdotool("windowactivate", "--sync", please)
        keys("Return")
        wait_for("the message box to close", lambda: not windows_named("Please"), process)
        xdotool("windowactivate", "--sync", main_window())
        # The status panel's switch: reminders on, the first reminder watched.
        keys("ctrl+Tab", "ctrl+Tab", "space")
        if time.time() > first_due - 1:
            raise SystemExit("bench/announce.py: the switch was turned on too late for the "
                             "first reminder; the machine is too slow for this bench")
        late = sorted(announcements(process, watch, first_due, count))
    finally:
        end(process)
    print(f"announce {late[(len(late) - 1) // 2]:.1f} {late[-1]:.1f}")


if __name__ == "__main__":
    main(sys.argv[1:])
