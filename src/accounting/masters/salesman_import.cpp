// The salesmen of a branch file. Each record block is read with an XML
// parser, every value is checked against its field before anything is
// written, and the whole section is one transaction.
#include <pugixml.hpp>

#include <algorithm>

#include "accounting/branch_file_values.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/salesman_table.h"
#include "data/engine/connection.h"
#include "foundation/errors.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

using branch_file::ReadAmount;
using branch_file::ReadBoolean;
using branch_file::ReadInteger;
using branch_file::Trimmed;

// The fields a branch sends; the tree fields, the export flags, the
// discontinuation date and the warehouse stay as this company has them.
constexpr int kImportedFields[] = {
    TTblSalesman::NAME,           TTblSalesman::ISCOMMAUXIL,    TTblSalesman::COMMACT,
    TTblSalesman::ISDUEAUXIL,     TTblSalesman::DUEACT,         TTblSalesman::ISPENALITYAUXIL,
    TTblSalesman::PENALITYACT,    TTblSalesman::GRADE,          TTblSalesman::COMMMETHOD,
    TTblSalesman::COMMPCT,        TTblSalesman::CASHINGMETHOD,  TTblSalesman::PENALITYDELAY1,
    TTblSalesman::PENALITYCOMM1,  TTblSalesman::PENALITYDELAY2, TTblSalesman::PENALITYCOMM2,
    TTblSalesman::PENALITYDELAY3, TTblSalesman::PENALITYCOMM3,  TTblSalesman::PENALITYDELAY4,
    TTblSalesman::PENALITYCOMM4,  TTblSalesman::PENALITYDELAY5, TTblSalesman::PENALITYCOMM5,
    TTblSalesman::COMMISSIONDUELBL, TTblSalesman::COMMISSIONPENALITYLBL,
};

bool IsImportedField(int fieldNo) {
  return std::find(std::begin(kImportedFields), std::end(kImportedFields), fieldNo) != std::end(kImportedFields);
}

}  // namespace

bool TTblSalesman::ImportData(const std::vector<std::string>& lines, const TImportAbort& abort,
                              std::vector<std::string>& errors, std::vector<std::string>& results) {
  db::Transaction transaction(System().Connection());
  int imported = 0;
  std::vector<std::string> block;
  for (std::size_t lineNo = 1; lineNo < lines.size(); ++lineNo) {
    if (abort && abort(static_cast<int>(lineNo))) {
      if (State() != TableState::Browse) Cancel();
      return false;
    }
    const std::string_view line = Trimmed(lines[lineNo]);
    if (block.empty() && line.substr(0, 7) != "<RECORD") continue;  // between records
    block.emplace_back(lines[lineNo]);
    if (line != "</RECORD>") continue;
    if (ImportSalesmaInfoFromXMLFile(block, errors)) ++imported;
    block.clear();
  }
  if (!block.empty()) errors.push_back(XFormat("salesman record not closed: [%s]", {Trimmed(block.front())}));
  transaction.Commit();
  if (imported > 0) results.push_back(XFormat("%s: %d", {XFormat("number of imported salesmen"), imported}));
  return true;
}

