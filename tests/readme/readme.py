"""The README's commands, each run as README.md writes it, as a person would type it: in
the source folder, with a home folder of its own, the private print scheduler (or none),
and the build the suite tests, which BUILD_DIR names to the scripts and which the word
`build` of a command stands for. Each command is listed once, below; one that README.md
no longer shows in a code block fails its test, so a moved file or a renamed option
breaks a test here, not a user.

    readme.py --source S --build B --program P --version V --prefix X --work W
              --failures F NAME
"""

import argparse
import itertools
import os
import re
import shlex
import shutil
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e  # noqa: E402
from e2e import StepFailed  # noqa: E402


def expect(condition, what):
    if not condition:
        raise StepFailed(what)


# ---------------------------------------------------------------------------------------
# README.md as a person reads it


def readme_text(args):
    with open(os.path.join(args.source, "README.md"), encoding="utf-8") as f:
        return f.read()


def fenced_blocks(text):
    """Every fenced block: [(language, body)], in the order the README has them."""
    return re.findall(r"^```(\w*)\n(.*?)^```", text, re.S | re.M)


def shown_code(text):
    """What README.md shows a user as code: its fenced blocks and its inline code spans,
    outside the section about the tests (which names these commands too)."""
    text = text.replace(section(text, "## Tests"), "")
    blocks = [body for _, body in fenced_blocks(text)]
    prose = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    return blocks + re.findall(r"`([^`\n]+)`", prose)


def section(text, heading):
    """The part of the README under `heading`, up to the next heading of its level."""
    level = heading.split(" ")[0]
    start = text.index(heading + "\n")
    rest = text[start + len(heading) + 1:]
    end = re.search(rf"^{level} ", rest, re.M)
    return rest[:end.start()] if end else rest


def print_example(text):
    """The data file the README gives for --print: the first INI block of its command
    line section."""
    blocks = [body for lang, body in fenced_blocks(section(text, "## From the command line"))
              if lang == "ini"]
    expect(blocks, "README.md's command line section shows no INI data file")
    return blocks[0]


def usage_lines(text):
    """The command line's forms, as the README's command line section lists them."""
    blocks = [body for lang, body in fenced_blocks(section(text, "## From the command line"))
              if lang == "text"]
    expect(blocks, "README.md's command line section shows no usage block")
    return [line for line in blocks[0].splitlines() if line.strip()]


# ---------------------------------------------------------------------------------------
# Running a command as typed


class Person:
    """Someone at a terminal with a home folder of their own and no display."""

    def __init__(self, args):
        self.args = args
        self.home = os.path.join(args.work, "home")
        self.runtime = os.path.join(args.work, "runtime")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)

    def env(self):
        # CUPS_SERVER stays as the test has it: the private scheduler, or a socket where
        # nothing listens. The program is found on the PATH, as after an install.
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LPDEST",
                            "PRINTER", "BUILD_TYPE", "DESTDIR")}
        env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_RUNTIME_DIR=self.runtime, BUILD_DIR=self.args.build,
                   PATH=os.pathsep.join([os.path.dirname(self.args.program), env["PATH"]]))
        return env

    def type(self, command, words=None, env=None, timeout=600):
        """Runs command with bash in the source folder; `build` and the other words given
        stand for their paths. Returns (status, standard output, standard error)."""
        words = dict({"build": self.args.build}, **(words or {}))
        line = " ".join(shlex.quote(words[w]) if w in words else w for w in command.split(" "))
        print(f"$ {command}", flush=True)
        done = subprocess.run(["bash", "-c", line], cwd=self.args.source,
                              env=env or self.env(), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              timeout=timeout)
        return done.returncode, done.stdout, done.stderr


