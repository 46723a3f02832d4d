#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Each test carries the labels of what it uses, as CTest itself lists the tests: one that
needs the suite's private scheduler (its fixture, or its socket as CUPS_SERVER) carries
`cups`, so that `ctest -LE cups` runs nothing that needs it.

Usage: labels.py BUILD_DIR SCHEDULER_SOCKET"""
import json
import subprocess
import sys


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def uses_scheduler(props, socket):
    fixtures = (props.get("FIXTURES_REQUIRED", []) + props.get("FIXTURES_SETUP", []) +
                props.get("FIXTURES_CLEANUP", []))
    return "private_cups" in fixtures or f"CUPS_SERVER={socket}" in props.get("ENVIRONMENT", [])


def main():
    build, socket = sys.argv[1:3]
    listed = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                            stdout=subprocess.PIPE, text=True).stdout
    wrong = []
    for test in json.loads(listed)["tests"]:
        props = properties(test)
        if uses_scheduler(props, socket) and "cups" not in props.get("LABELS", []):
            wrong.append(test["name"])
    for name in wrong:
        print(f"{name} uses the private scheduler without the cups label", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
