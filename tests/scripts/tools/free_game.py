#!/usr/bin/env python3
"""The running free game's file as the window scripts read it.
  free_game.py FILE count       the number of balls (0 when there is no file)
  free_game.py FILE next N      a free point "x y" for the player on an N x N board: beside the
                                other side's last ball, else nearest the centre
"""
import os
import struct
import sys


def balls(path):
    if not os.path.exists(path):
        return None
    data = open(path, 'rb').read()
    if data[:6] != b'KMFREE':
        return None
    payload = data[7 + 8:]
    count = struct.unpack_from('<H', payload, 24)[0]
    out = []
    for k in range(count):
        x, y, side = struct.unpack_from('<BBB', payload, 26 + 7 * k)
        out.append((x, y, side))
    return out


def main():
    path, what = sys.argv[1], sys.argv[2]
    b = balls(path)
    if what == 'count':
        print(0 if b is None else len(b))
        return
    n = int(sys.argv[3])
    taken = {(x, y) for x, y, _ in (b or [])}
    others = [(x, y) for x, y, side in (b or []) if side == 2]
    around = others[-1] if others else (n // 2, n // 2)
    best = None
    for x in range(n):
        for y in range(n):
            if (x, y) in taken:
                continue
            d = max(abs(x - around[0]), abs(y - around[1])) * 100 + abs(x - n // 2) + abs(y - n // 2)
            if best is None or d < best[0]:
                best = (d, x, y)
    print(best[1], best[2])


main()
