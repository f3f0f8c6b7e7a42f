#!/usr/bin/python3
"""Makes a folder tree of MP3 files of distinct albums for the import benchmarks:
PERFORMER/YEAR - ALBUM/NN - TITLE.mp3, ten tracks an album, each file a copy of one small real
MP3 (lame, a few seconds) with its own ID3v2.4 tag written by mutagen: artist, album, year,
track number and title, Latin and Cyrillic names.

  make_tree.py SOURCE.mp3 OUTDIR COUNT
"""
import os
import shutil
import sys

from mutagen.id3 import ID3, TALB, TDRC, TIT2, TPE1, TRCK

WORDS = ["Река", "Звезда", "Night", "Город", "Blue", "Ветер", "Stone", "Песня", "River", "Дорога",
         "Light", "Зима", "Silver", "Огонь", "Garden", "Море", "Echo", "Небо", "Train", "Солнце"]
TRACKS_PER_ALBUM = 10
ALBUMS_PER_PERFORMER = 4


def name(n, parts):
    return " ".join(WORDS[(n // len(WORDS) ** k) % len(WORDS)] for k in range(parts))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    for i in range(count):
        album = i // TRACKS_PER_ALBUM
        performer = album // ALBUMS_PER_PERFORMER
        track = i % TRACKS_PER_ALBUM + 1
        artist = f"{name(performer, 2)} {performer}"
        title = f"{name(album * 7 + 3, 2)} {album}"
        year = 1960 + album % 60
        folder = os.path.join(out, artist, f"{year} - {title}")
        os.makedirs(folder, exist_ok=True)
        song = f"{name(i * 13 + 5, 3)}"
        path = os.path.join(folder, f"{track:02d} - {song}.mp3")
        shutil.copyfile(source, path)
        tag = ID3()
        tag.add(TPE1(encoding=3, text=artist))
        tag.add(TALB(encoding=3, text=title))
        tag.add(TDRC(encoding=3, text=str(year)))
        tag.add(TRCK(encoding=3, text=f"{track}/{TRACKS_PER_ALBUM}"))
        tag.add(TIT2(encoding=3, text=song))
        tag.save(path, v2_version=4)
    print(f"{count} files in {out}")


if __name__ == "__main__":
    main()
