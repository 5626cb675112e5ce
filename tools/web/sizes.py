#!/usr/bin/env python3
"""Prints the page's download (each file as served compressed) and fails past its limits.

  sizes.py SITE_DIR      the whole download at most 10 MB compressed, the wasm at most 4 MB
"""
import gzip
import os
import sys

MAX_DOWNLOAD = 10 * 1000 * 1000
MAX_WASM = 4 * 1000 * 1000


def main():
    site = sys.argv[1]
    total = raw_total = 0
    wasm = 0
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as fh:
            data = fh.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        raw_total += len(data)
        if name.endswith(".wasm"):
            wasm = len(data)
        print(f"   {name:<16} {len(data) / 1e6:7.2f} MB, {packed / 1e6:6.2f} MB compressed")
    print(f"   download {total / 1e6:.2f} MB compressed ({raw_total / 1e6:.2f} MB as stored); "
          f"wasm {wasm / 1e6:.2f} MB")
    faults = []
    if total > MAX_DOWNLOAD:
        faults.append(f"the download is {total / 1e6:.2f} MB compressed, over {MAX_DOWNLOAD / 1e6:.0f} MB")
    if wasm > MAX_WASM:
        faults.append(f"the wasm is {wasm / 1e6:.2f} MB, over {MAX_WASM / 1e6:.0f} MB")
    for f in faults:
        print("web: " + f, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
