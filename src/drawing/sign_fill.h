#pragma once
// Filling areas with the signs of a sign library: the raster cells that tile a
// region, the main, sub and additional signs placed in each cell, the clipping of
// border cells to the region, the reduction of signs in narrow areas, the one-cell
// pattern bitmap that bitmap fills tile, and the layer fill of a log rectangle in
// its six layer styles. The operations themselves are members of TVClass_SignLib
// and TSGN_SgnReg (sign_libraries.h); this header holds the switches they read,
// the placement tables and the tiling both the layer fill and elements use.
//
// Regions are in region units: world units divided by an integer shade factor, so
// that what reaches region arithmetic stays within +-32000.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QtGlobal>
#include <array>
#include <functional>

class TVDeviceContext;

// Program-wide drawing switch of the graphic options: bitmap fills are cut by a
// clip region (on), else by the three-step inversion.
extern bool SGN_FillThroughClipRegion;

// ---- Placement tables (sign units from the cell origin) -----------------------------------
namespace SignFillTables {
// The fixed table of 12 positions (signs of type Sgn1A or Sgn4 take part).
extern const std::array<QPoint, 12> Fixed;
// The main table, one variant per number of additional signs (0..4).
extern const std::array<std::array<QPoint, 12>, 5> Main;
// Additional sign a uses positions 2a-1 and 2a of the row of the additional-sign count.
extern const std::array<std::array<QPoint, 8>, 5> Additional;
// The sub-sign table before the shift by the fill's width.
extern const std::array<QPoint, 6> Sub;
// The shift of the sub-sign table's X for a fill MaxXWide wide: 90 - MaxXWide, at
// most 60, and none from 100 on.
qint32 SubSignShift(qint32 MaxXWide);
}  // namespace SignFillTables

// The world rectangle (left, top, exclusive right and bottom) in region units: each
// edge divided by the shade factor, rounded.
QRegion ShadedWorldRegion(const QRect& AWorldRect, qint32 AShadeFactor);

// True when every point of the rectangle (left, top, exclusive right and bottom)
// lies in the region.
bool RegionHoldsRect(const QRegion& ARegion, const QRect& ARect);

// Tiles APattern from the top-left corner of ABox (device pixels) over the box and
// leaves it only inside the contour: through AClip as clip region when AUseClip and
// AClip is given (SRCAND for a transparent pattern, else SRCCOPY), otherwise by the
// three-step inversion, which blackens the contour (AClip, else what APaintContour
// paints with the selected brush) between two SRCINVERT tilings: the pattern inside,
// the old picture outside. The context's state, its own clip included, comes back
// afterwards, also when drawing raises.
void TileSignPattern(TVDeviceContext& DC, const QRect& ABox, const QImage& APattern, bool ATransparent,
                     bool AUseClip, const QRegion* AClip, const std::function<void()>& APaintContour);
