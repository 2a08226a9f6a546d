#include "reports/engine/barcode_picture.h"

#include <zint.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>

#include "reports/engine/rich_text_layout.h"

namespace kelm::reports {
namespace {

int Symbology(BarcodeType type) {
  switch (type) {
    case BarcodeType::Code39: return BARCODE_CODE39;
    case BarcodeType::EAN13:
    case BarcodeType::EAN8: return BARCODE_EANX;
    case BarcodeType::UPCA: return BARCODE_UPCA;
    case BarcodeType::Interleaved2of5: return BARCODE_C25INTER;
    case BarcodeType::Codabar: return BARCODE_CODABAR;
    case BarcodeType::GS1_128: return BARCODE_GS1_128;
    case BarcodeType::QRCode: return BARCODE_QRCODE;
    default: return BARCODE_CODE128;
  }
}

bool IsMatrix(BarcodeType type) { return type == BarcodeType::QRCode; }

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol Encoded(const BarcodeDesign& barcode, bool humanReadable, std::string& error) {
  Symbol symbol(ZBarcode_Create());
  symbol->symbology = Symbology(barcode.type);
  symbol->show_hrt = humanReadable ? 1 : 0;
  symbol->output_options |= BARCODE_NO_QUIET_ZONES;
  if (barcode.type == BarcodeType::GS1_128) symbol->input_mode = GS1_MODE;
  const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(barcode.data.data()),
                                     static_cast<int>(barcode.data.size()));
  if (status >= ZINT_ERROR) {
    error = symbol->errtxt;
    return nullptr;
  }
  return symbol;
}

void AddBars(const BarcodeDesign& barcode, const ReportRect& frame, BarcodeCommands& result) {
  const bool digits = barcode.printHumanReadable && !IsMatrix(barcode.type);
  Symbol symbol = Encoded(barcode, false, result.error);
  if (!symbol) return;
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr) {
    result.error = symbol->errtxt;
    return;
  }
  RichTextLayout text;
  if (digits) {
    const std::string shown = symbol->text[0] != 0 ? reinterpret_cast<const char*>(symbol->text) : barcode.data;
    text = LayoutRichText(PlainTextDocument(shown, barcode.font, TextAlign::Centre, TextDirection::LeftToRight),
                          {frame.left, 0}, frame.width, barcode.font, barcode.colour);
  }
  const Micrometres barsHeight = std::max<Micrometres>(0, frame.height - text.height);
  const zint_vector& vector = *symbol->vector;
  if (vector.width <= 0 || vector.height <= 0) return;
  const double scaleX = frame.width / vector.width, scaleY = barsHeight / vector.height;
  for (const zint_vector_rect* rect = vector.rectangles; rect != nullptr; rect = rect->next) {
    if (rect->colour > 0) continue;  // a background colour, not a bar
    ShapeCommand bar;
    const auto left = static_cast<Micrometres>(std::lround(rect->x * scaleX));
    const auto right = static_cast<Micrometres>(std::lround((rect->x + rect->width) * scaleX));
    const auto top = static_cast<Micrometres>(std::lround(rect->y * scaleY));
    const auto bottom = static_cast<Micrometres>(std::lround((rect->y + rect->height) * scaleY));
    bar.frame = {frame.left + left, frame.top + top, right - left, bottom - top};
    bar.penStyle = PenStyle::None;
    bar.penWidth = 0;
    bar.fill = barcode.colour;
    result.commands.emplace_back(bar);
  }
  if (digits && !text.runs.empty()) {
    TextCommand caption;
    caption.frame = {frame.left, frame.top + barsHeight, frame.width, text.height};
    caption.text = text.runs.front().text;
    caption.align = TextAlign::Centre;
    caption.font = barcode.font;
    caption.exported = false;  // the barcode is one item: its digits are no cell of their own
    for (TextRun run : text.runs) {
      run.origin.y += frame.top + barsHeight;
      caption.runs.push_back(std::move(run));
    }
    result.commands.emplace_back(std::move(caption));
  }
}

void AddPicture(const BarcodeDesign& barcode, const ReportRect& frame, int dpi, BarcodeCommands& result) {
  Symbol symbol = Encoded(barcode, barcode.printHumanReadable && !IsMatrix(barcode.type), result.error);
  if (!symbol) return;
  if (ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR || symbol->bitmap == nullptr) {
    result.error = symbol->errtxt;
    return;
  }
  QImage raw(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB32);
  const QColor ink = QColor::fromRgba(barcode.colour);
  for (int y = 0; y < symbol->bitmap_height; ++y) {
    for (int x = 0; x < symbol->bitmap_width; ++x) {
      const unsigned char* pixel = symbol->bitmap + 3 * (static_cast<std::size_t>(y) * symbol->bitmap_width + x);
      raw.setPixelColor(x, y, pixel[0] < 128 ? ink : QColor(Qt::white));
    }
  }
  const int width = std::max(1, static_cast<int>(std::lround(frame.width * dpi / 25400.0)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.height * dpi / 25400.0)));
  ImageCommand picture;
  picture.frame = frame;
  picture.image = std::make_shared<QImage>(raw.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  result.commands.emplace_back(std::move(picture));
}

}  // namespace

BarcodeCommands BarcodeDrawCommands(const BarcodeDesign& barcode, const ReportRect& frame, BarcodeRendering rendering,
                                    int dpi) {
  BarcodeCommands result;
  if (barcode.data.empty()) return result;  // an empty field prints no barcode
  if (rendering == BarcodeRendering::Bars)
    AddBars(barcode, frame, result);
  else
    AddPicture(barcode, frame, std::max(72, dpi), result);
  if (!result.error.empty()) result.commands.clear();
  return result;
}

}  // namespace kelm::reports
