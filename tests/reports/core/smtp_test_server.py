"""A mail server for the report-mail tests, on a free local port.

Usage: smtp_test_server.py MODE FOLDER [CERT KEY]
MODE is plain (no TLS at all), starttls (TLS required before login) or
implicit (TLS from the start). The port is written to FOLDER/port once the
server listens; each message received is written as FOLDER/subject.txt and
FOLDER/attachment.bin (the decoded attachment) and FOLDER/login.txt (user and
password the client logged in with). The server stops when FOLDER/stop appears or
when FOLDER is removed, or after two minutes.
"""
import email
import email.header
import email.policy
import os
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

mode, folder = sys.argv[1], sys.argv[2]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler:
    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        with open(os.path.join(folder, "subject.txt"), "w", encoding="utf-8") as f:
            f.write(str(message["subject"]))
        with open(os.path.join(folder, "rcpt.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(envelope.rcpt_tos))
        for part in message.iter_attachments():
            with open(os.path.join(folder, "attachment.bin"), "wb") as f:
                f.write(part.get_payload(decode=True))
            with open(os.path.join(folder, "attachment-name.txt"), "w", encoding="utf-8") as f:
                f.write(part.get_filename() or "")
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword):
        with open(os.path.join(folder, "login.txt"), "w", encoding="utf-8") as f:
            f.write(auth_data.login.decode() + "\n" + auth_data.password.decode())
        return AuthResult(success=auth_data.password == b"s3cret pass", handled=False)
    return AuthResult(success=False, handled=False)


context = None
if mode != "plain":
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[3], sys.argv[4])

port = free_port()
kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticator)
if mode == "starttls":
    kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
elif mode == "implicit":
    kwargs.update(ssl_context=context, auth_require_tls=False)
else:
    kwargs.update(auth_require_tls=False)
controller = Controller(Handler(), **kwargs)
controller.start()
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(port))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
deadline = time.time() + 120
while (time.time() < deadline and os.path.isdir(folder)
       and not os.path.exists(os.path.join(folder, "stop"))):
    time.sleep(0.05)
controller.stop()
