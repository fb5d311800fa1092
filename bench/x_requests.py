#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts the X requests in an `strace -f -xx -s 1000000 -e trace=writev` log, read from stdin.

Each traced descriptor's writes are joined into one stream and walked request by request: the
length is the 16-bit word at bytes 2-3 in units of four bytes, or with BIG-REQUESTS, when that
word is 0, the 32-bit word after it. Prints the number of requests.
"""
import re
import struct
import sys

streams = {}
call = re.compile(r"writev\((\d+), \[(.*)\], \d+\)")
chunk = re.compile(r'iov_base="((?:\\x[0-9a-f]{2})*)"')
for line in sys.stdin:
    match = call.search(line)
    if not match:
        continue
    data = b"".join(bytes.fromhex(part.replace("\\x", "")) for part in chunk.findall(match[2]))
    streams[match[1]] = streams.get(match[1], b"") + data

requests = 0
for data in streams.values():
    at = 0
    while at + 4 <= len(data):
        (length,) = struct.unpack_from("<H", data, at + 2)
        if length == 0 and at + 8 <= len(data):
            (length,) = struct.unpack_from("<I", data, at + 4)
        if length == 0:
            break
        at += length * 4
        requests += 1
print(requests)
