#include "accounting/forms/cheque_layout.h"

#include <QJsonDocument>
#include <algorithm>

#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/band_template.h"
#include "reports/engine/report.h"

namespace kelm {

using reports::BandKind;
using reports::Orientation;

namespace {

QJsonObject Child(const QJsonObject& parent, const char* key) { return parent.value(key).toObject(); }

}  // namespace

TChequeLayout::TChequeLayout() : report_(std::make_unique<reports::Report>()) {
  detail_ = &report_->AddBand(BandKind::Detail);
}

TChequeLayout::~TChequeLayout() = default;

bool TChequeLayout::Load(std::string_view text, std::string& error) {
  report_ = std::make_unique<reports::Report>();
  detail_ = &report_->AddBand(BandKind::Detail);
  document_ = QJsonObject();
  QJsonParseError parseError{};
  const QJsonDocument parsed =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &parseError);
  const QJsonObject root = parsed.object();
  const QJsonObject paper = Child(root, "paper");
  const QJsonObject band = Child(Child(root, "detail"), "band");
  if (parseError.error != QJsonParseError::NoError || !parsed.isObject() || !root.value("report").isString() ||
      paper.isEmpty() || band.isEmpty()) {
    error = XFormat("the cheque layout is not valid");
    return false;
  }
  const auto micrometres = [&](const char* key, int64_t fallback) {
    return paper.contains(key) ? static_cast<int64_t>(paper.value(key).toDouble()) : fallback;
  };
  const int64_t width = micrometres("width", 0), height = micrometres("height", 0);
  if (width <= 0 || height <= 0) {
    error = XFormat("the cheque layout is not valid");
    return false;
  }
  // The engine keeps the sheet upright and turns it for landscape.
  report_->paperWidth = std::min(width, height);
  report_->paperHeight = std::max(width, height);
  report_->orientation = paper.value("orientation").toString() == "landscape" ? Orientation::Landscape
                                                                             : Orientation::Portrait;
  report_->marginLeft = micrometres("marginLeft", 0);
  report_->marginTop = micrometres("marginTop", 0);
  report_->marginRight = micrometres("marginRight", 0);
  report_->marginBottom = micrometres("marginBottom", 0);
  report_->documentName = root.value("report").toString().toStdString();
  std::string bandError;
  if (!reports::LoadBandTemplate(QJsonDocument(band).toJson().toStdString(), *detail_, bandError)) {
    error = bandError;
    report_ = std::make_unique<reports::Report>();
    detail_ = &report_->AddBand(BandKind::Detail);
    return false;
  }
  document_ = root;
  return true;
}

std::string TChequeLayout::Save() const {
  QJsonObject root = document_;
  QJsonObject detail = Child(root, "detail");
  const QJsonDocument band = QJsonDocument::fromJson(QByteArray::fromStdString(reports::SaveBandTemplate(*detail_)));
  detail["band"] = band.object();
  root["detail"] = detail;
  return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::string TChequeLayout::ReportName() const { return document_.value("report").toString().toStdString(); }

std::string TChequeLayout::PaperName() const {
  return Child(document_, "paper").value("name").toString().toStdString();
}

int64_t TChequeLayout::BandWidth() const { return report_->PrintableWidth(); }

}  // namespace kelm
