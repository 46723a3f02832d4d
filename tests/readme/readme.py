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
import datetime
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

    def __init__(self, args, name=""):
        self.args = args
        self.desk = os.path.join(args.work, name)  # where they keep their files
        self.home = os.path.join(self.desk, "home")
        self.runtime = os.path.join(self.desk, "runtime")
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

    def type(self, command, words=None, env=None, timeout=600, cwd=None):
        """Runs command with bash in the source folder (or `cwd`); `build` and the other
        words given stand for their paths. Returns (status, standard output, standard
        error)."""
        words = dict({"build": self.args.build}, **(words or {}))
        line = " ".join(shlex.quote(words[w]) if w in words else w for w in command.split(" "))
        print(f"$ {command}", flush=True)
        done = subprocess.run(["bash", "-c", line], cwd=cwd or self.args.source,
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


# ---------------------------------------------------------------------------------------
# The register, the stock formats and sheets

def shown(args, command):
    """`command`, once README.md is seen to show it."""
    expect(any(command in code for code in shown_code(readme_text(args))),
           f"README.md no longer shows the command {command!r}")
    return command


def readme_table(text):
    """The table of payments README.md shows: its block that starts with a header row."""
    for _, body in fenced_blocks(section(text, "## From the command line")):
        if body.startswith("Payee,"):
            return body
    raise StepFailed("README.md's command line section shows no table of payments")


def register_listing(person):
    """{check number: state} of the register's checks, as `brivelo --register` lists
    them (row, kind, destination, job, name, amount, check number, state, time)."""
    status, out, err = person.type(shown(person.args, "brivelo --register"), cwd=person.desk)
    expect(status == 0, f"--register: status {status}: {err}")
    checks = {}
    for line in out.splitlines():
        fields = line.split("\t")
        expect(len(fields) == 9, f"--register wrote {line!r}")
        if fields[1] == "check":
            checks[int(fields[6])] = fields[7]
    return checks


def five_payments_printed(args, name):
    """Someone new who says which number the stock in the printer starts at and prints
    five payments, the README's two and three more of the second's kind."""
    person = Person(args, name)
    header, first, second = readme_table(readme_text(args)).splitlines()[:3]
    rows = [first, second] + [second.replace("Mill Lane Joinery", f"Supplier {n}")
                              for n in range(3, 6)]
    with open(os.path.join(person.desk, "payments.csv"), "w", encoding="utf-8") as f:
        f.write("\n".join([header] + rows) + "\n")
    next_check = shown(args, "brivelo --next-check 1043")
    status, _, err = person.type(next_check, cwd=person.desk)
    expect(status == 0, f"{next_check}: status {status}: {err}")
    status, _, err = person.type("brivelo --print payments.csv", cwd=person.desk)
    expect(status == 0, f"--print payments.csv: status {status}: {err}")
    checks = register_listing(person)
    expect(sorted(checks) == list(range(1043, 1048)),
           f"the five checks are not numbered 1043-1047: {checks}")
    # A number is never used twice, so the same start is refused once it is spent.
    status, _, _ = person.type(next_check, cwd=person.desk)
    expect(status == 2, f"{next_check} was taken again once 1043 was printed: {status}")
    return person


def register_command(args, command):
    """The register's commands as README.md writes them, each by someone new who has
    printed five payments from 1043: the listing in both forms, a check voided, a check
    reprinted on the next number, and the checks for a bank's positive pay."""
    voiding = five_payments_printed(args, "voiding")
    status, _, err = voiding.type(shown(args, "brivelo --register --csv > register.csv"),
                                  cwd=voiding.desk)
    expect(status == 0, f"--register --csv: status {status}: {err}")
    with open(os.path.join(voiding.desk, "register.csv"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    expect(lines[0] == "Row,Kind,Destination,Job,Name,Amount,CheckNumber,State,Time"
           and len(lines) == 11, f"register.csv is not a header and ten documents: {lines}")

    status, _, err = voiding.type(command, cwd=voiding.desk)
    expect(status == 0, f"{command}: status {status}: {err}")
    checks = register_listing(voiding)
    expect(checks[1047] == "void: jammed", f"check 1047 after {command}: {checks}")

    positive = shown(args, "brivelo --register --positive-pay 2027-01-01..2027-01-31 > "
                           "positive-pay.csv")
    status, _, err = voiding.type(positive, cwd=voiding.desk)
    expect(status == 0, f"--positive-pay: status {status}: {err}")
    with open(os.path.join(voiding.desk, "positive-pay.csv"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    # The checks were issued today: they are in January 2027's list only in January 2027.
    today = datetime.date.today().isoformat()
    issued = "2027-01-01" <= today <= "2027-01-31"
    expect(lines[0] == "CheckNumber,IssueDate,Amount,Payee,Void"
           and len(lines) == (6 if issued else 1),
           f"positive-pay.csv on {today}: {lines}")
    if issued:
        expect(lines[5] == f"1047,{today},60.00,Supplier 5,void" and
               lines[1].startswith(f"1043,{today},1234.56,"), f"positive-pay.csv: {lines}")

    reprinting = five_payments_printed(args, "reprinting")
    reprint = shown(args, "brivelo --reprint 1047")
    status, _, err = reprinting.type(reprint, cwd=reprinting.desk)
    expect(status == 0, f"{reprint}: status {status}: {err}")
    checks = register_listing(reprinting)
    expect(checks.get(1047) == "void: reprinted as 1048" and 1048 in checks,
           f"after {reprint}: {checks}")


def stock_formats_command(args, command):
    """Every format README.md's table names is listed, one line each."""
    text = section(readme_text(args), "### Stock formats and sheets")
    names = []
    for row in re.findall(r"^\| (`.*?) \|", text, re.M):
        # `voucher-check-top-letter`, `-middle-`, `-bottom-`: the first with its last
        # inner word changed.
        spelled = re.findall(r"`([^`]+)`", row)
        for name in spelled:
            if name.startswith("-"):
                words = spelled[0].split("-")
                name = "-".join(words[:-2]) + name + words[-1]
            names.append(name)
    expect(len(names) == 9, f"README.md's table of formats names {names}")
    status, out, err = Person(args).type(command)
    expect(status == 0, f"status {status}: {err}")
    listed = [line.split("\t")[0] for line in out.splitlines()]
    expect(sorted(listed) == sorted(names), f"listed {listed}, README.md names {names}")


def first_slot_command(args, command):
    """The README's table on three checks a Letter sheet, with the README's [Stock]
    section, from slot 3: the first check alone at the foot of one sheet, the second at
    the top of the next."""
    text = readme_text(args)
    person = Person(args)
    stock = [body for lang, body in fenced_blocks(section(text, "### Stock formats and sheets"))
             if lang == "ini" and body.startswith("[Stock]\n")]
    expect(stock, "README.md shows no [Stock] section")
    profile = os.path.join(person.home, ".config", "brivelo")
    os.makedirs(profile)
    with open(os.path.join(profile, "briveloprofile.ini"), "w", encoding="utf-8") as f:
        f.write(stock[0])
    with open(os.path.join(person.desk, "payments.csv"), "w", encoding="utf-8") as f:
        f.write(readme_table(text))
    status, out, err = person.type(command, cwd=person.desk)
    expect(status == 0, f"status {status}: {err}")
    checks = [line.split("\t") for line in out.splitlines() if "\tcheck\t" in line]
    expect(len(checks) == 2 and checks[0][3] != checks[1][3],
           f"want the two checks on two sheets: {out}")
    spool = os.path.join(os.path.dirname(os.environ["CUPS_SERVER"]), "jobs")
    for fields, lowest, highest in zip(checks, (2 / 3, 0), (1, 1 / 3)):
        job, payee = fields[3], fields[4]
        pdf = os.path.join(spool, f"{job}.pdf")
        e2e.wait_for(f"job {job} to reach the printer", lambda: os.path.isfile(pdf))
        page = e2e.read_pages(pdf)[0]
        box = text_box([(w.text, w) for w in page.words], payee.split())
        expect(box is not None and lowest * page.height <= box[1] <= highest * page.height,
               f"{payee} is at {box} on a page {page.height} high, want between "
               f"{lowest} and {highest} of it")


# name         | the command as README.md writes it       | what a run of it must show
COMMANDS = {
    "run":          ("bash scripts/run.sh",                     run_command),
    "help":         ("brivelo --help",                          help_command),
    "version":      ("brivelo --version",                       version_command),
    "build":        ("bash scripts/build.sh",                   build_command),
    "install_home": ("cmake --install build --prefix ~/.local", install_home_command),
    "install_root": ("cmake --install build",                   install_root_command),
    "print":        ("brivelo --print FILE",                    print_command),
    "register":     ("brivelo --void 1047 --reason jammed",     register_command),
    "stock_formats": ("brivelo --stock-formats",                stock_formats_command),
    "first_slot":   ("brivelo --print payments.csv --first-slot 3", first_slot_command),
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
