#include "ui/picture_placement.h"

namespace kelm {

TPictureRect ProportionalizeRect(int w, int h, int cw, int ch) {
  if (cw >= w && ch >= h) return {0, 0, w, h};
  if (w <= 0 || h <= 0) return {0, 0, cw, ch};
  const double ratio = static_cast<double>(w) / h;
  int width, height;
  if (w > h) {
    width = cw;
    height = static_cast<int>(cw / ratio);
    if (height > ch) {
      height = ch;
      width = static_cast<int>(ch * ratio);
    }
  } else {
    height = ch;
    width = static_cast<int>(ch * ratio);
    if (width > cw) {
      width = cw;
      height = static_cast<int>(cw / ratio);
    }
  }
  return {0, 0, width, height};
}

TPictureRect TPicturePlacement::Destination(int w, int h, int cw, int ch) const {
  TPictureRect r = !stretch ? TPictureRect{0, 0, w, h}
                   : proportional ? ProportionalizeRect(w, h, cw, ch)
                                  : TPictureRect{0, 0, cw, ch};
  if (center) {
    r.left = (cw - r.width) / 2;
    r.top = (ch - r.height) / 2;
  }
  return r;
}

}  // namespace kelm
