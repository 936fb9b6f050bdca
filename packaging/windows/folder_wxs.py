#!/usr/bin/env python3
"""Writes the part of the installer's WiX source that installs a folder as it is.

    folder_wxs.py FOLDER UPGRADE_CODE OUTPUT

Every folder becomes one component holding its files, in INSTALLDIR, and the component group
PelorixFiles gathers them. The installer is per-user, so each component's key is a value under
HKCU\\Software\\Pelorix\\Installer (a file in the user's profile cannot be one), and each folder
is removed again on uninstall. Identifiers and component GUIDs follow from the relative path
alone, so the same folder always gives the same source, and a later version keeps the
components of the folders it shares with this one.
"""

import hashlib
import sys
import uuid
from pathlib import Path, PurePosixPath, PureWindowsPath
from xml.sax.saxutils import quoteattr


def identifier(kind: str, relative: PurePosixPath) -> str:
    # Windows Installer identifiers are short and plain: a digest of the path keeps them so.
    return f"{kind}_{hashlib.sha256(str(relative).encode()).hexdigest()[:20]}"


def component_guid(upgrade_code: str, relative: PurePosixPath) -> str:
    return str(uuid.uuid5(uuid.UUID(upgrade_code), f"folder:{relative}")).upper()


def registry_name(relative: PurePosixPath) -> str:
    return "INSTALLDIR" if relative == PurePosixPath(".") else str(PureWindowsPath(relative))


def write_folder(out, root: Path, relative: PurePosixPath, upgrade_code: str, depth: int):
    here = root / relative
    pad = "  " * depth
    component = identifier("c", relative)
    out.append(f'{pad}<Component Id="{component}" Guid="{component_guid(upgrade_code, relative)}">')
    for path in sorted(p for p in here.iterdir() if p.is_file()):
        source = quoteattr(str(path))
        name = quoteattr(path.name)
        file_id = identifier("f", relative / path.name)
        out.append(f"{pad}  <File Id=\"{file_id}\" Name={name} Source={source} />")
    out.append(
        f'{pad}  <RegistryValue Root="HKCU" Key="Software\\Pelorix\\Installer" '
        f'Name={quoteattr(registry_name(relative))} Type="integer" Value="1" KeyPath="yes" />'
    )
    out.append(f'{pad}  <RemoveFolder Id="{identifier("r", relative)}" On="uninstall" />')
    out.append(f"{pad}</Component>")
    for path in sorted(p for p in here.iterdir() if p.is_dir()):
        child = relative / path.name
        out.append(f'{pad}<Directory Id="{identifier("d", child)}" Name={quoteattr(path.name)}>')
        write_folder(out, root, child, upgrade_code, depth + 1)
        out.append(f"{pad}</Directory>")


def component_ids(root: Path) -> list[str]:
    folders = [PurePosixPath(".")] + sorted(
        PurePosixPath(p.relative_to(root).as_posix()) for p in root.rglob("*") if p.is_dir()
    )
    return [identifier("c", folder) for folder in folders]


def main():
    root, upgrade_code, output = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    out = [
        '<?xml version="1.0" encoding="utf-8"?>',
        '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
        "  <Fragment>",
        '    <DirectoryRef Id="INSTALLDIR">',
    ]
    write_folder(out, root, PurePosixPath("."), upgrade_code, 3)
    out += ["    </DirectoryRef>", '    <ComponentGroup Id="PelorixFiles">']
    out += [f'      <ComponentRef Id="{c}" />' for c in component_ids(root)]
    out += ["    </ComponentGroup>", "  </Fragment>", "</Wix>", ""]
    output.write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()
