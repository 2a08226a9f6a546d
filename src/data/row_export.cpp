// The branch and back-office forms of a table's records. The branch form is
// one text line per entry, read back line by line and by an XML parser; its
// values are escaped so that a value never opens or closes an element. The
// back-office form is built with the XML library, which escapes by itself.
#include <pugixml.hpp>

#include <cstdlib>
#include <memory>

#include "data/custom_table.h"
#include "data/data_services.h"
#include "data/export_stock_items.h"
#include "data/export_text_escaping.h"
#include "data/table_system.h"
#include "data/xact_document_table.h"
#include "foundation/amount_text.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/times.h"

namespace kelm {
namespace {

constexpr std::string_view kFieldIndent = "                  ";  // 18 blanks
constexpr std::string_view kHeaderIndent = "           ";        // 11 blanks
constexpr std::string_view kRecordIndent = "    ";
constexpr std::string_view kVoidSerialID = "00000000";
// The stock document type whose lines carry special fields.
constexpr std::string_view kStockDocType = "I";
constexpr const char* kGroupFields[] = {"GROUP1", "GROUP2", "GROUP3", "GROUP4", "GROUP5"};

std::string Base64Encode(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[n >> 18 & 63], out += kAlphabet[n >> 12 & 63], out += kAlphabet[n >> 6 & 63],
        out += kAlphabet[n & 63];
  }
  if (i + 1 == bytes.size()) {
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    out += kAlphabet[n >> 18 & 63], out += kAlphabet[n >> 12 & 63], out += "==";
  } else if (i + 2 == bytes.size()) {
    const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kAlphabet[n >> 18 & 63], out += kAlphabet[n >> 12 & 63], out += kAlphabet[n >> 6 & 63], out += '=';
  }
  return out;
}

bool IsIntegerKind(TpDataKind kind) {
  return kind == db::pdkInt16 || kind == db::pdkInt32 || kind == db::pdkAutoInc;
}

// "dd/mm/yyyy", and the time when it is not midnight.
std::string DateTimeText(TpDateTime value) { return DateTime2Str("dd/mm/yyyy", "hh:nn:ss", value); }

// A line field of the branch layout: "<NAME>value</NAME>" with the value escaped.
std::string FieldLine(std::string_view name, std::string_view value) {
  return Format("%s<%s>%s</%s>", {kFieldIndent, name, EscapeExportValue(value), name});
}

// The absolute value of a line's quantity field, at four decimals (zero when the line has none).
TAmount LineQuantity(TpCustomTable& line, std::string_view name) {
  const int field = line.FieldPropsIndex(name, db::pdkTAmount);
  if (field < 0) return TAmount{};
  const TAmount value = line.FldRdAmount(field);
  return value.raw() < 0 ? TAmount::FromRaw(-value.raw()) : value;
}

}  // namespace

// ==== Hooks: the base accepts every record and adds nothing ======================================

bool TpCustomTable::IsRecordExportable(std::string_view aDestinationBranch, TpDate aFromDate, TpDate aToDate) {
  (void)aDestinationBranch, (void)aFromDate, (void)aToDate;
  return true;
}

bool TpCustomTable::IsRecordExportableToBackOff(TpTimeStamp aModifiedSince) {
  (void)aModifiedSince;
  return true;
}

void TpCustomTable::ExportBranchExtraInfo(std::string_view aDestinationBranch, TExportList& aList) {
  (void)aDestinationBranch, (void)aList;
}

void TpCustomTable::ExportSpecialLinFields(std::string_view aLineCode, TExportList& aList, bool aCalledFromBackOffice,
                                           int64_t aLineField5, std::string_view aDocType,
                                           pugi::xml_node aLineElement) {
  (void)aLineCode, (void)aList, (void)aCalledFromBackOffice, (void)aLineField5, (void)aDocType, (void)aLineElement;
}

