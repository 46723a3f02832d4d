"""Runs the built brivelo program under a private X server and drives it the way a person
does: real pointer and keyboard input through XTEST (xdotool), a real window manager
(openbox), and a private CUPS scheduler that keeps every printed job as a PDF.

Nothing here touches the machine's own display, printers, home or configuration: the
program gets its own HOME and XDG_CONFIG_HOME under the session's work folder, and
CUPS_SERVER names the session's own scheduler socket.

Every wait polls for the expected state with a deadline; a failed step raises StepFailed,
and the session saves a screenshot of the whole screen before it shuts everything down.
"""

import configparser
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

# How long a person would wait at most for one thing to happen. Generous, because the
# test suite runs other tests on the same two cores meanwhile.
DEFAULT_TIMEOUT = 30.0
POLL = 0.05


class StepFailed(Exception):
    pass


def exit_on_stop_signals():
    """Stopped from outside (CTest's timeout, Ctrl-C), a runner still shuts down what it
    started: SIGTERM and SIGINT end it through SystemExit, so its cleanup runs."""
    def stop(number, _frame):
        raise SystemExit(f"stopped by signal {number}")
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)


def wait_for(what, probe, timeout=DEFAULT_TIMEOUT):
    """Polls probe() until it returns something true and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


def wait_still(what, probe, calm=0.3, timeout=DEFAULT_TIMEOUT):
    """Polls probe() until it has given the same value for `calm` seconds on end (a window
    done repainting after its activation changed) and returns that value."""
    deadline = time.monotonic() + timeout
    last, since = probe(), time.monotonic()
    while time.monotonic() - since < calm:
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {timeout:.0f} s waiting for {what} to settle")
        time.sleep(POLL)
        now = probe()
        if now != last:
            last, since = now, time.monotonic()
    return last


def holds(what, probe, duration):
    """Polls probe() for `duration` seconds and fails as soon as it gives something false:
    for what must stay so (a window that must not move, a button that must stay disabled),
    which no event announces; a fault shows at once, not after the whole watch."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not probe():
            raise StepFailed(f"{what} did not hold")
        time.sleep(POLL)


