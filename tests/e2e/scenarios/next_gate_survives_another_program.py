from steps import *  # noqa: F401,F403 (the steps and readers every scenario shares)

import e2e


def run(s, p):
    """At step 1 with both documents unchecked Next is disabled; switching to another
    program and back leaves it disabled (only the program's own modal windows closing
    over the wizard synchronise it)."""
    wizard = p.start()
    next_button = p.wizard_ui.rect("Next_Btn")
    enabled = e2e.grab(wizard, next_button)

    s.step("uncheck both documents: Next is disabled")
    p.toggle("Chk_CheckBox")
    p.toggle("Env_CheckBox")
    s.move(wizard, 5, 5)  # the pointer off the button, which would light it up
    disabled = e2e.wait_for("Next to look disabled",
                            lambda: (lambda g: g if g != enabled else None)(
                                e2e.grab(wizard, next_button)), 10)

    s.step("switch to another program and back")
    other = e2e.OtherProgram(s)
    try:
        # Each switch is over once the wizard has repainted for it.
        s.activate(other.window)
        e2e.wait_still("the inactive wizard", lambda: e2e.grab(wizard, next_button))
        s.activate(wizard)
        s.move(wizard, 5, 5)
        looks = e2e.wait_still("the active wizard", lambda: e2e.grab(wizard, next_button))
        expect(looks == disabled,
               "Next looks enabled again after coming back from another program")

        s.step("Next still does nothing: the wizard stays at step 1")
        notebook = p.wizard_ui.rect("MainNotebook")
        step1 = e2e.grab(wizard, notebook)
        p.press("Next_Btn")
        try:
            e2e.holds("the wizard staying at step 1",
                      lambda: e2e.grab(wizard, notebook) == step1, 1.0)
        except StepFailed:
            raise StepFailed("Next moved the wizard on although both documents are unchecked")
    finally:
        other.stop()

    s.step("the program ends by Cancel")
    p.press("Cancel_Btn")
    expect(s.wait_program_exit() == 0, "the program did not end cleanly")