void TpCustomTable::ExportBackOfficeExtraInfoToXML(pugi::xml_node aRecord) { (void)aRecord; }

bool TpCustomTable::ExportMobileBackOfficeToExternalApps(pugi::xml_node aExportTable,
                                                         const TRecordScanOdometerAbort& aUserOdometerAbort,
                                                         bool aUseOldFormatTags) {
  (void)aExportTable, (void)aUserOdometerAbort, (void)aUseOldFormatTags;
  return false;
}

void TpCustomTable::StampRecordAsHasBeenExported(std::string_view aDestinationBranchCode) {
  (void)aDestinationBranchCode;
}

// ==== Value texts ================================================================================

std::string TpCustomTable::FieldExportText(int fieldNo, std::string* optionDescription) {
  const TpFieldProps& p = FieldPropsPtr(fieldNo);
  switch (p.Kind) {
    case db::pdkString: return FldRdString(fieldNo);
    case db::pdkMemo: return FldRdMemo(fieldNo);
    case db::pdkTAmount: return StrAmount(AmountDecimals(fieldNo, p), FldRdAmount(fieldNo), false, true);
    case db::pdkInt16:
    case db::pdkInt32:
    case db::pdkAutoInc: return std::to_string(FldRdInteger(fieldNo));
    case db::pdkBoolean: return FldRdBoolean(fieldNo) ? "True" : "False";
    case db::pdkSerialID: return FldRdSerialID(fieldNo);
    case db::pdkDate: return Date2Pack(FldRdDate(fieldNo));
    case db::pdkTime: return Time2Str(FldRdTime(fieldNo), tfTimeLong, 2);
    case db::pdkTimeStamp: return DateTimeText(FldRdTimeStamp(fieldNo));
    case db::pdkDateTime: return DateTimeText(FldRdDateTime(fieldNo));
    case db::pdkOptionTag: {
      // The stored character: a blank (or a character of no option) is an empty value.
      const std::string stored = p.Calculated ? std::string() : StoredText(fieldNo);
      const std::size_t at = stored.empty() ? std::string::npos : p.OptionChars.find(stored);
      if (optionDescription)
        *optionDescription = at < p.OptionDescriptions.size() ? p.OptionDescriptions[at] : std::string();
      return stored == " " ? std::string() : stored;
    }
    case db::pdkGraphic: return FldRdGraphic(fieldNo);
    default: return {};
  }
}

// ==== The branch form ==============================================================================

void TpCustomTable::ExportField(TFieldRole aRole, TExportList& aList, bool aCalledFromBackOffice,
                                std::string_view aOptionDescription, std::string_view aValue,
                                const TpFieldProps& aField) {
  const bool option = aField.Kind == db::pdkOptionTag;
  if ((aValue.empty() && !option) || (aField.Kind == db::pdkSerialID && aValue == kVoidSerialID) ||
      !aField.Roles.Has(aRole))
    return;
  try {
    if (aField.Roles.Has(frMimeEncodeAtExport)) {
      const std::string encoded = Base64Encode(aValue);
      if (aCalledFromBackOffice) {
        aList.push_back(encoded);
        return;
      }
      std::string upper = aField.Name;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      aList.push_back(Format("%s<%s> size=\"%d\" <![CDATA[%s]]> </%s>",
                             {kFieldIndent, upper, static_cast<int64_t>(encoded.size()), encoded, aField.Name}));
    } else if (option) {
      if (aCalledFromBackOffice)
        aList.push_back(Format("%s.%s", {aValue, aOptionDescription}));
      else
        aList.push_back(Format("%s<%s caption=\"%s\">%s</%s>", {kFieldIndent, aField.Name,
                                                                 EscapeExportValue(aOptionDescription),
                                                                 EscapeExportValue(aValue), aField.Name}));
    } else {
      aList.push_back(aCalledFromBackOffice ? std::string(aValue) : FieldLine(aField.Name, aValue));
    }
  } catch (const std::exception& e) {
    System().Services().LogRuntimeError(
        Format("ExportField: Export list count: %s. %s", {std::to_string(aList.size()), e.what()}));
  }
}

