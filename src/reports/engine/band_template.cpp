#include "reports/engine/band_template.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <memory>
#include <vector>

#include "foundation/multi_language.h"
#include "reports/engine/band.h"
#include "reports/engine/graphic_items.h"
#include "reports/engine/text_items.h"

namespace kelm::reports {

namespace {

// Designs are small; a larger text is not one of ours.
constexpr std::size_t kMaxTemplateBytes = 16u * 1024u * 1024u;

struct Names {
  const char* name;
  int value;
};

constexpr Names kAlignments[] = {{"left", 0}, {"right", 1}, {"centre", 2}, {"justify", 3}};
constexpr Names kLinePositions[] = {{"top", 0}, {"bottom", 1}, {"left", 2}, {"right", 3}};
constexpr Names kShapes[] = {{"rectangle", 0}, {"roundRect", 1}, {"ellipse", 2}};
constexpr Names kPenStyles[] = {{"solid", 0}, {"dash", 1}, {"dot", 2}, {"dashDot", 3}, {"none", 4}};

template <std::size_t N>
QString NameOf(const Names (&names)[N], int value) {
  for (const Names& n : names) {
    if (n.value == value) return QString::fromLatin1(n.name);
  }
  return QString::fromLatin1(names[0].name);
}

QString ColourText(ReportColour colour) {
  return QStringLiteral("#") + QString::number(colour, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

QJsonObject FontJson(const ReportFont& font) {
  QJsonObject o;
  o["family"] = QString::fromStdString(font.family);
  o["size"] = font.pointSize;
  o["bold"] = font.bold;
  o["italic"] = font.italic;
  o["underline"] = font.underline;
  o["strikeOut"] = font.strikeOut;
  return o;
}

QJsonObject ItemJson(const ReportItem& item) {
  QJsonObject o;
  o["name"] = QString::fromStdString(item.name);
  o["tag"] = item.tag;
  o["left"] = item.left;
  o["top"] = item.top;
  o["width"] = item.width;
  o["height"] = item.height;
  o["visible"] = item.visible;
  o["colour"] = ColourText(item.colour);
  o["background"] = ColourText(item.background);
  o["transparent"] = item.transparent;
  return o;
}

void TextJson(const TextItem& item, QJsonObject& o) {
  o["font"] = FontJson(item.font);
  o["alignment"] = NameOf(kAlignments, static_cast<int>(item.alignment));
  o["wordWrap"] = item.wordWrap;
  o["autoSize"] = item.autoSize;
  o["stretch"] = item.stretch;
}

// Reads one JSON object against the keys it may have.
class Reader {
 public:
  Reader(const QJsonObject& object, std::string& error) : object_(object), error_(error) {}

  // Refuses keys outside `allowed`.
  bool OnlyKeys(std::initializer_list<const char*> allowed) {
    QSet<QString> known;
    for (const char* key : allowed) known.insert(QString::fromLatin1(key));
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (!known.contains(it.key())) {
        error_ = XFormat("unknown key \"%s\" in a band template", {it.key().toStdString()});
        return false;
      }
    }
    return true;
  }
  bool Int(const char* key, Micrometres& value) {
    if (!object_.contains(key)) return true;
    const QJsonValue v = object_[key];
    if (!v.isDouble()) return Wrong(key);
    value = static_cast<Micrometres>(v.toInteger());
    return true;
  }
  bool Double(const char* key, double& value) {
    if (!object_.contains(key)) return true;
    if (!object_[key].isDouble()) return Wrong(key);
    value = object_[key].toDouble();
    return true;
  }
  bool Bool(const char* key, bool& value) {
    if (!object_.contains(key)) return true;
    if (!object_[key].isBool()) return Wrong(key);
    value = object_[key].toBool();
    return true;
  }
  bool Text(const char* key, std::string& value) {
    if (!object_.contains(key)) return true;
    if (!object_[key].isString()) return Wrong(key);
    value = object_[key].toString().toStdString();
    return true;
  }
  bool Colour(const char* key, ReportColour& value) {
    if (!object_.contains(key)) return true;
    const QString text = object_[key].toString();
    bool ok = false;
    const uint parsed = text.startsWith('#') && text.size() == 9 ? text.mid(1).toUInt(&ok, 16) : 0;
    if (!ok) return Wrong(key);
    value = parsed;
    return true;
  }
  template <std::size_t N, class E>
  bool Choice(const char* key, const Names (&names)[N], E& value) {
    if (!object_.contains(key)) return true;
    const QString text = object_[key].toString();
    for (const Names& n : names) {
      if (text == QLatin1String(n.name)) {
        value = static_cast<E>(n.value);
        return true;
      }
    }
    return Wrong(key);
  }
  bool Object(const char* key, QJsonObject& value) {
    if (!object_.contains(key)) return true;
    if (!object_[key].isObject()) return Wrong(key);
    value = object_[key].toObject();
    return true;
  }
  bool Wrong(const char* key) {
    error_ = XFormat("the value of \"%s\" in a band template is not valid", {std::string(key)});
    return false;
  }

 private:
  const QJsonObject& object_;
  std::string& error_;
};

bool ReadFont(const QJsonObject& o, ReportFont& font, std::string& error) {
  Reader r(o, error);
  return r.OnlyKeys({"family", "size", "bold", "italic", "underline", "strikeOut"}) &&
         r.Text("family", font.family) && r.Double("size", font.pointSize) && r.Bool("bold", font.bold) &&
         r.Bool("italic", font.italic) && r.Bool("underline", font.underline) &&
         r.Bool("strikeOut", font.strikeOut);
}

bool ReadCommon(Reader& r, ReportItem& item) {
  return r.Text("name", item.name) && r.Int("tag", item.tag) && r.Int("left", item.left) &&
         r.Int("top", item.top) && r.Int("width", item.width) && r.Int("height", item.height) &&
         r.Bool("visible", item.visible) && r.Colour("colour", item.colour) &&
         r.Colour("background", item.background) && r.Bool("transparent", item.transparent);
}

bool ReadText(Reader& r, TextItem& item, std::string& error) {
  QJsonObject font;
  if (!r.Object("font", font)) return false;
  if (!font.isEmpty() && !ReadFont(font, item.font, error)) return false;
  return r.Choice("alignment", kAlignments, item.alignment) && r.Bool("wordWrap", item.wordWrap) &&
         r.Bool("autoSize", item.autoSize) && r.Bool("stretch", item.stretch);
}

#define KELM_COMMON_KEYS "type", "name", "tag", "left", "top", "width", "height", "visible", \
                         "colour", "background", "transparent"
#define KELM_TEXT_KEYS "font", "alignment", "wordWrap", "autoSize", "stretch"

std::unique_ptr<ReportItem> ReadItem(const QJsonObject& o, std::string& error) {
  Reader r(o, error);
  const QString type = o["type"].toString();
  if (type == "label") {
    auto label = std::make_unique<Label>();
    if (r.OnlyKeys({KELM_COMMON_KEYS, KELM_TEXT_KEYS, "caption"}) && ReadCommon(r, *label) &&
        ReadText(r, *label, error) && r.Text("caption", label->caption)) {
      return label;
    }
    return nullptr;
  }
  if (type == "memo") {
    auto memo = std::make_unique<Memo>();
    if (r.OnlyKeys({KELM_COMMON_KEYS, KELM_TEXT_KEYS, "text"}) && ReadCommon(r, *memo) &&
        ReadText(r, *memo, error) && r.Text("text", memo->text)) {
      return memo;
    }
    return nullptr;
  }
  if (type == "richText") {
    auto rich = std::make_unique<RichText>();
    if (r.OnlyKeys({KELM_COMMON_KEYS, KELM_TEXT_KEYS, "rtf"}) && ReadCommon(r, *rich) &&
        ReadText(r, *rich, error) && r.Text("rtf", rich->rtf)) {
      return rich;
    }
    return nullptr;
  }
  if (type == "line") {
    auto line = std::make_unique<Line>();
    if (r.OnlyKeys({KELM_COMMON_KEYS, "position", "weight", "style"}) && ReadCommon(r, *line) &&
        r.Choice("position", kLinePositions, line->position) && r.Int("weight", line->weight) &&
        r.Choice("style", kPenStyles, line->style)) {
      return line;
    }
    return nullptr;
  }
  if (type == "shape") {
    auto shape = std::make_unique<Shape>();
    if (r.OnlyKeys({KELM_COMMON_KEYS, "shape", "penWidth", "penStyle", "fill"}) &&
        ReadCommon(r, *shape) && r.Choice("shape", kShapes, shape->shape) &&
        r.Int("penWidth", shape->penWidth) && r.Choice("penStyle", kPenStyles, shape->penStyle) &&
        r.Colour("fill", shape->fill)) {
      return shape;
    }
    return nullptr;
  }
  if (type == "image") {
    auto image = std::make_unique<Image>();
    std::string png;
    if (!(r.OnlyKeys({KELM_COMMON_KEYS, "png"}) && ReadCommon(r, *image) && r.Text("png", png))) {
      return nullptr;
    }
    if (!png.empty()) {
      auto picture = std::make_shared<QImage>();
      if (!picture->loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(png)), "PNG")) {
        r.Wrong("png");
        return nullptr;
      }
      image->picture = std::move(picture);
    }
    return image;
  }
  error = XFormat("unknown item type \"%s\" in a band template", {type.toStdString()});
  return nullptr;
}

}  // namespace

