#!/usr/bin/env python3
"""Tests of zb-testlaunch against a program that fails on purpose.

Usage: launcher_test.py LAUNCHER FAULTS_PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import unittest

LAUNCHER = None
FAULTS = None
RETRY_NOTE = "zb-testlaunch: retry:"


def launch(*command):
    """Runs COMMAND through the launcher; returns (status, output)."""
    result = subprocess.run(
        [LAUNCHER, *command], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120
    )
    return result.returncode, result.stdout.decode(errors="replace")


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.count = os.path.join(self.scratch.name, "runs")

    def tearDown(self):
        self.scratch.cleanup()

    def runs(self, path=None):
        with open(path or self.count) as counted:
            return len(counted.readlines())

    def test_verdicts(self):
        # mode, passes, runs, what the output must show
        cases = [
            ("pass", True, 1, None),
            ("leak", False, 1, "ERROR: LeakSanitizer: detected memory leaks"),
            ("heap-overflow", False, 1, "ERROR: AddressSanitizer: heap-buffer-overflow"),
            ("undefined", False, 1, "runtime error: signed integer overflow"),
            ("assert", False, 1, "Assertion"),
            ("tracer-once", True, 2, RETRY_NOTE),
            ("tracer-always", False, 2, RETRY_NOTE),
            ("tracer-after-failed-test", False, 1, "[  FAILED  ] Faults.FailsAnExpectation"),
        ]
        for mode, passes, runs, shown in cases:
            with self.subTest(mode=mode):
                if os.path.exists(self.count):
                    os.remove(self.count)
                status, output = launch(FAULTS, mode, self.count)
                self.assertEqual(status == 0, passes, output)
                self.assertEqual(self.runs(), runs, output)
                if shown:
                    self.assertIn(shown, output)
                if runs == 1:
                    self.assertNotIn(RETRY_NOTE, output)

    def test_tracer_crash_after_a_leak_in_the_same_script_is_not_retried(self):
        # A script test: one program leaks, the next one's tracer crashes.
        leak_count = os.path.join(self.scratch.name, "leak-runs")
        script = f'"{FAULTS}" leak "{leak_count}"; "{FAULTS}" tracer-once "{self.count}"'
        status, output = launch("sh", "-c", script)
        self.assertNotEqual(status, 0, output)
        self.assertEqual(self.runs(leak_count), 1, output)
        self.assertNotIn(RETRY_NOTE, output)

    def test_output_and_status_pass_through(self):
        status, output = launch("sh", "-c", "echo out; echo err >&2; exit 7")
        self.assertEqual(status, 7)
        self.assertIn("out", output)
        self.assertIn("err", output)
        # Test discovery reads stdout alone: nothing of stderr may reach it.
        result = subprocess.run(
            [LAUNCHER, "sh", "-c", "echo listed; echo noise >&2"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
        )
        self.assertEqual(result.stdout, b"listed\n")

    def test_a_signal_death_is_reported_as_a_shell_does(self):
        status, _ = launch("sh", "-c", "kill -SEGV $$")
        self.assertEqual(status, 128 + 11)

    def test_a_missing_program_fails(self):
        status, output = launch(os.path.join(self.scratch.name, "absent"))
        self.assertEqual(status, 127)
        self.assertIn("cannot run", output)


if __name__ == "__main__":
    LAUNCHER, FAULTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