bool TpCustomTable::ExportDataToBranch(TExportBookmark& aBookMark, std::string_view aDestinationBranch,
                                       TExportList& aList, const TRecordScanOdometerAbort& aOdometer,
                                       TpDate aFromDate, TpDate aToDate) {
  const std::string baseName = GetTableProps().BaseName;
  aList.push_back(Format("<%s>", {baseName}));
  auto* document = dynamic_cast<TpXactTblDoc*>(this);
  // A document's lines are read through one instance of its line table for the whole call.
  std::unique_ptr<TpCustomTable> lineTable;
  if (document && GetTableProps().PartnerTableClass)
    lineTable = CreateOfClass(*GetTableProps().PartnerTableClass, *this, GetCompany());
  SetOrderPrimary();
  if (aBookMark.IsValid()) {
    const bool found = SeekNearest(aBookMark.Keys);
    aBookMark.Keys.clear();
    if (!found) {  // the records from the bookmark on are gone
      aList.push_back(Format("</%s>", {baseName}));
      return true;
    }
  } else {
    First();
  }
  bool result = true;
  int64_t count = 0;
  for (; HasRecord() && !Eof(); Next()) {
    if (aOdometer && aOdometer(count)) {
      result = false;
      break;
    }
    ++count;
    if (aList.size() >= kExportListMaxLines) {
      for (int field = 0; field < primaryKeyFields_; ++field) {
        const TpFieldProps& p = fieldProps_[static_cast<std::size_t>(field)];
        if (IsIntegerKind(p.Kind))
          aBookMark.Keys.emplace_back(FldRdInteger(field));
        else if (p.Kind == db::pdkDate)
          aBookMark.Keys.push_back(TpKey::Date(FldRdDate(field)));
        else if (p.Kind == db::pdkTAmount)
          aBookMark.Keys.emplace_back(FldRdAmount(field));
        else if (p.Kind == db::pdkBoolean)
          aBookMark.Keys.push_back(TpKey::Boolean(FldRdBoolean(field)));
        else
          aBookMark.Keys.emplace_back(FieldKeyText(field));
      }
      break;
    }
    if (!IsRecordExportable(aDestinationBranch, aFromDate, aToDate)) continue;
    aList.push_back(Format("%s<%s %s=\"%s\">", {kRecordIndent, "RECORD", fieldProps_[0].Name,
                                                 EscapeExportValue(FieldExportText(0))}));
    for (int field = 1; field < FieldCount(); ++field) {
      std::string description;
      const std::string value = FieldExportText(field, &description);
      ExportField(frExportable, aList, false, description, value, fieldProps_[static_cast<std::size_t>(field)]);
    }
    ExportBranchExtraInfo(aDestinationBranch, aList);
    if (lineTable)
      ExportHeaderRelatedDetails(document->GetSerialID(), aDestinationBranch, false, pugi::xml_node(),
                                 lineTable.get(), aList);
    aList.push_back(Format("%s<%s>", {kRecordIndent, "/RECORD"}));
  }
  aList.push_back(Format("</%s>", {baseName}));
  return result;
}

bool TpCustomTable::StampDataAsExportedToBranch(std::string_view aDestinationBranch,
                                                const TRecordScanOdometerAbort& aOdometer, TpDate aFromDate,
                                                TpDate aToDate) {
  SetOrderPrimary();
  int64_t count = 0;
  for (First(); HasRecord() && !Eof(); Next()) {
    if (aOdometer && aOdometer(count)) return false;
    ++count;
    if (!IsRecordExportable(aDestinationBranch, aFromDate, aToDate)) continue;
    StampRecordAsHasBeenExported(aDestinationBranch);
    if (State() != TableState::Browse) Post();
  }
  return true;
}

