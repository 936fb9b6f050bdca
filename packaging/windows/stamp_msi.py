#!/usr/bin/python3
"""Gives an installer that wixl built its package code and times, in place.

    stamp_msi.py MSI PACKAGE_CODE SOURCE_DATE_EPOCH

wixl writes a random package code and the current time into the summary information, so no
two builds would be the same bytes; everything else it writes follows from its input. Uses
Debian's libmsi (gir1.2-libmsi-1.0), the library wixl itself is built on.
"""

import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# A FILETIME counts 100 ns steps from 1601-01-01, the Unix epoch 11644473600 s later.
FILETIME_AT_UNIX_EPOCH = 11644473600 * 10_000_000


def main():
    path, package_code, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 20)
    summary.set_string(Libmsi.Property.UUID, "{" + package_code + "}")
    when = FILETIME_AT_UNIX_EPOCH + epoch * 10_000_000
    summary.set_filetime(Libmsi.Property.CREATED_TM, when)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, when)
    summary.persist()
    database.commit()


if __name__ == "__main__":
    main()
