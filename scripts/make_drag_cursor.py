#!/usr/bin/env python3
"""Writes filer/list/drpfil_start.cur, the cursor shown while files are dragged out of a file
list: an arrow with a small sheet of paper below it. The picture is the text below ('#' black,
'o' white, anything else transparent); run this again after changing it."""
import os
import struct

PICTURE = """
#
##
#o#
#oo#
#ooo#
#oooo#
#ooooo#
#oooooo#
#ooooooo#
#oooooooo#
#ooooo#####
#oo#oo#
#o# #oo#
##  #oo#
#    #oo#
     #oo#
      ##   ########
          #oooooo##
          #oooooo#o#
          #oooooo####
          #ooooooooo#
          #o#####ooo#
          #ooooooooo#
          #o#######o#
          #ooooooooo#
          #o#######o#
          #ooooooooo#
          ###########
"""

SIZE = 32


def main():
    rows = PICTURE.strip("\n").split("\n")
    rows += [""] * (SIZE - len(rows))
    xor_rows, and_rows = [], []
    for line in rows[:SIZE]:
        line = line.ljust(SIZE)[:SIZE]
        xor_bits = "".join("1" if c == "o" else "0" for c in line)
        and_bits = "".join("0" if c in "#o" else "1" for c in line)
        xor_rows.append(int(xor_bits, 2).to_bytes(4, "big"))
        and_rows.append(int(and_bits, 2).to_bytes(4, "big"))
    # Bitmaps are stored bottom-up.
    xor_mask = b"".join(reversed(xor_rows))
    and_mask = b"".join(reversed(and_rows))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor_mask) + len(and_mask), 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, 0, 0, len(image), 6 + 16)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "filer", "list", "drpfil_start.cur")
    with open(out, "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    main()