void TpCustomTable::ExportHeaderRelatedDetails(std::string_view aHeaderCode, std::string_view aDestinationBranch,
                                               bool aCalledFromBackOffice, pugi::xml_node aRecordElement,
                                               TpCustomTable* aLineTable, TExportList& aList) {
  std::unique_ptr<TpCustomTable> ownLines;
  if (!aLineTable) {
    const TpTableClass* partner = GetTableProps().PartnerTableClass;
    if (!partner) return;
    ownLines = CreateOfClass(*partner, *this, GetCompany());
    aLineTable = ownLines.get();
  }
  TpCustomTable& lines = *aLineTable;
  lines.SetOrderPrimaryKey(aHeaderCode);
  ExportStockItems* items = nullptr;  // asked for once a line names an item
  const std::string lineNoName = lines.FieldPropsPtr(1).Name;
  for (lines.First(); lines.HasRecord() && !lines.Eof(); lines.Next()) {
    if (!lines.IsRecordExportable(aDestinationBranch, TpDate{}, TpDate{})) continue;
    const std::string lineNo = lines.FieldExportText(1);
    pugi::xml_node lineElement;
    if (aCalledFromBackOffice) {
      lineElement = aRecordElement.append_child("RCDLINE");
      lineElement.append_attribute(lineNoName.c_str()).set_value(lineNo.c_str());
    } else {
      aList.push_back(Format("%s%s %s=\"%s\">", {kHeaderIndent, "<RCDLINE", lineNoName, EscapeExportValue(lineNo)}));
    }
    // In back-office mode each field the writer keeps becomes an element of
    // the line, with its value as it is (the XML library escapes it); an
    // option tag's description goes into its "caption" attribute.
    const auto takeBack = [&](const TpFieldProps& field, const std::string& value, const std::string& description) {
      if (!aCalledFromBackOffice || aList.empty()) return;
      pugi::xml_node element = lineElement.append_child(field.Name.c_str());
      if (field.Roles.Has(frMimeEncodeAtExport)) {
        element.text().set(aList.back().c_str());
      } else {
        element.text().set(value.c_str());
        if (field.Kind == db::pdkOptionTag) element.append_attribute("caption").set_value(description.c_str());
      }
      aList.clear();
    };
    const auto plainLine = [&](pugi::xml_node parent, std::string_view indent, std::string_view name,
                               std::string_view value) {
      if (aCalledFromBackOffice)
        parent.append_child(std::string(name).c_str()).text().set(std::string(value).c_str());
      else
        aList.push_back(Format("%s<%s>%s</%s>", {indent, name, EscapeExportValue(value), name}));
    };
    std::optional<TExportItem> item;
    for (int field = 2; field < lines.FieldCount(); ++field) {
      const TpFieldProps& props = lines.FieldPropsPtr(field);
      std::string description;
      std::string value = lines.FieldExportText(field, &description);
      if (props.Name == "ITEMDESC" && value.empty() && item) value = item->Name;
      lines.ExportField(frExportable, aList, aCalledFromBackOffice, description, value, props);
      takeBack(props, value, description);
      if (props.Name == "ITEMCODE") {
        if (!items) items = &InstalledExportStockItems();
        const TExportLineQuantity quantity{LineQuantity(lines, "Q1QTY"), LineQuantity(lines, "Q2QTY"),
                                           LineQuantity(lines, "Q3QTY"), LineQuantity(lines, "Q1ToQ2"),
                                           LineQuantity(lines, "Q2ToQ3")};
        item = items->FindItem(GetCompany(), value, quantity);
        if (!item) continue;
        plainLine(lineElement, kFieldIndent, "QTYTXT", item->QuantityText);
        const std::pair<const char*, const std::string*> names[] = {
            {"UNITNAME", &item->UnitName}, {"SETNAME", &item->SetName}, {"PACKNAME", &item->PackName}};
        for (const auto& [name, text] : names)
          if (!text->empty()) plainLine(lineElement, kFieldIndent, name, *text);
        for (std::size_t level = 0; level < item->Groups.size(); ++level) {
          const TExportItemGroup& group = item->Groups[level];
          if (group.Code.empty()) continue;
          const char* groupField = kGroupFields[level];
          pugi::xml_node groupElement;
          if (aCalledFromBackOffice)
            groupElement = lineElement.append_child(groupField);
          else
            aList.push_back(Format("%s<%s>", {kFieldIndent, groupField}));
          if (group.Found) {
            plainLine(groupElement, kFieldIndent, "CODE", group.Code);
            if (!group.Name.empty()) plainLine(groupElement, kFieldIndent, "NAME", group.Name);
          } else {
            plainLine(groupElement, kFieldIndent, group.FirstFieldName, group.Code);
          }
          if (!aCalledFromBackOffice) aList.push_back(Format("%s</%s>", {kFieldIndent, groupField}));
        }
      } else if (props.Name == "DOCTYPE" && value == kStockDocType) {
        const int64_t field5 = lines.FieldCount() > 5 ? std::atoll(lines.FieldExportText(5).c_str()) : 0;
        lines.ExportSpecialLinFields(lines.FieldExportText(0), aList, aCalledFromBackOffice, field5, value,
                                     lineElement);
      }
    }
    lines.ExportBranchExtraInfo(aDestinationBranch, aList);
    if (!aCalledFromBackOffice) aList.push_back(Format("%s%s", {kHeaderIndent, "</RCDLINE>"}));
  }
  lines.SetOrderPrimary();
}

