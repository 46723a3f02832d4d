"""Renders the README's pictures: the four wizard steps with sample texts, both designers,
and a printed check page. The program runs under the same private X server, window
manager and print scheduler as the end-to-end scenarios.

    screenshots.py --binary B --source S --work W --out DOCS
"""

import argparse
import filecmp
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
import steps  # noqa: E402
from e2e import StepFailed  # noqa: E402

# A fixed date, so the pictures do not change from day to day.
SAMPLE_DATE = {"Check_Date_Edit": "03/14/2025"}
# No metadata that would change the files from one rendering to the next.
STABLE_PNG = ["-strip", "-define", "png:exclude-chunks=date,time"]


def capture(session, window, path):
    """Saves the window with its frame once two captures in a row agree, so nothing is
    caught half drawn."""
    work = os.path.join(session.work, "capture")
    os.makedirs(work, exist_ok=True)
    previous = None

    def settled():
        nonlocal previous
        shot = os.path.join(work, f"{time.monotonic_ns()}.png")
        session.x(["import", "-frame", "-window", window.id, *STABLE_PNG, shot])
        same = previous is not None and filecmp.cmp(previous, shot, shallow=False)
        previous = shot
        return shot if same else None
    time.sleep(0.1)
    shutil.copyfile(e2e.wait_for(f"{window} to settle", settled, 10), path)
    print(f"wrote {path}")


def render(session, person, out):
    s, p = session, person
    # Out of the way: the pointer's hover would highlight whatever is under it.
    park = (5, 5)
    wizard = p.start()

    s.step("step 1")
    s.click(wizard, *park)
    capture(s, wizard, os.path.join(out, "wizard-step1.png"))
    p.press("Next_Btn")

    s.step("step 2 with the check's texts")
    p.fill(dict(steps.CHECK_TEXTS, **SAMPLE_DATE))
    s.click(wizard, *park)
    capture(s, wizard, os.path.join(out, "wizard-step2.png"))
    p.press("Next_Btn")

    s.step("step 3 with the envelope's texts")
    p.fill(dict(steps.SENDER_NAME, **steps.SENDER_ADDRESS, **steps.RECEIVER))
    s.click(wizard, *park)
    capture(s, wizard, os.path.join(out, "wizard-step3.png"))
    p.press("Next_Btn")

    # The check as it prints by default, vertically: the README's printed check.
    s.step("last step")
    s.click(wizard, *park)
    capture(s, wizard, os.path.join(out, "wizard-step4.png"))

    s.step("check designer")
    designer = p.open_designer("Design_The_Chk_Button", "Check Designer")
    s.move(designer, 540, 190)
    capture(s, designer, os.path.join(out, "check-designer.png"))
    s.click(designer, *p.check_ui.center("Cancel_Button"))
    s.wait_window_gone(designer)

    s.step("envelope designer")
    designer = p.open_designer("Design_The_Env_Button", "Envelope Designer")
    s.move(designer, 690, 300)
    capture(s, designer, os.path.join(out, "envelope-designer.png"))
    s.click(designer, *p.envelope_ui.center("Cancel_Button"))
    s.wait_window_gone(designer)

    s.step("print the check")
    # As a new user's first check prints: with no profile, in true size. (The windows
    # above are shown at the printer's scale of a profile that is there.)
    os.remove(s.profile_path)
    p.finish()
    p.answer(yes=True)
    p.answer(yes=False)
    p.expect_no_question_until_exit()
    pdf, _ = steps.one_page(s, steps.PPD_QUEUE)
    prefix = os.path.join(s.work, "printed-check")
    e2e.run(["pdftoppm", "-png", "-r", "60", "-singlefile", pdf, prefix])
    target = os.path.join(out, "printed-check.png")
    # A thin frame shows the white sheet against a white page.
    e2e.run(["convert", prefix + ".png", "-bordercolor", "gray60", "-border", "1",
             *STABLE_PNG, target])
    print(f"wrote {target}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    session = e2e.Session(args.binary, args.source, args.work,
                          os.path.join(args.work, "failures"), "screenshots")
    try:
        with session:
            render(session, steps.Person(session, args.source), args.out)
    except StepFailed as failure:
        print(f"screenshots failed: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