def run(args, env=None, check=True, timeout=60):
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=timeout)
    if check and done.returncode != 0:
        raise StepFailed(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    return done


def stop_process(proc, grace=5.0):
    """Ends a process this session started: politely, then for sure."""
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(grace)


# ---------------------------------------------------------------------------------------
# The X display: Xvfb and openbox


class Display:
    """A private X server at 96 dpi (the program's design resolution) with openbox."""

    def __init__(self, work, size="1024x768"):
        self.work = work
        self.size = size
        self.xvfb = None
        self.wm = None
        self.name = None

    def start(self):
        # -displayfd lets the server pick a free display number itself, so sessions
        # running side by side never race for one.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size}x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.work, "xvfb.log"), "w"), start_new_session=True)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            raise StepFailed("Xvfb did not start; see " + os.path.join(self.work, "xvfb.log"))
        self.name = ":" + number.strip().decode()

        home = os.path.join(self.work, "wm-home")
        os.makedirs(home, exist_ok=True)
        env = self.env({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"),
                        "XDG_CACHE_HOME": os.path.join(home, "cache")})
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.work, "openbox.log"), "w"),
                                   start_new_session=True)
        wait_for("the window manager to take over the screen", self._wm_running, 20)

    def _wm_running(self):
        if self.wm.poll() is not None:
            raise StepFailed("openbox exited; see " + os.path.join(self.work, "openbox.log"))
        out = self.xrun(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout
        return "window id" in out

    def env(self, extra=None):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND_"))}
        env["DISPLAY"] = self.name
        env.pop("XAUTHORITY", None)
        env.update(extra or {})
        return env

    def xrun(self, args, check=True):
        return run(args, env=self.env(), check=check)

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.xrun(["import", "-window", "root", path])

    def stop(self):
        stop_process(self.wm)
        stop_process(self.xvfb)


# ---------------------------------------------------------------------------------------
# The private print scheduler


class Scheduler:
    """A private CUPS scheduler (tests/support/cups/private-cupsd) in its own folder.

    The script makes a new folder under /tmp on every start and points the link it is
    given at it; the session works on the folder itself, whose path is short enough for
    a socket whatever the work folder's.

    Its default queue is the PPD queue brivelo-pdf; make_default() changes the scheduler's
    default the way an administrator does, and remove_default() takes the default queue
    away altogether, which leaves the scheduler with no default destination."""

    def __init__(self, source_dir, link):
        self.script = os.path.join(source_dir, "tests", "support", "cups", "private-cupsd")
        self.link = link
        self.folder = None

    def start(self):
        self.folder = self.link  # for keep() and the log, should the start fail
        run([self.script, "start", self.link], timeout=120)
        self.folder = os.path.realpath(self.link)

    @property
    def socket(self):
        return os.path.join(self.folder, "cups.sock")

    @property
    def jobs(self):
        return os.path.join(self.folder, "jobs")

    def env(self):
        env = {k: v for k, v in os.environ.items() if k not in ("LPDEST", "PRINTER")}
        env["CUPS_SERVER"] = self.socket
        # lpadmin lives in /usr/sbin, which an ordinary user's PATH lacks.
        env["PATH"] = os.pathsep.join([env.get("PATH", os.defpath), "/usr/sbin", "/sbin"])
        return env

    def lpadmin(self, *args):
        done = run(["lpadmin", *args], env=self.env(), check=False)
        if done.returncode != 0:
            raise StepFailed(f"lpadmin {' '.join(args)}: {done.stderr.strip()}")

    def make_default(self, queue):
        self.lpadmin("-d", queue)

    def remove_default(self):
        """Deletes the default queue; the scheduler then has no default destination."""
        default = self.default()
        if default:
            self.lpadmin("-x", default)
        if self.default():
            raise StepFailed("the scheduler still names a default destination")

    def default(self):
        out = run(["lpstat", "-d"], env=self.env(), check=False).stdout
        match = re.search(r"system default destination: (\S+)", out)
        return match.group(1) if match else None

    def submitted_jobs(self):
        """Ids of every job the scheduler was given, finished or not."""
        out = run(["lpstat", "-W", "all", "-o"], env=self.env(), check=False).stdout
        return sorted(int(m.group(1)) for m in re.finditer(r"^\S+-(\d+)\s", out, re.M))

    def pending_jobs(self):
        return run(["lpstat", "-o"], env=self.env(), check=False).stdout.strip()

    def captured(self):
        """{job id: pdf path} of every job the capture backend has kept so far."""
        found = {}
        if os.path.isdir(self.jobs):
            for name in os.listdir(self.jobs):
                match = re.fullmatch(r"(\d+)\.pdf", name)
                if match:
                    found[int(match.group(1))] = os.path.join(self.jobs, name)
        return found

    def wait_all_captured(self, timeout=DEFAULT_TIMEOUT):
        """Waits until every submitted job has been kept, and returns {id: pdf}."""
        def done():
            submitted = self.submitted_jobs()
            kept = self.captured()
            if self.pending_jobs() == "" and set(submitted) <= set(kept):
                return ({job: kept[job] for job in submitted},)
            return None
        try:
            return wait_for("the scheduler to finish its jobs", done, timeout)[0]
        except StepFailed as failure:
            jobs = run(["lpstat", "-W", "all", "-l", "-o"], env=self.env(), check=False).stdout
            raise StepFailed(f"{failure}; the scheduler's jobs:\n{jobs}{self.log_tail()}")

    def log_tail(self, lines=15):
        if self.folder is None:
            return ""
        try:
            with open(os.path.join(self.folder, "log", "error_log"), errors="replace") as f:
                return "the scheduler's log ends:\n" + "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def job_options(self, job):
        options = {}
        path = os.path.join(self.jobs, f"{job}.options")
        with open(path) as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                options[key] = value
        return options

    def keep(self, where):
        """Copies the captured jobs and the scheduler's logs, before stop() removes them."""
        if self.folder is None:
            return
        for part in ("jobs", "log"):
            if os.path.isdir(os.path.join(self.folder, part)):
                shutil.copytree(os.path.join(self.folder, part), os.path.join(where, part),
                                dirs_exist_ok=True)

    def stop(self):
        """Stops the scheduler and removes its folder and link: what a start made."""
        if os.path.islink(self.link):
            run([self.script, "stop", self.link], check=False, timeout=60)
        self.folder = None


# ---------------------------------------------------------------------------------------
# Reading printed pages


class Word:
    def __init__(self, text, x_min, y_min, x_max, y_max):
        self.text, self.x, self.y, self.x_max, self.y_max = text, x_min, y_min, x_max, y_max

    def __repr__(self):
        return f"{self.text!r}@({self.x:.1f},{self.y:.1f})"


class Page:
    def __init__(self, width, height, words):
        self.width, self.height, self.words = width, height, words

    @property
    def landscape(self):
        return self.width > self.height

    def find(self, text):
        return next((w for w in self.words if w.text == text), None)

    def text(self):
        return " ".join(w.text for w in self.words)


def read_pages(pdf):
    """Every page of a PDF as pdftotext -bbox reads it: size and words, in points."""
    out = run(["pdftotext", "-bbox", pdf, "-"]).stdout
    # pdftotext writes XHTML; its namespace is in the way of plain tag names.
    root = ET.fromstring(re.sub(r'\sxmlns="[^"]+"', "", out, count=1))
    pages = []
    for page in root.iter("page"):
        words = [Word(w.text or "", *(float(w.get(k)) for k in ("xMin", "yMin", "xMax", "yMax")))
                 for w in page.iter("word")]
        pages.append(Page(float(page.get("width")), float(page.get("height")), words))
    return pages


def read_fonts(pdf):
    """The first page's text runs with their fonts: [(text, family, size in points)]."""
    out = run(["pdftohtml", "-xml", "-i", "-zoom", "1", "-stdout", "-f", "1", "-l", "1", pdf]).stdout
    root = ET.fromstring(out)
    fonts = {f.get("id"): (f.get("family"), float(f.get("size"))) for f in root.iter("fontspec")}
    runs = []
    for text in root.iter("text"):
        family, size = fonts.get(text.get("font"), ("", 0.0))
        runs.append(("".join(text.itertext()), family, size))
    return runs


def read_profile(path):
    """The layouts of the profile as {section: {key: int}}."""
    parser = configparser.RawConfigParser(strict=False)
    parser.optionxform = str  # keys keep their spelling
    with open(path) as f:
        parser.read_file(f)
    return {s: {k: int(v) for k, v in parser.items(s)}
            for s in parser.sections() if s.endswith(" Designer")}


# ---------------------------------------------------------------------------------------
# The program and the person in front of it


class Window:
    def __init__(self, session, wid, title):
        self.session, self.id, self.title = session, wid, title

    def __repr__(self):
        return f"window {self.id} {self.title!r}"

    def geometry(self):
        """The client area on the screen: (x, y, width, height)."""
        # xwininfo, because xdotool's own geometry counts the frame's offset twice.
        out = self.session.x(["xwininfo", "-id", self.id]).stdout
        def value(label):
            return int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))