def build_settings(args):
    """The build's own settings (its cache entries other than CMake's internal ones)."""
    settings = {}
    with open(os.path.join(args.build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            match = re.match(r"([^#/\s][^:=]*):(\w+)=(.*)$", line.rstrip("\n"))
            if match and match.group(2) not in ("INTERNAL", "STATIC"):
                settings[match.group(1)] = match.group(3)
    return settings


def expect_settings_kept(args, before):
    after = build_settings(args)
    changed = {k: (before.get(k), after.get(k)) for k in set(before) | set(after)
               if before.get(k) != after.get(k)}
    expect(not changed, f"the suite's build changed its settings (before, after): {changed}")


def expect_version(args, status, out, err, who):
    first = out.splitlines()[0] if out else ""
    expect(status == 0 and first == f"Brivelo {args.version}",
           f"{who}: status {status}, printed {first!r}, want 'Brivelo {args.version}'; {err}")


# ---------------------------------------------------------------------------------------
# The commands


def run_command(args, command):
    """The README's start command: the wizard opens on a private display (the build is up
    to date, so nothing is built again), and closing it ends the program."""
    before = build_settings(args)
    with e2e.Session(args.program, args.source, args.work, args.failures,
                     "readme_run") as s:
        env = s.program_env()
        env.pop("QT_QPA_PLATFORM")  # a person's desktop names no platform
        env["BUILD_DIR"] = args.build
        s.step(f"$ {command}")
        s.program_log = os.path.join(s.work, "run.sh.log")
        s.program = subprocess.Popen(["bash", "-c", command], cwd=args.source, env=env,
                                     stdin=subprocess.DEVNULL,
                                     stdout=open(s.program_log, "w"),
                                     stderr=subprocess.STDOUT, start_new_session=True)
        s.step("the wizard opens")
        # Time for the installed-packages check and the build's look at what is stale.
        wizard = s.wait_window("Brivelo", timeout=180)
        s.step("close it with the window manager: the program ends, its profile saved")
        s.close_by_window_manager(wizard)
        status = s.wait_program_exit()
        expect(status == 0, f"the program ended with status {status}")
        expect(os.path.isfile(s.profile_path),
               f"closing the wizard saved no profile at {s.profile_path}")
    expect_settings_kept(args, before)


def help_command(args, command):
    """--help answers with no display, listing every form the README's usage shows."""
    status, out, err = Person(args).type(command)
    expect(status == 0, f"status {status}: {err}")
    # The help may wrap a long form onto a second line.
    shown = " ".join(out.split())
    for form in usage_lines(readme_text(args)):
        expect(" ".join(form.split()) in shown,
               f"--help does not show the README's {form!r}:\n{out}")


def version_command(args, command):
    """--version answers with no display."""
    expect_version(args, *Person(args).type(command), command)


def build_command(args, command):
    """The build script on the suite's build: it keeps the build's settings (its type, its
    tests), so the suite's build stays what it was."""
    before = build_settings(args)
    status, out, err = Person(args).type(command)
    expect(status == 0, f"status {status}: {out}{err}")
    expect_settings_kept(args, before)


def install_home_command(args, command):
    """The install for oneself, into ~/.local; after logging in again (a login shell with
    the ~/.profile Debian gives new users) `brivelo` is the installed one."""
    person = Person(args)
    status, out, err = person.type(command)
    expect(status == 0, f"status {status}: {err}")
    installed = os.path.join(person.home, ".local", "bin", "brivelo")
    expect(os.access(installed, os.X_OK), f"no program at {installed}")
    skeleton = "/etc/skel/.profile"
    expect(os.path.isfile(skeleton), f"{skeleton} (Debian's bash package) is missing")
    shutil.copy(skeleton, person.home)
    # The login shell's PATH is its own: /etc/profile's, then ~/.profile's.
    login = ["bash", "-l", "-c", "command -v brivelo && brivelo --version"]
    done = subprocess.run(login, cwd=person.home, env=person.env(), stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=60)
    found, _, version = done.stdout.partition("\n")
    expect(found == installed,
           f"a login shell finds {found!r}, not {installed}: {done.stderr}")
    expect_version(args, done.returncode, version, done.stderr, f"{installed} --version")


def install_root_command(args, command):
    """The install for every user, into the build's prefix (/usr/local unless configured
    otherwise); DESTDIR keeps it inside the test's folder."""
    person = Person(args)
    root = os.path.join(args.work, "root")
    status, out, err = person.type(command, env=dict(person.env(), DESTDIR=root))
    expect(status == 0, f"status {status}: {err}")
    installed = os.path.join(root, args.prefix.lstrip("/"), "bin", "brivelo")
    expect_version(args, *person.type(f"{installed} --version"), installed)


def print_command(args, command):
    """The README's data file printed on the private scheduler's default printer (600 dpi)
    by a new user, with no profile: one page for the check, then one for the envelope,
    each with the file's texts, no two of them on each other; a text that leaves the
    printable area is named on standard error instead. Then the same with each
    document's orientation turned."""
    text = readme_text(args)
    data = print_example(text)
    person = Person(args)
    turned = {"Orientation=vertical": "Orientation=horizontal",
              "Orientation=horizontal": "Orientation=vertical"}
    variants = [data, re.sub(r"Orientation=\w+", lambda m: turned.get(m.group(0), m.group(0)), data)]
    for n, variant in enumerate(variants):
        path = os.path.join(args.work, f"example{n}.ini")
        with open(path, "w", encoding="utf-8") as f:
            f.write(variant)
        status, out, err = person.type(command, words={"FILE": path})
        expect(status == 0, f"status {status}: {err}")
        expect_pages(out, err, variant)
    profile = os.path.join(person.home, ".config", "brivelo", "briveloprofile.ini")
    expect(not os.path.exists(profile), "--print wrote a profile")


def expect_pages(out, err, data):
    # One tab-separated line a document: row, kind, printer, job, name, amount.
    jobs = [int(line.split("\t")[3]) for line in out.splitlines() if line.count("\t") == 5]
    expect(len(jobs) == 2, f"want two jobs, the check's and the envelope's; printed: {out}")

    spool = os.path.join(os.path.dirname(os.environ["CUPS_SERVER"]), "jobs")
    for job, (name, texts) in zip(jobs, written_texts(data)):
        pdf = os.path.join(spool, f"{job}.pdf")
        e2e.wait_for(f"job {job} ({name}) to reach the printer", lambda: os.path.isfile(pdf))
        pages = e2e.read_pages(pdf)
        expect(len(pages) == 1, f"job {job} ({name}) has {len(pages)} pages")
        # The font's ligatures ("fi") are read back as their compatibility characters.
        words = [(unicodedata.normalize("NFKC", w.text), w) for w in pages[0].words]
        boxes = {}
        for value in texts:
            box = text_box(words, value.split())
            if box is None:
                expect(f'{name}: "{value}" leaves the printable area' in err,
                       f"the {name} page lacks {value!r} and nothing says so: "
                       f"{' '.join(w for w, _ in words)}; {err}")
            else:
                boxes[value] = box
        for a, b in itertools.combinations(boxes, 2):
            expect(not overlap(boxes[a], boxes[b]),
                   f"on the {name} page {a!r} {boxes[a]} lies on {b!r} {boxes[b]}")


def text_box(words, wanted):
    """The box (x0, y0, x1, y1) of the run of words that spells `wanted`, or None."""
    for i in range(len(words) - len(wanted) + 1):
        run = words[i:i + len(wanted)]
        if [w for w, _ in run] == wanted:
            return (min(b.x for _, b in run), min(b.y for _, b in run),
                    max(b.x_max for _, b in run), max(b.y_max for _, b in run))
    return None


def overlap(a, b, slack=0.5):
    """Whether two boxes share more than `slack` points both ways (lines that touch do not)."""
    return (min(a[2], b[2]) - max(a[0], b[0]) > slack and
            min(a[3], b[3]) - max(a[1], b[1]) > slack)


def written_texts(data):
    """[(section, [texts])] of an INI data file, in its order: each value but the
    orientation, which places the texts rather than being printed."""
    found = []
    for line in data.splitlines():
        line = line.strip()
        if line.startswith("["):
            found.append((line.strip("[]"), []))
        elif "=" in line and not line.startswith(";"):
            key, _, value = line.partition("=")
            if key != "Orientation":
                found[-1][1].append(value)
    return found


# name         | the command as README.md writes it       | what a run of it must show
COMMANDS = {
    "run":          ("bash scripts/run.sh",                     run_command),
    "help":         ("brivelo --help",                          help_command),
    "version":      ("brivelo --version",                       version_command),
    "build":        ("bash scripts/build.sh",                   build_command),
    "install_home": ("cmake --install build --prefix ~/.local", install_home_command),
    "install_root": ("cmake --install build",                   install_root_command),
    "print":        ("brivelo --print FILE",                    print_command),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option in ("source", "build", "program", "version", "prefix", "work", "failures"):
        parser.add_argument(f"--{option}")
    parser.add_argument("name", nargs="?", choices=sorted(COMMANDS))
    args = parser.parse_args()
    missing = [o for o in ("source", "build", "program", "version", "prefix", "work",
                           "failures", "name") if not getattr(args, o)]
    if missing:
        parser.error("missing: " + ", ".join(missing))

    e2e.exit_on_stop_signals()

    command, check = COMMANDS[args.name]
    try:
        expect(any(command in code for code in shown_code(readme_text(args))),
               f"README.md no longer shows the command {command!r}")
        if args.name != "run":  # the session makes its own work folder
            shutil.rmtree(args.work, ignore_errors=True)
            os.makedirs(args.work)
        check(args, command)
    except StepFailed as failure:
        print(f"FAIL {command}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