std::string SaveBandTemplate(const Band& band) {
  QJsonArray items;
  for (const auto& owned : band.Items()) {
    const ReportItem& item = *owned;
    QJsonObject o = ItemJson(item);
    switch (item.Kind()) {
      case ItemKind::Label:
        o["type"] = "label";
        TextJson(static_cast<const Label&>(item), o);
        o["caption"] = QString::fromStdString(static_cast<const Label&>(item).caption);
        break;
      case ItemKind::Memo:
        o["type"] = "memo";
        TextJson(static_cast<const Memo&>(item), o);
        o["text"] = QString::fromStdString(static_cast<const Memo&>(item).text);
        break;
      case ItemKind::RichText:
        o["type"] = "richText";
        TextJson(static_cast<const RichText&>(item), o);
        o["rtf"] = QString::fromStdString(static_cast<const RichText&>(item).rtf);
        break;
      case ItemKind::Line: {
        const auto& line = static_cast<const Line&>(item);
        o["type"] = "line";
        o["position"] = NameOf(kLinePositions, static_cast<int>(line.position));
        o["weight"] = line.weight;
        o["style"] = NameOf(kPenStyles, static_cast<int>(line.style));
        break;
      }
      case ItemKind::Shape: {
        const auto& shape = static_cast<const Shape&>(item);
        o["type"] = "shape";
        o["shape"] = NameOf(kShapes, static_cast<int>(shape.shape));
        o["penWidth"] = shape.penWidth;
        o["penStyle"] = NameOf(kPenStyles, static_cast<int>(shape.penStyle));
        o["fill"] = ColourText(shape.fill);
        break;
      }
      case ItemKind::Image: {
        const auto& image = static_cast<const Image&>(item);
        o["type"] = "image";
        QByteArray png;
        if (image.picture && !image.picture->isNull()) {
          QBuffer buffer(&png);
          buffer.open(QIODevice::WriteOnly);
          image.picture->save(&buffer, "PNG");
        }
        o["png"] = QString::fromLatin1(png.toBase64());
        break;
      }
      default:
        continue;
    }
    items.append(o);
  }
  QJsonObject root;
  root["height"] = band.height;
  root["items"] = items;
  return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

bool LoadBandTemplate(std::string_view json, Band& band, std::string& error) {
  if (json.size() > kMaxTemplateBytes) {
    error = XFormat("the band template is too large");
    return false;
  }
  QJsonParseError parseError{};
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray(json.data(), static_cast<qsizetype>(json.size())), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    error = XFormat("the band template is not valid JSON: %s", {parseError.errorString().toStdString()});
    return false;
  }
  if (!document.isObject()) {
    error = XFormat("the band template is not valid JSON: %s", {std::string("{ }")});
    return false;
  }
  const QJsonObject root = document.object();
  Reader r(root, error);
  Micrometres height = band.height;
  if (!r.OnlyKeys({"height", "items"}) || !r.Int("height", height)) return false;
  if (root.contains("items") && !root["items"].isArray()) return r.Wrong("items");
  std::vector<std::unique_ptr<ReportItem>> items;
  for (const QJsonValue& value : root["items"].toArray()) {
    if (!value.isObject()) return r.Wrong("items");
    std::unique_ptr<ReportItem> item = ReadItem(value.toObject(), error);
    if (!item) return false;
    items.push_back(std::move(item));
  }
  band.height = height;
  for (auto& item : items) band.Add(std::move(item));
  return true;
}

}  // namespace kelm::reports
