#pragma once
// The progress bar of every long operation: a gradient over the filled part,
// the empty part, a bevel and the percentage. A long loop in the interface
// thread calls Increment at every step; the gauge paints at once, and only
// when the filled length moves by a pixel or the shown percentage changes.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "ui/colors.h"

namespace kelm {

enum TDirection { gdHorizontal, gdVertical };
enum TBevelType { gbLowered, gbRaised, gbNone };

struct TDrawData {
  int Pixels = 0;
  int Percent = 0;
  bool HasData = false;
};

class TpGauge : public QWidget {
  Q_OBJECT
 public:
  explicit TpGauge(QWidget* parent = nullptr);

  int64_t Position() const { return FPosition; }
  int64_t MaxPosition() const { return FMaxPosition; }
  void SetMaxPosition(int64_t value);
  void AddToMaxPosition(int64_t count) { FMaxPosition += count; }
  void SetPosition(int64_t value);
  void AddToPosition(int64_t value) { SetPosition(FPosition + value); }
  void Increment() { SetPosition(FPosition + 1); }
  void ResetPosition() { SetPosition(0); }
  void FullPosition() { SetPosition(FMaxPosition); }

  TColor ColorStart() const { return FColorStart; }
  TColor ColorEnd() const { return FColorEnd; }
  TColor ColorBack() const { return FColorBack; }
  void SetColorStart(TColor color) { SetStartEndColors(color, FColorEnd); }
  void SetColorEnd(TColor color) { SetStartEndColors(FColorStart, color); }
  void SetStartEndColors(TColor start, TColor end);
  void SetColorBoth(TColor color) { SetStartEndColors(color, color); }
  void SetColorBack(TColor color);
  bool ShowPercent() const { return FShowPercent; }
  void SetShowPercent(bool show);
  TDirection Style() const { return FDirection; }
  void SetDirection(TDirection direction);
  TBevelType BevelType() const { return FBevelType; }
  void SetBevelType(TBevelType type);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int width);

  const TDrawData& LastDraw() const { return FLastDraw; }
  // The figures for the current position: filled pixels and shown percent.
  TDrawData MustDrawWhat() const;

  // Fires after each painting caused by a position change.
  std::function<void()> OnDisplayRefresh;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void CalculateDeltaColor();
  int FRed = 0, FGrn = 0, FBlu = 0;
  int DRed = 0, DGrn = 0, DBlu = 0;
  TBevelType FBevelType = gbLowered;
  int FBevelWidth = 1;
  TColor FColorStart = 16432233;
  TColor FColorEnd = 16711680;
  TColor FColorBack = 15138815;
  int64_t FPosition = 0;
  int64_t FMaxPosition = 100;
  bool FShowPercent = true;
  TDirection FDirection = gdHorizontal;
  TDrawData FLastDraw;
};

}  // namespace kelm
