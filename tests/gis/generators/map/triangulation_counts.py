#!/usr/bin/python3
# The expected triangle and cell counts of the triangulation test, computed independently
# with scipy; the test holds the printed numbers.
from scipy.spatial import Delaunay, Voronoi

POINTS = [(3, 7), (15, 2), (22, 14), (8, 19), (30, 5), (27, 25), (12, 28), (35, 18), (5, 33), (20, 37),
          (38, 30), (17, 11)]
# The part of the points inside the extent x 0..40, y 0..20.
INNER = [p for p in POINTS if 0 <= p[0] <= 40 and 0 <= p[1] <= 20]

for name, points in (("all", POINTS), ("inner", INNER)):
    print(name, "points", len(points), "triangles", len(Delaunay(points).simplices),
          "cells", sum(1 for r in Voronoi(points).regions if r))
