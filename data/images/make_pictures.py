#!/usr/bin/env python3
"""Draws the two working-mode pictures of the 模式 button (32 x 32, 24-bit BMP).

Move1.BMP: dish mode (带量食谱) - a bowl with a dish in it.
Move2.BMP: ingredient-list mode (食材列表) - a list of coloured rows.
Run once from this folder; the BMP files are kept under version control.
"""
import struct

SIZE = 32
BACKGROUND = (242, 248, 231)


def canvas():
    return [[BACKGROUND for _ in range(SIZE)] for _ in range(SIZE)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(SIZE, y1 + 1)):
        for x in range(max(0, x0), min(SIZE, x1 + 1)):
            img[y][x] = colour


def ellipse(img, cx, cy, rx, ry, colour, lower_half=False):
    for y in range(SIZE):
        for x in range(SIZE):
            if lower_half and y < cy:
                continue
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                img[y][x] = colour


def save(img, name):
    row_bytes = SIZE * 3  # 96, already a multiple of 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom-up rows
        for r, g, b in img[y]:
            pixels += bytes((b, g, r))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + pixels)
    assert row_bytes % 4 == 0


def dish():
    img = canvas()
    ellipse(img, 15.5, 12, 10, 4, (255, 176, 64))          # food heaped in the bowl
    ellipse(img, 12, 10, 3, 2, (80, 170, 60))               # a green leaf on top
    ellipse(img, 15.5, 13, 13, 12, (70, 110, 190), True)    # the bowl
    ellipse(img, 15.5, 13, 11, 10, (120, 160, 230), True)
    rect(img, 10, 25, 21, 27, (70, 110, 190))               # its foot
    return img


def food_list():
    img = canvas()
    rect(img, 3, 2, 28, 29, (255, 255, 255))
    colours = [(160, 225, 140), (229, 174, 155), (164, 190, 238), (231, 235, 82)]
    for i, c in enumerate(colours):
        y = 5 + i * 6
        rect(img, 6, y, 9, y + 3, c)
        rect(img, 12, y + 1, 25, y + 2, (90, 90, 90))
    for x in range(3, 29):
        img[2][x] = img[29][x] = (90, 90, 90)
    for y in range(2, 30):
        img[y][3] = img[y][28] = (90, 90, 90)
    return img


if __name__ == '__main__':
    save(dish(), 'Move1.BMP')
    save(food_list(), 'Move2.BMP')
