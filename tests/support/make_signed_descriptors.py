#!/usr/bin/env python3
"""Writes the signed descriptors the tests check as a C++ header (the one argument), made without
any of Velmora's code: keys by the openssl command line, signatures by Python's cryptography."""
import base64
import os
import subprocess
import sys
import tempfile

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.asymmetric.utils import decode_dss_signature

GOOD_PAGE = "https://www.example.com/quaderno/download"


def openssl(*args):
    return subprocess.run(["openssl", *args], check=True, capture_output=True).stdout


def make_key(folder, name, *genpkey):
    """The private key PEM and the base64 of the DER public key openssl writes."""
    path = os.path.join(folder, name + ".pem")
    openssl("genpkey", *genpkey, "-out", path)
    with open(path, "rb") as f:
        pem = f.read()
    return pem, base64.b64encode(openssl("pkey", "-in", path, "-pubout", "-outform", "DER")).decode()


def raw_signature(pem, message, leading_zero=False):
    """base64 of r then s, 32 bytes each; with leading_zero, one whose r or s starts with a zero byte."""
    key = serialization.load_pem_private_key(pem, None)
    while True:
        r, s = decode_dss_signature(key.sign(message, ec.ECDSA(hashes.SHA256())))
        raw = r.to_bytes(32, "big") + s.to_bytes(32, "big")
        if not leading_zero or raw[0] == 0 or raw[32] == 0:
            return base64.b64encode(raw).decode()


def descriptor(version, page=GOOD_PAGE, extra=""):
    return ('<?xml version="1.0"?>\n<Update>\n  <AppVersAvailable>%s</AppVersAvailable>\n'
            "  <AppWebPage>%s</AppWebPage>\n%s</Update>\n" % (version, page, extra)).encode()


def trailer(*signatures):
    return ("<!-- AppSignature: %s -->\n" % " ".join(signatures)).encode()


def literal(data):
    """A C++ string literal of the bytes, every byte outside printable ASCII as an octal escape."""
    out = []
    for b in data:
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F:
            out.append(c)
        else:
            out.append("\\%03o" % b)
    return 'std::string_view("%s", %d)' % ("".join(out), len(data))


def main():
    with tempfile.TemporaryDirectory() as folder:
        pem_a, key_a = make_key(folder, "a", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256")
        pem_b, key_b = make_key(folder, "b", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256")
        pem_p384, key_p384 = make_key(folder, "p384", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-384")
        _, key_ed25519 = make_key(folder, "ed25519", "-algorithm", "ED25519")

    def signed(body, pem=pem_a, leading_zero=False):
        return body + trailer(raw_signature(pem, body, leading_zero))

    newer = descriptor("1.2.0.0")
    newer_signature = raw_signature(pem_a, newer)
    other_signature = raw_signature(pem_a, descriptor("9.9.9.9"))
    values = {
        "PrivateKeyPemA": pem_a,
        "PrivateKeyPemP384": pem_p384,
        "PublicKeyA": key_a.encode(),
        "PublicKeyB": key_b.encode(),
        "PublicKeyP384": key_p384.encode(),
        "PublicKeyEd25519": key_ed25519.encode(),
        "NewerBody": newer,
        "NewerSignature": newer_signature.encode(),
        "SignedNewer": newer + trailer(newer_signature),
        "SignedNotNewer": signed(descriptor("1.1.0.3")),
        "SignedNewerByB": signed(newer, pem_b),
        "SignedNewerTwoSignatures": newer + trailer(other_signature, newer_signature),
        "SignedNewerLeadingZero": signed(newer, leading_zero=True),
        "SignedUntilPast": signed(descriptor("1.2.0.0", extra="  <AppSignedUntil>2020-01-31T12:00:00Z</AppSignedUntil>\n")),
        "SignedUntilFuture": signed(descriptor("1.2.0.0", extra="  <AppSignedUntil>2999-12-31T23:59:59Z</AppSignedUntil>\n")),
        "SignedUntilMalformed": signed(descriptor("1.2.0.0", extra="  <AppSignedUntil>2999-12-31 23:59:59</AppSignedUntil>\n")),
        "SignedAppNameEqual": signed(descriptor("1.2.0.0", extra="  <AppName>Quaderno</AppName>\n")),
        "SignedAppNameOther": signed(descriptor("1.2.0.0", extra="  <AppName>Taccuino</AppName>\n")),
        "SignedWithByteOrderMark": signed(b"\xef\xbb\xbf" + descriptor("1.2.0.0")),
        "SignedNonAsciiPage": signed(descriptor("1.2.0.0", page="https://www.example.com/caff\u00e8/scarica")),
        "SignedNotUtf8": signed(descriptor("1.2.0.0", page="https://www.example.com/caff\u00e8").replace(
            "caff\u00e8".encode(), "caff\u00e8".encode("latin-1"))),
    }
    lines = ["// Made by tests/support/make_signed_descriptors.py at build time: keys by the openssl command",
             "// line, signatures by Python's cryptography; none of the program's code takes part.",
             "#pragma once", "", "#include <string_view>", "", "namespace velmora::test::signed_fixture {", ""]
    for name, data in values.items():
        lines.append("inline constexpr std::string_view %s = %s;" % (name, literal(data)))
    lines += ["", "}  // namespace velmora::test::signed_fixture", ""]
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(lines))


main()
