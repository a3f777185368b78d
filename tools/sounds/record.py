"""The made-from record of the sounds: for each sound, its recipe (relative to the record's
folder), the recipe's hash and the MP3's hash. The suite compares them to find a sound whose
recipe changed after it was made, with no synthesizer needed."""

import os

HEADER = "file\tsource\tsource_hash\tpack_hash"


def hash_of_file(path):
    """64-bit FNV-1a of the file's bytes as 16 hex digits, the hash the pack check computes."""
    value = 0xCBF29CE484222325
    with open(path, "rb") as f:
        for byte in f.read():
            value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def read(path):
    """{file: row fields} of an existing record, or {} when there is none."""
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return {line.split("\t")[0]: line for line in lines[1:] if line.strip()}


def row(file, recipe, record_path, mp3):
    source = os.path.relpath(recipe, os.path.dirname(os.path.abspath(record_path)))
    return "\t".join([file, source.replace(os.sep, "/"), hash_of_file(recipe), hash_of_file(mp3)])


def write(path, rows, order):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER + "\n")
        for file in order:
            if file in rows:
                f.write(rows[file] + "\n")
