#!/usr/bin/env python3
"""Packs a folder into a zip that Windows Explorer's «Извлечь всё» unpacks with the right names.

Usage: zip_folder.py FOLDER ARCHIVE.zip

Every entry whose name is not plain ASCII is stored in UTF-8 with the UTF-8 flag (general-purpose
bit 11) in its local and central headers; without it Explorer reads the name in the DOS code page
(CP866 on a Russian Windows) and every Cyrillic picture name comes out garbled. Info-ZIP's zip 3.0
does not set the flag, Python's zipfile does. Entries are in sorted order with the files' own times,
so the same folder gives the same archive.
"""
import os
import sys
import zipfile


def main(folder, archive):
    partial = archive + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zf:
        for top, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(dirs) + sorted(files):
                path = os.path.join(top, name)
                zf.write(path, os.path.relpath(path, folder).replace(os.sep, "/"))
    os.replace(partial, archive)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: zip_folder.py FOLDER ARCHIVE.zip")
    main(sys.argv[1], sys.argv[2])
