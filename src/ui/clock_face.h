#pragma once
// The geometry of the analog clock, without widgets: where a mark or a hand
// points on the face, and which time, minute and hand a click on it means.
// Positions count clockwise from 12 o'clock.
#include <array>

#include "foundation/times.h"

namespace kelm {

struct TFacePoint {
  int x, y;
  bool operator==(const TFacePoint&) const = default;
};

// Position n of d on a circle of the diameter around the centre, rounded
// to whole pixels (halves to even).
TFacePoint PosAtFrac(int n, int d, int diameter, TFacePoint centre);

// A hand as a filled four-point shape: tip, then the base points a quarter
// turn right, behind and a quarter turn left.
std::array<TFacePoint, 4> HandPolygon(TFacePoint centre, int n, int d, int widthBase, int length);
// The hour hand's position of 720 (twelve hours of minutes): 15:00 and 3:00 alike.
int HourHandPosition(TpTime time);

// Where the square face of a control lies: its side and its top-left corner.
struct TFaceGeometry {
  int side, left, top;
  static TFaceGeometry Of(int width, int height);
};

// The time (within the first twelve hours) a click at (x, y) points to on a
// control of the size.
TpTime TimeFromPoint(int x, int y, int width, int height);
// The minute (0 … 59) a click points to.
int MinuteSegFromPoint(int x, int y, int width, int height);
// Whether a click falls on the inner part of the face, where the hour hand lies.
bool WithinHourHandFromPoint(int x, int y, int width, int height, int innerWidth);

}  // namespace kelm
