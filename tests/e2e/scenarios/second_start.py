import glob
import signal
import subprocess

from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

PROFILE = """[Check Designer]
PayOrderOf_Left=60
PayOrderOf_Top=70
"""


def config_files(s):
    """Every file under the program's configuration folder: {path: (mtime, bytes)}."""
    found = {}
    for folder, _, names in os.walk(s.config):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[path] = (os.stat(path).st_mtime_ns, f.read())
    return found


def start_another(s, name):
    """Starts another copy for the same user, profile and runtime folder."""
    log = open(os.path.join(s.work, f"{name}.log"), "w")
    return subprocess.Popen([s.binary], env=s.program_env(), stdin=subprocess.DEVNULL,
                            stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def expect_handed_over(s, name):
    """Starts another copy, which must end at once with status 0."""
    other = start_another(s, name)
    try:
        status = other.wait(e2e.DEFAULT_TIMEOUT)
    except subprocess.TimeoutExpired:
        e2e.stop_process(other)
        raise StepFailed(f"the {name} copy kept running")
    expect(status == 0, f"the {name} copy ended with status {status}")


def wizard_shown(s, wizard):
    shown = s.windows("Brivelo")
    return [w.id for w in shown] == [wizard.id]


def run(s, p):
    """One copy at a time: a second start while Brivelo runs brings the running wizard
    to the front and ends at once, writing nothing; a copy killed with SIGKILL leaves a
    stale lock that does not stop the next start."""
    s.write_profile(PROFILE)
    wizard = p.start()

    s.step("minimise the running wizard")
    s.x(["xdotool", "windowminimize", wizard.id])
    e2e.wait_for("the wizard to be minimised", lambda: not s.windows("Brivelo"))
    before = config_files(s)

    s.step("start a second copy: it ends at once with status 0")
    expect_handed_over(s, "second")

    s.step("the running wizard is back in front and active; it is the only one")
    e2e.wait_for("the running wizard to be shown again", lambda: wizard_shown(s, wizard))
    e2e.wait_for("the running wizard to be the active window",
                 lambda: s.active_window() == wizard.id)
    expect(s.program_running(), "the running copy ended")

    s.step("the second copy wrote nothing")
    after = config_files(s)
    expect(after == before, "the configuration folder changed: "
           f"{sorted(set(after) ^ set(before)) or 'a file was rewritten'}")

    s.step("kill the running copy with SIGKILL: its lock stays behind")
    locks = glob.glob(os.path.join(s.runtime, "brivelo-*.lock"))
    expect(len(locks) == 1, f"expected one lock file in {s.runtime}, found {locks}")
    s.program.send_signal(signal.SIGKILL)
    s.program.wait(10)
    expect(os.path.exists(locks[0]), "the killed copy's lock went away by itself")

    s.step("the next start runs normally despite the stale lock")
    wizard = p.start()
    expect(wizard_shown(s, wizard), "more than one wizard is shown")

    s.step("and it in turn sends a later start back")
    expect_handed_over(s, "third")

    s.step("Cancel ends the program")
    p.press("Cancel_Btn")
    status = s.wait_program_exit()
    expect(status == 0, f"the program ended with status {status}")