class Session:
    """One person's session with the program: display, scheduler, private home.

    Use as a context manager; on an exception the whole screen is saved as a picture in
    the failures folder and the failing step is named in the error."""

    def __init__(self, binary, source_dir, work, failures, name):
        self.binary = binary
        self.source_dir = source_dir
        self.name = name
        self.work = work
        self.failures = failures
        self.scheduler = Scheduler(source_dir, os.path.join(work, "cups"))
        # A run that was killed may have left its scheduler running; the link finds it.
        self.scheduler.stop()
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        self.home = os.path.join(work, "home")
        self.config = os.path.join(self.home, "config")
        self.runtime = os.path.join(work, "runtime")
        for folder in (self.home, self.config, self.runtime):
            os.makedirs(folder, exist_ok=True)
        os.chmod(self.runtime, 0o700)
        # A profile that is there, without the true-size key: the printer's scale, which
        # the scenarios are written for (without any file the program prints at true size).
        self.write_profile("")
        self.display = Display(work)
        self.program = None
        self.program_log = None
        self.runs = 0
        self.step_name = "setting up"

    # -- set-up and shut-down ------------------------------------------------------------

    def __enter__(self):
        try:
            self.display.start()
            self.scheduler.start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, error, trace):
        if error is not None and self.display.name:
            shot = os.path.join(self.failures, f"{self.name}.png")
            try:
                self.display.screenshot(shot)
                error.args = (f"{error} (at step: {self.step_name}; screenshot: {shot})",)
            except Exception as failure:  # keep the original error
                error.args = (f"{error} (at step: {self.step_name}; no screenshot: {failure})",)
            self.scheduler.keep(os.path.join(self.work, "scheduler"))
        if self.program is not None and self.program.poll() is None:
            stop_process(self.program)
        self.display.stop()
        self.scheduler.stop()
        if error is not None and self.program_log:
            sys.stderr.write(f"--- program output ({self.program_log}) ---\n")
            with open(self.program_log, errors="replace") as f:
                sys.stderr.write(f.read()[-4000:])
        return False

    def step(self, name):
        """Names what the person is doing now, for the failure report."""
        self.step_name = name
        print(f"[{self.name}] {name}", flush=True)

    @property
    def profile_path(self):
        return os.path.join(self.config, "brivelo", "briveloprofile.ini")

    def write_profile(self, text):
        os.makedirs(os.path.dirname(self.profile_path), exist_ok=True)
        with open(self.profile_path, "w") as f:
            f.write(text)

    def program_env(self):
        env = self.display.env({
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_RUNTIME_DIR": self.runtime,
            "CUPS_SERVER": self.scheduler.socket,
            "QT_QPA_PLATFORM": "xcb",
            # Positions are in pixels at 96 dpi: no scaling of any kind.
            "QT_ENABLE_HIGHDPI_SCALING": "0",
            "QT_FONT_DPI": "96",
            "QT_ACCESSIBILITY": "0",
            "NO_AT_BRIDGE": "1",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        for name in ("LPDEST", "PRINTER"):
            env.pop(name, None)
        return env

    def start_program(self):
        self.runs += 1
        self.program_log = os.path.join(self.work, f"program-{self.runs}.log")
        self.program = subprocess.Popen([self.binary], env=self.program_env(),
                                        stdin=subprocess.DEVNULL,
                                        stdout=open(self.program_log, "w"),
                                        stderr=subprocess.STDOUT, start_new_session=True)
        wizard = self.wait_window("Brivelo")
        self.activate(wizard)
        return wizard

    def wait_program_exit(self, timeout=DEFAULT_TIMEOUT, meanwhile=None):
        """Waits for the program to end; meanwhile() runs on every poll (to watch for
        windows that must not appear). Returns the exit status."""
        def ended():
            if meanwhile:
                meanwhile()
            return self.program.poll() is not None
        wait_for("the program to end", ended, timeout)
        return self.program.returncode

    def program_running(self):
        return self.program is not None and self.program.poll() is None

    # -- windows -------------------------------------------------------------------------

    def x(self, args, check=True):
        return self.display.xrun(args, check=check)

    def windows(self, title):
        """Visible windows with exactly this caption, of this program."""
        done = self.x(["xdotool", "search", "--onlyvisible", "--name",
                       "^" + re.escape(title) + "$"], check=False)
        ids = done.stdout.split()
        return [Window(self, wid, title) for wid in ids]

    def wait_window(self, title, exclude=(), timeout=DEFAULT_TIMEOUT):
        """Waits for a visible window with this caption (not one of exclude)."""
        skip = {w.id for w in exclude}

        def probe():
            if self.program is not None and self.program.poll() is not None:
                raise StepFailed(f"the program ended (status {self.program.returncode}) "
                                 f"while waiting for the window {title!r}")
            found = [w for w in self.windows(title) if w.id not in skip]
            return found[0] if len(found) == 1 else None
        return wait_for(f"the window {title!r}", probe, timeout)

    def wait_window_gone(self, window, timeout=DEFAULT_TIMEOUT):
        def gone():
            return all(w.id != window.id for w in self.windows(window.title))
        wait_for(f"{window} to close", gone, timeout)

    def active_window(self):
        return self.x(["xdotool", "getactivewindow"], check=False).stdout.strip()

    def activate(self, window):
        """Asks the window manager to activate the window and waits until it has the focus."""
        def active():
            if self.active_window() == window.id:
                return True
            self.x(["xdotool", "windowactivate", window.id], check=False)
            time.sleep(POLL)
            return self.active_window() == window.id
        wait_for(f"{window} to become the active window", active)

    def close_by_window_manager(self, window):
        """The window manager's close: openbox's Alt+F4 on the active window, which sends
        the window a WM_DELETE_WINDOW request."""
        self.activate(window)
        self.x(["xdotool", "key", "alt+F4"])

    # -- pointer and keyboard ------------------------------------------------------------

    def move(self, window, x, y):
        self.x(["xdotool", "mousemove", "--window", window.id, str(x), str(y)])
        # The pointer is where we asked before anything else happens.
        def arrived():
            out = self.x(["xdotool", "getmouselocation", "--shell"]).stdout
            where = dict(line.split("=", 1) for line in out.split())
            left, top, _, _ = window.geometry()
            return (int(where["X"]) - left, int(where["Y"]) - top) == (x, y)
        wait_for(f"the pointer to reach ({x}, {y}) in {window}", arrived, 5)

    def click(self, window, x, y, button=1):
        self.move(window, x, y)
        self.x(["xdotool", "click", str(button)])

    def double_click(self, window, x, y):
        self.move(window, x, y)
        self.x(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])

    def drag(self, window, start, end, steps=8):
        """Presses the left button at start, moves to end in steps, releases."""
        self.move(window, *start)
        self.x(["xdotool", "mousedown", "1"])
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.x(["xdotool", "mousemove", "--window", window.id, str(x), str(y)])
            time.sleep(0.02)  # let motion events through one by one, as a hand would
        self.x(["xdotool", "mouseup", "1"])

    def type_into(self, window, x, y, text):
        """Clicks into an edit box, selects what it holds and types text over it."""
        self.activate(window)
        self.click(window, x, y)
        self.x(["xdotool", "key", "ctrl+a"])
        self.x(["xdotool", "type", "--delay", "15", text])

    def key(self, window, *keys):
        self.activate(window)
        self.x(["xdotool", "key", *keys])


# ---------------------------------------------------------------------------------------
# Where the controls are: the window definitions themselves


class UiLayout:
    """Control places from a Qt Designer window definition (.ui), in the window's client
    coordinates, so the clicks follow the definitions rather than copies of their numbers."""

    def __init__(self, ui_file):
        self.rects = {}
        self.places = {}  # each widget's own (x, y) in its parent, as the file gives it
        root = ET.parse(ui_file).getroot()
        self._walk(root.find("widget"), 0, 0, top=True)

    def _walk(self, widget, x0, y0, top=False):
        rect = widget.find("property[@name='geometry']/rect")
        x = y = 0
        if rect is not None and not top:
            x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
            self.rects[widget.get("name")] = (x0 + x, y0 + y, w, h)
            self.places[widget.get("name")] = (x, y)
        for child in self._children(widget):
            self._walk(child, x0 + x, y0 + y)

    @staticmethod
    def _children(widget):
        # Direct child widgets, also those held by a layout.
        found = []
        stack = list(widget)
        while stack:
            node = stack.pop(0)
            if node.tag == "widget":
                found.append(node)
            elif node.tag in ("layout", "item"):
                stack.extend(list(node))
        return found

    def rect(self, name):
        return self.rects[name]

    def position(self, name):
        """The widget's place in its parent: for a layout item, its (Left, Top)."""
        return self.places[name]

    def center(self, name):
        x, y, w, h = self.rects[name]
        return x + w // 2, y + h // 2

    def box(self, name):
        """Where a check box's or radio button's indicator is."""
        x, y, w, h = self.rects[name]
        return x + 7, y + h // 2


# ---------------------------------------------------------------------------------------
# Other desktop settings, and what the screen shows


def change_program_env(session, extra, drop=()):
    """From now on the session starts the program with these variables added (and those
    named in drop removed)."""
    base = session.program_env

    def env():
        changed = base()
        for name in drop:
            changed.pop(name, None)
        changed.update(extra)
        return changed
    session.program_env = env


def grab_window(session, window, path):
    """The window's client area as shown: (width, height, [rows of (r, g, b)])."""
    session.x(["import", "-window", window.id, path])
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], stdout=subprocess.PIPE,
                         check=True, timeout=60).stdout
    fields = ppm.split(maxsplit=4)  # P6, width, height, 255, pixels
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def luminance(rgb):
    """Relative luminance of an sRGB colour (WCAG 2)."""
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
# Where windows stand, what they show, and another program beside this one


