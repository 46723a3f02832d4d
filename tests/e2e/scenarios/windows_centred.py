from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

import e2e


def expect_centred(s, window):
    """Waits until the window's frame stands at the centre of the work area (within a
    pixel) and stays there; returns the frame."""
    area = e2e.work_area(s)
    def centred():
        frame = e2e.frame_geometry(window)
        off = [2 * frame[i] + frame[i + 2] - (2 * area[i] + area[i + 2]) for i in (0, 1)]
        return frame if all(abs(d) <= 2 for d in off) else None
    try:
        frame = e2e.wait_for(f"{window} to be centred", centred, 10)
    except StepFailed:
        raise StepFailed(f"{window}'s frame is {e2e.frame_geometry(window)}, "
                         f"not centred on the work area {area}")
    # Nothing moves it afterwards: watched for a while, since no event says so.
    try:
        e2e.holds(f"{window} staying centred", lambda: e2e.frame_geometry(window) == frame, 1.0)
    except StepFailed:
        raise StepFailed(f"{window} moved after being centred: {frame} -> "
                         f"{e2e.frame_geometry(window)}")
    return frame


def run(s, p):
    """The wizard and both designers open with their frames, title bars included, at the
    centre of the screen's available area, the same way every time."""
    wizard = p.start()
    s.step("the wizard is centred")
    expect_centred(s, wizard)
    for _ in range(3):
        p.press("Next_Btn")

    frames = []
    for time_ in ("first", "second"):
        s.step(f"the check designer, opened a {time_} time, is centred")
        designer = p.open_designer("Design_The_Chk_Button", "Check Designer")
        frames.append(expect_centred(s, designer))
        s.click(designer, *p.check_ui.center("Cancel_Button"))
        s.wait_window_gone(designer)
    expect(frames[0] == frames[1], f"the check designer opened at {frames[0]}, then {frames[1]}")

    s.step("the envelope designer is centred")
    designer = p.open_designer("Design_The_Env_Button", "Envelope Designer")
    expect_centred(s, designer)
    s.click(designer, *p.envelope_ui.center("Cancel_Button"))
    s.wait_window_gone(designer)

    s.step("the program ends by Cancel")
    p.press("Cancel_Btn")
    expect(s.wait_program_exit() == 0, "the program did not end cleanly")
