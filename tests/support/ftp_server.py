#!/usr/bin/python3
"""A small FTP server for the update tests: serves ROOT on 127.0.0.1, on a free port that it
prints as its first line of output once it listens.

  ftp_server.py ROOT [--user NAME --password WORD] [--die-on-list | --silent]

Without --user it takes anonymous logins only. --die-on-list: the server process ends in the
middle of the first listing, after its data connection is opened. --silent: the server takes
connections and never answers (a hung server)."""

import argparse
import os
import socket
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class DyingHandler(FTPHandler):
    def ftp_NLST(self, path):
        self.respond("150 File status okay. About to open data connection.")
        sys.stdout.flush()
        os._exit(1)

    ftp_LIST = ftp_NLST


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    parser.add_argument("--die-on-list", action="store_true")
    parser.add_argument("--silent", action="store_true")
    args = parser.parse_args()

    if args.silent:
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(8)
        print(listener.getsockname()[1], flush=True)
        held = []
        while True:
            held.append(listener.accept()[0])
            time.sleep(0.1)

    authorizer = DummyAuthorizer()
    if args.user:
        authorizer.add_user(args.user, args.password, args.root, perm="elr")
    else:
        authorizer.add_anonymous(args.root, perm="elr")
    handler = DyingHandler if args.die_on_list else FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.banner = "update test server"
    # A refused login is answered at once, not after the usual pause.
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
