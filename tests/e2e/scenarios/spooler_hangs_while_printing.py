import signal
import subprocess

from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)


def colours(s, window, name):
    """How many colours the window's picture has now: one for a window left unpainted."""
    shot = os.path.join(s.work, f"{name}.png")
    s.x(["import", "-window", window.id, shot])
    return int(e2e.run(["identify", "-format", "%k", shot]).stdout.strip() or 0)


def scheduler_pid(s):
    with open(os.path.join(s.scheduler.folder, "cupsd.pid"), encoding="ascii") as f:
        return int(f.read().strip())


def start_another(s):
    log = open(os.path.join(s.work, "second.log"), "w")
    return subprocess.Popen([s.binary], env=s.program_env(), stdin=subprocess.DEVNULL,
                            stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def run(s, p):
    """The scheduler stops (SIGSTOP) just before a check is handed over: while it hangs, a
    wizard unmapped and mapped again is painted within a second, and a second start ends
    at once with status 0, leaving one wizard. Resumed, the check prints and the program
    ends."""
    s.scheduler.make_default(RAW_QUEUE.name)
    wizard = p.start()
    s.step("the check alone, the payee, on to the last step")
    p.toggle("Env_CheckBox")
    p.press("Next_Btn")
    p.fill({"Pay_Order_Of_Edit": "Contoso Repairs"})
    p.press("Next_Btn")
    painted = colours(s, wizard, "painted")
    expect(painted > 2, f"the wizard shows {painted} colour(s) before the hang")

    s.step("stop the scheduler, Finish, Yes to the check")
    pid = scheduler_pid(s)
    os.kill(pid, signal.SIGSTOP)
    try:
        p.finish()
        p.answer(yes=True)

        s.step("unmap and map the wizard: it is painted again within a second")
        s.x(["xdotool", "windowunmap", "--sync", wizard.id])
        s.x(["xdotool", "windowmap", "--sync", wizard.id])
        e2e.wait_for("the wizard to be painted again",
                     lambda: colours(s, wizard, "remapped") > 2, timeout=1.0)

        s.step("a second start ends at once with status 0 and leaves one wizard")
        other = start_another(s)
        try:
            status = other.wait(5)
        except subprocess.TimeoutExpired:
            e2e.stop_process(other)
            raise StepFailed("the second copy kept running while the spooler hangs")
        expect(status == 0, f"the second copy ended with status {status}")
        expect([w.id for w in s.windows("Brivelo")] == [wizard.id],
               "not exactly the one wizard is shown")
        expect(s.program_running(), "the program ended while the spooler hangs")
    finally:
        os.kill(pid, signal.SIGCONT)

    s.step("the scheduler goes on: the check prints and the program ends")
    p.expect_no_question_until_exit()
    _, page = one_page(s, RAW_QUEUE)
    expect(page.find("Contoso") is not None, f"the payee is not on the page: {page.text()}")
