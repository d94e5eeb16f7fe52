#!/usr/bin/env python3
"""The demo as a developer runs it beside a backend of their own: tools/devserver as it prints
itself, a backend that serves only the SDK's two endpoints, HTTPS with the devserver's certificate,
and Ctrl-C or SIGTERM in the middle.

Run by CTest, one test per run: DemoProcessTest.py DemoProcessTest.<test>, with KIVO_DEMO,
DEVSERVER and APP_INFO naming the demo, the devserver and the app-info reply in the environment.
"""
import collections
import http.server
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

DEMO = os.environ["KIVO_DEMO"]
DEVSERVER = os.environ["DEVSERVER"]
APP_INFO = os.environ["APP_INFO"]
APP_KEY = "demo-app-key"  # the appKey of examples/demo/config/kivo-config.json
GUARD_SECONDS = 60


class DevServer:
    """tools/devserver in a process of its own; `origin` is what it prints for the SDK."""

    def __init__(self, directory, *options, app_info=APP_INFO):
        self.process = subprocess.Popen(
            [DEVSERVER, "--app-key", APP_KEY, "--app-info", app_info, "--db", os.path.join(directory, "events.db"),
             *options], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.banner = []
        for line in self.process.stdout:
            self.banner.append(line.rstrip("\n"))
            if line.startswith("Ctrl-C stops it."):
                break
        origins = [re.sub(r"^Origin for the SDK \([^)]*\): ", "", line) for line in self.banner
                   if line.startswith("Origin for the SDK")]
        if len(origins) != 1:
            self.stop()
            raise AssertionError("devserver printed no origin: %s %s" % (self.banner, self.process.stderr.read()))
        self.origin = origins[0]

    def stop(self):
        self.process.terminate()
        self.process.communicate(timeout=GUARD_SECONDS)


class SdkEndpointsOnly(http.server.BaseHTTPRequestHandler):
    """A backend that is not the devserver: the SDK's two endpoints and nothing else."""

    def do_GET(self):
        if self.path != "/api/v1/sdk/init" or self.headers.get("Kivo-App-Key") != APP_KEY:
            return self.reply(404 if self.path != "/api/v1/sdk/init" else 401, b"{}")
        with open(APP_INFO, "rb") as reply:
            self.reply(200, reply.read())

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path != "/api/v1/analytics/events":
            return self.reply(404, b"{}")
        self.server.uploads.append(json.loads(body))
        self.reply(200, b'{"status":"ok"}')

    def reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


def run_demo(*arguments, environment=None):
    return subprocess.run([DEMO, *arguments], capture_output=True, text=True, timeout=GUARD_SECONDS * 3,
                          env=environment)


class DemoProcessTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory(prefix="kivo-demo-process-test-")
        self.addCleanup(self.directory.cleanup)

    def devserver(self, *options, app_info=APP_INFO):
        server = DevServer(self.directory.name, *options, app_info=app_info)
        self.addCleanup(server.stop)
        return server

    def assertDemo(self, demo, status, *expected):
        output = "exit status %d\n%s\n%s" % (demo.returncode, demo.stdout, demo.stderr)
        self.assertEqual(demo.returncode, status, output)
        for text in expected:
            self.assertIn(text, demo.stdout + demo.stderr, output)
        # A run that succeeds never waited out a guard for something that had already happened.
        if status == 0:
            self.assertNotIn("nothing happened within", demo.stdout, output)

    def test_refused_upload_fails_and_an_accepted_one_succeeds(self):
        server = self.devserver("--fault", "events:status=500")
        self.assertRegex(server.origin, r"^http://127\.0\.0\.1:\d+$")  # the origin itself, no path

        refused = run_demo("--backend", server.origin)
        self.assertDemo(refused, 1, "kivo-demo: failed: the backend refused the upload (500): "
                                    "the SDK kept the batch for a later upload")
        self.assertNotIn("Done", refused.stdout)

        # The first upload, of the ad formats' events, was refused: that run ended before its launch 2.
        accepted = run_demo("--backend", server.origin)  # the fault was for one request
        self.assertDemo(accepted, 0, "The backend accepted the upload (200)",
                        "Not compared: this backend has no read-out of its events.", "Done: every step worked.")
        self.assertRegex(accepted.stdout, r"Requests so far: 3 to /sdk/init, \d+ to /analytics/events\.")

    def test_a_backend_without_the_demo_units_names_them(self):
        with open(APP_INFO) as demo_info:
            info = json.load(demo_info)
        info["adUnits"] = [unit for unit in info["adUnits"] if unit["kivoAdUnitId"] != "demo-native"]
        app_info = os.path.join(self.directory.name, "app-info.json")
        with open(app_info, "w") as written:
            json.dump(info, written)
        server = self.devserver(app_info=app_info)

        demo = run_demo("--backend", server.origin)
        self.assertDemo(demo, 1, "; the backend's app info has no ad unit \"demo-native\": the ad formats load the "
                                 "units of examples/demo/config/app-info.json")

    def test_a_backend_with_only_the_sdk_endpoints_will_do(self):
        backend = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SdkEndpointsOnly)
        backend.uploads = []
        threading.Thread(target=backend.serve_forever, daemon=True).start()
        self.addCleanup(backend.server_close)
        self.addCleanup(backend.shutdown)

        demo = run_demo("--backend", "http://127.0.0.1:%d" % backend.server_address[1])
        self.assertDemo(demo, 0, "The backend accepted the upload (200)", "No read-out from the backend: GET ",
                        "Done: every step worked.")
        # What the demo's ads did, as an independent backend counts it, and the crash report.
        self.assertEqual(collections.Counter(event["eventType"] for upload in backend.uploads
                                             for event in upload["events"]),
                         {"ad_request": 11, "ad_response": 9, "ad_response_error": 2, "ad_impression": 8,
                          "ad_click": 8, "marker_checkpoint": 1})

    def test_https_with_the_devserver_certificate_as_ca_file(self):
        tls = os.path.join(self.directory.name, "tls")
        server = self.devserver("--https", tls)
        self.assertRegex(server.origin, r"^https://127\.0\.0\.1:\d+$")
        demo = run_demo("--backend", server.origin, "--ca-file", os.path.join(tls, "devserver-cert.pem"))
        self.assertDemo(demo, 0, "Done: every step worked.")

    def test_stop_signals_remove_the_temporary_app_root(self):
        # The start-up request waits at the devserver: the demo is mid-run when the signal comes.
        server = self.devserver("--fault", "init:delay=60000:count=2")
        for stop in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=stop.name):
                temporary = tempfile.mkdtemp(dir=self.directory.name)
                demo = subprocess.Popen([DEMO, "--backend", server.origin], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, env=dict(os.environ, TMPDIR=temporary))
                seen = []
                for line in demo.stdout:
                    seen.append(line)
                    if line.startswith("Launch 1: start-up"):
                        break
                self.assertTrue(os.listdir(temporary), "".join(seen))  # the app root is there
                demo.send_signal(stop)
                seen.append(demo.communicate(timeout=GUARD_SECONDS)[0])
                self.assertEqual(demo.returncode, -stop, "".join(seen))
                self.assertEqual(os.listdir(temporary), [])


if __name__ == "__main__":
    unittest.main()