bool TTblSalesman::ImportSalesmaInfoFromXMLFile(const std::vector<std::string>& block,
                                                std::vector<std::string>& errors) {
  std::string text;
  for (const std::string& line : block) text += line + "\n";
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  const std::string firstLine(Trimmed(block.front()));
  if (!parsed) {
    errors.push_back(XFormat("malformed salesman record [%s]: %s", {firstLine, parsed.description()}));
    return false;
  }
  const pugi::xml_node record = doc.document_element();
  const std::string code(Trimmed(record.attribute("CODE").value()));
  if (std::string_view(record.name()) != "RECORD" || code.empty()) {
    errors.push_back(XFormat("salesman record without code [%s]", {firstLine}));
    return false;
  }
  if (static_cast<int>(code.size()) > kCodeSize) {
    errors.push_back(XFormat("salesman code [%s] is longer than %d characters", {code, kCodeSize}));
    return false;
  }

  // Every value read and checked before the record is touched.
  struct Value {
    int field;
    std::string text;
  };
  std::vector<Value> values;
  std::size_t errorsBefore = errors.size();
  for (pugi::xml_node node = record.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.name()) == "RCDLINE") break;
    const int field = FieldPropsIndex(node.name());
    if (field < 0 || !IsImportedField(field)) continue;
    std::string value;
    if (pugi::xml_node cdata = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_cdata; })) {
      int decodedField = -1;
      try {
        DecodeFieldNameAndGetItsIndexAndValue(
            std::string("<") + node.name() + "><![CDATA[" + cdata.value() + "]]></" + node.name() + ">",
            decodedField, value);
      } catch (const std::exception& e) {
        errors.push_back(e.what());
        continue;
      }
    } else {
      value = std::string(Trimmed(node.text().get()));
    }
    values.push_back({field, std::move(value)});
  }

  auto invalid = [&](const Value& v) {
    errors.push_back(
        XFormat("invalid value [%s] of field %s for salesman [%s]", {v.text, FieldPropsPtr(v.field).Name, code}));
  };
  for (const Value& v : values) {
    const TpFieldProps& props = FieldPropsPtr(v.field);
    switch (props.Kind) {
      case db::pdkBoolean:
        if (!ReadBoolean(v.text)) invalid(v);
        break;
      case db::pdkInt16:
      case db::pdkInt32: {
        const auto n = ReadInteger(v.text);
        if (!n || *n < props.IntMin || *n > props.IntMax) invalid(v);
        break;
      }
      case db::pdkTAmount: {
        const auto a = ReadAmount(v.text);
        if (!a || (props.HasMin && a->raw() < props.AmountMinRaw) || (props.HasMax && a->raw() > props.AmountMaxRaw))
          invalid(v);
        break;
      }
      case db::pdkString:
        if (static_cast<int>(v.text.size()) > props.Length) invalid(v);
        break;
      default:
        break;
    }
  }
  if (errors.size() > errorsBefore) return false;

  db::Transaction transaction(System().Connection());
  try {
    SetOrderPrimary();
    if (!SeekExact({TpKey(code)})) {
      Append();
      FldWrString(CODE, code);
      FldWrString(TREEFATHER, FatherOfCode(code));
    }
    for (const Value& v : values) {
      const TpFieldProps& props = FieldPropsPtr(v.field);
      switch (props.Kind) {
        case db::pdkBoolean: FldWrBoolean(v.field, *ReadBoolean(v.text)); break;
        case db::pdkInt16:
        case db::pdkInt32: FldWrInteger(v.field, *ReadInteger(v.text)); break;
        case db::pdkTAmount: FldWrAmount(v.field, *ReadAmount(v.text)); break;
        case db::pdkOptionTag: {
          // Only one of the field's own characters; anything else leaves the method.
          const std::string option = v.text.empty() ? std::string(" ") : v.text;
          const std::size_t at = props.OptionChars.find(option[0]);
          if (option.size() == 1 && at != std::string::npos) FldWrOptionTag(v.field, static_cast<int>(at));
          break;
        }
        default: FldWrString(v.field, v.text); break;
      }
    }
    errorsBefore = errors.size();
    CheckImportedAccount(ISDUEAUXIL, DUEACT, XFormat("due account"), errors);
    CheckImportedAccount(ISCOMMAUXIL, COMMACT, XFormat("commission account"), errors);
    CheckImportedAccount(ISPENALITYAUXIL, PENALITYACT, XFormat("penality account"), errors);
    if (errors.size() > errorsBefore) {
      Cancel();
      return false;
    }
    Post();
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    if (State() != TableState::Browse) Cancel();
    errors.push_back(XFormat("salesman [%s] not imported: %s", {code, e.what()}));
    return false;
  }
}

void TTblSalesman::CheckImportedAccount(int flagField, int accountField, std::string_view what,
                                        std::vector<std::string>& errors) {
  const std::string account = FldRdString(accountField);
  if (account.empty()) {
    errors.push_back(XFormat("empty value for field %s", {what}));
    return;
  }
  const TpTableClass* master = AccountClassFor(FldRdBoolean(flagField));
  TpCustomTable* found = master ? &TpCustomTable::PublicTableOf(*master, GetCompany()) : nullptr;
  if (found) found->SetOrderPrimary();
  if (!found || !found->SeekExact({TpKey(account)})) {
    errors.push_back(XFormat("[%s] account not found for salesman [%s]", {account, FldRdString(CODE)}));
    return;
  }
  if (found->FldRdBoolean(TpCompTreeTable::TREEHASCHILD))
    errors.push_back(XFormat("[%s] account for salesman [%s] is a father account", {account, FldRdString(CODE)}));
}

}  // namespace kelm
