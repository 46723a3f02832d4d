import subprocess

from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

# How a designer text is described: where it stands, in the layout's own units, and the
# keys that move it.
DESCRIPTION = "{}, {}. F6 selects, arrows move, F2 changes the font."

STEP2_NAMES = ["Pay to the order of :", "Check Date", "Pay amount: (Digital)",
               "Pay amount: (Alpha)", "Memo:"]
STEP3_NAMES = ["Sender name", "Sender address line 1", "Sender address line 2",
               "Sender address line 3", "Receiver name", "Receiver address line 1",
               "Receiver address line 2", "Receiver address line 3"]


class Bus:
    """A private D-Bus session; the accessibility bus is started on it on demand."""

    def __init__(self, s):
        env = s.display.env({"HOME": s.home, "XDG_RUNTIME_DIR": s.runtime,
                             "XDG_CONFIG_HOME": s.config})
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
            stdout=subprocess.PIPE, stderr=open(os.path.join(s.work, "dbus.log"), "w"),
            text=True, start_new_session=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            raise StepFailed("dbus-daemon did not start; see dbus.log")

    def stop(self):
        e2e.stop_process(self.daemon)


def showing(node, pyatspi):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


class Reader:
    """What a screen reader finds of the program through AT-SPI."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi

    def application(self):
        # The client learns of new applications from bus events: let them in first.
        from gi.repository import GLib
        while GLib.MainContext.default().iteration(False):
            pass
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == "brivelo":
                return app
        return None

    def window(self, caption):
        app = e2e.wait_for("the program on the accessibility bus", self.application)

        def find():
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == caption and showing(w, self.pyatspi):
                    return w
            return None
        return e2e.wait_for(f"the window {caption!r} on the accessibility bus", find)

    def shown(self, window, roles):
        return [n for n in descendants(window)
                if n.getRoleName() in roles and showing(n, self.pyatspi)]


def expect_fields(reader, window, expected):
    def names():
        found = [n.name for n in reader.shown(window, ("text", "entry", "password text"))]
        return found if len(found) == len(expected) else None
    found = e2e.wait_for(f"{len(expected)} edit fields shown", names)
    expect(all(found), f"an edit field has no name: {found}")
    expect(len(set(found)) == len(found), f"edit fields share a name: {found}")
    expect(sorted(n.strip() for n in found) == sorted(expected),
           f"the fields are named {found}, expected {expected}")


def run(s, p):
    """Through AT-SPI, as the Orca screen reader hears the program: the windows are
    windows named by their captions, every edit field on steps 2 and 3 has a name of its
    own, the navigation buttons are "Back" and "Next" with their keys, a designer text
    says what it is and what it holds, with its place and keys as its description, the
    texts are listed in the order they print, and F6's selection of a text is heard as
    that text taking the focus, again once the font dialog it opened has closed."""
    s.step("a private D-Bus session with the accessibility bus")
    bus = Bus(s)
    try:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        os.environ["DISPLAY"] = s.display.name
        os.environ["XDG_RUNTIME_DIR"] = s.runtime
        e2e.change_program_env(s, {"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                   "QT_ACCESSIBILITY": "1",
                                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"},
                               drop=("NO_AT_BRIDGE",))
        import pyatspi
        reader = Reader(pyatspi)
        drive(s, p, reader)
    finally:
        bus.stop()


def drive(s, p, reader):
    p.start()
    s.step("the wizard is a window named by its caption")
    wizard = reader.window("Brivelo")
    expect(wizard.getRoleName() in ("frame", "window", "dialog"),
           f"the wizard is announced as a {wizard.getRoleName()!r}")

    s.step("step 2: the five fields carry their captions")
    p.press("Next_Btn")
    expect_fields(reader, wizard, STEP2_NAMES)

    s.step("the navigation buttons are named without their arrows")
    shown = {n.name: n for n in reader.shown(wizard, ("push button", "toggle button"))}
    expect({"Back", "Next"} <= set(shown), f"the buttons are named {sorted(shown)}")

    s.step("the navigation buttons' keys are their shortcuts")
    for name, key in (("Back", "b"), ("Next", "n")):
        action = shown[name].queryAction()
        bindings = [action.getKeyBinding(i) for i in range(action.nActions)]
        expect(any("alt" in b.lower() and b.lower().rstrip(">").endswith(key)
                   for b in bindings),
               f"{name}'s key bindings are {bindings}, expected Alt+{key.upper()}")

    s.step("step 3: the eight fields name their group and line")
    p.press("Next_Btn")
    p.fill({"Sender_Name_Edit": "Ada Lovelace"})
    expect_fields(reader, wizard, STEP3_NAMES)

    s.step("last step: the envelope designer is a window named by its caption")
    p.press("Next_Btn")
    p.open_designer("Design_The_Env_Button", "Envelope Designer")
    designer = reader.window("Envelope Designer")
    expect(designer.getRoleName() in ("frame", "window", "dialog"),
           f"the designer is announced as a {designer.getRoleName()!r}")

    s.step("a designer text says what it is and what it holds, and where it stands")
    shown = reader.shown(designer, ("label",))
    labels = {n.name: n for n in shown}
    item = labels.get("Sender name: Ada Lovelace")
    expect(item is not None, f"no text announced as 'Sender name: Ada Lovelace': "
                             f"{sorted(labels)}")
    place = DESCRIPTION.format(*ITEMS["Sender_Name_Label"][2])
    expect(item.description == place,
           f"its description is {item.description!r}, expected {place!r}")
    expect("Receiver address line 3" in labels,
           f"an empty item is not announced by what it is: {sorted(labels)}")

    s.step("the texts are listed in the order they print")
    order = [n.name.split(":")[0] for n in shown if n.name.split(":")[0] in STEP3_NAMES]
    expect(order == STEP3_NAMES, f"the texts are listed as {order}")

    s.step("F6 selects the first text, and the screen reader hears it take the focus")
    from gi.repository import GLib
    heard = []

    def focused(event):
        if event.detail1 == 1 and event.source is not None:
            heard.append(event.source.name)
    reader.pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    try:
        def announced():
            while GLib.MainContext.default().iteration(False):
                pass
            return "Sender name: Ada Lovelace" in heard or None
        window = s.wait_window("Envelope Designer")
        for _ in range(3):  # the bridge may learn of the listener a moment late
            s.key(window, "F6")
            try:
                e2e.wait_for("the selected text to be announced", announced, 5)
                break
            except StepFailed:
                s.key(window, *(["F6"] * 8))  # round the items back to none
        else:
            raise StepFailed(f"F6 announced no focus on the sender's name: heard {heard}")

        s.step("after the font dialog, the selected text has the focus again")
        s.key(window, "F2")
        fonts = s.wait_window("Font")
        heard.clear()
        s.key(fonts, "Escape")
        s.wait_window_gone(fonts)
        e2e.wait_for("the selected text to be announced again", announced, 10)
    finally:
        reader.pyatspi.Registry.deregisterEventListener(focused,
                                                       "object:state-changed:focused")