def frame_geometry(window):
    """The window's frame as the window manager reports it, title bar included:
    (x, y, width, height) on the screen."""
    x, y, width, height = window.geometry()
    out = window.session.x(["xprop", "-id", window.id, "_NET_FRAME_EXTENTS"]).stdout
    match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    if not match:
        raise StepFailed(f"the window manager reports no frame for {window}: {out.strip()}")
    left, right, top, bottom = (int(v) for v in match.groups())
    return x - left, y - top, width + left + right, height + top + bottom


def work_area(session):
    """The screen's available area as the window manager reports it: (x, y, width, height)."""
    out = session.x(["xprop", "-root", "_NET_WORKAREA"]).stdout
    match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    if not match:
        raise StepFailed(f"the window manager reports no work area: {out.strip()}")
    return tuple(int(v) for v in match.groups())


def grab(window, rect):
    """The raw RGB pixels of rect (x, y, width, height, in the window's client coordinates)."""
    left, top, _, _ = window.geometry()
    x, y, width, height = rect
    done = subprocess.run(["import", "-window", "root", "-crop",
                           f"{width}x{height}+{left + x}+{top + y}", "+repage", "-depth", "8",
                           "rgb:-"],
                          env=window.session.display.env(), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60)
    if done.returncode != 0 or len(done.stdout) != width * height * 3:
        raise StepFailed(f"could not grab {rect} of {window}: {done.stderr.decode().strip()}")
    return done.stdout


class OtherProgram:
    """A second X client on the same display (xmessage), for switching to and back."""

    TITLE = "Another program"

    def __init__(self, session):
        self.session = session
        self.proc = subprocess.Popen(
            ["xmessage", "-title", self.TITLE, "-geometry", "+20+20", "Another program"],
            env=session.display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        self.window = wait_for("the other program's window",
                               lambda: next(iter(session.windows(self.TITLE)), None))

    def stop(self):
        stop_process(self.proc)
