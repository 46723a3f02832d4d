"""Whole runs of the brivelo program as a person makes them, checked on what reaches the
printer (the captured job PDFs) and on the profile the program leaves on disk.

    run_scenario.py --list
    run_scenario.py --binary B --source S --work W --failures F SCENARIO

A scenario is one file in scenarios/ whose run(s, p) function drives the program (s: the
session with its own X server, window manager, print scheduler and home folder; p: the
person at the keyboard). --list names them all; tests/e2e/CMakeLists.txt registers each
with CTest by name.
"""

import argparse
import glob
import importlib.util
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import e2e  # noqa: E402
from e2e import StepFailed  # noqa: E402
from steps import Person  # noqa: E402


def scenario_names():
    return sorted(os.path.splitext(os.path.basename(path))[0]
                  for path in glob.glob(os.path.join(HERE, "scenarios", "*.py")))


def load_scenario(name):
    path = os.path.join(HERE, "scenarios", f"{name}.py")
    spec = importlib.util.spec_from_file_location(f"scenarios.{name}", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.run


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true", help="print the scenario names")
    parser.add_argument("--binary")
    parser.add_argument("--source")
    parser.add_argument("--work")
    parser.add_argument("--failures")
    parser.add_argument("scenario", nargs="?", choices=scenario_names())
    args = parser.parse_args()
    if args.list:
        print("\n".join(scenario_names()))
        return 0
    missing = [o for o in ("binary", "source", "work", "failures", "scenario")
               if not getattr(args, o)]
    if missing:
        parser.error("missing: " + ", ".join(missing))

    e2e.exit_on_stop_signals()

    run = load_scenario(args.scenario)
    started = time.monotonic()
    session = e2e.Session(args.binary, args.source, args.work, args.failures, args.scenario)
    try:
        with session:
            run(session, Person(session, args.source))
    except StepFailed as failure:
        print(f"FAIL {args.scenario}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {args.scenario} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
