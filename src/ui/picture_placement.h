#pragma once
// Where the image display draws its picture, without widgets: at its own
// size, stretched over the whole area, or shrunk to fit with its
// proportions kept (never enlarged), optionally centred.
namespace kelm {

struct TPictureRect {
  int left, top, width, height;
  bool operator==(const TPictureRect&) const = default;
};

// The picture's size when it fits, else the largest size of its proportions
// that does; the client size for a picture without a size.
TPictureRect ProportionalizeRect(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight);

struct TPicturePlacement {
  bool stretch = false, proportional = false, center = true;
  TPictureRect Destination(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight) const;
};

}  // namespace kelm