// ==== The back-office form =======================================================================

bool TpCustomTable::ExportDataToBackOffToXML(pugi::xml_node aTableElement, TpTimeStamp aModifiedSince,
                                             const TRecordScanOdometerAbort& aOdometer) {
  SetOrderPrimary();
  int64_t count = 0;
  std::string fieldZero = fieldProps_[0].Name;
  for (char& c : fieldZero) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (First(); HasRecord() && !Eof(); Next()) {
    if (aOdometer && aOdometer(count)) return false;
    ++count;
    if (!IsRecordExportableToBackOff(aModifiedSince)) continue;
    pugi::xml_node record = aTableElement.append_child("RECORD");
    record.append_attribute(fieldZero.c_str()).set_value(FieldExportText(0).c_str());
    for (int field = 1; field < FieldCount(); ++field) ExportFieldToXML(record, field);
    ExportBackOfficeExtraInfoToXML(record);
  }
  return true;
}

void TpCustomTable::ExportFieldToXML(pugi::xml_node aRecordElement, int aFieldNo) {
  const TpFieldProps& p = FieldPropsPtr(aFieldNo);
  if (!p.Roles.Has(frExportToBackOff)) return;
  std::string description;
  std::string value;
  if (p.Kind == db::pdkTAmount)
    value = StrAmount(2, FldRdAmount(aFieldNo));
  else
    value = FieldExportText(aFieldNo, &description);
  if ((!p.Calculated && value.empty() && p.Kind != db::pdkOptionTag) ||
      (p.Kind == db::pdkSerialID && value == kVoidSerialID))
    return;
  pugi::xml_node element = aRecordElement.append_child(p.Name.c_str());
  element.text().set(value.c_str());
  if (p.Kind == db::pdkOptionTag) element.append_attribute("CAPTION").set_value(description.c_str());
}

bool TpCustomTable::ExportDataMobileBackOffToXML(pugi::xml_node aTableElement,
                                                 const TRecordScanOdometerAbort& aOdometer, bool aUseOldFormatTags) {
  return ExportMobileBackOfficeToExternalApps(aTableElement, aOdometer, aUseOldFormatTags);
}

}  // namespace kelm
